#include "uninstall_entry.h"

#include <array>
#include <string>
#include <utility>

namespace tidewipe {

namespace {

constexpr std::string_view kSeparator = "::";
constexpr std::string_view kDoubleBackslash = "\\\\";
constexpr std::string_view kBackslash = "\\";

constexpr std::array<std::pair<std::string_view, Action>, 6> kActionWords{{
    {"CreateDir", Action::Directory},
    {"CreateFile", Action::File},
    {"CreateRegKey", Action::RegistryKey},
    {"CreateRegValue", Action::RegistryValue},
    {"RegisterDLL", Action::Library},
    {"Exec", Action::Command},
}};

constexpr std::array<std::pair<std::string_view, RootKey>, 4> kRootNames{{
    {"HKEY_LOCAL_MACHINE", RootKey::LocalMachine},
    {"HKEY_CLASSES_ROOT", RootKey::ClassesRoot},
    {"HKEY_USERS", RootKey::Users},
    {"HKEY_CURRENT_CONFIG", RootKey::CurrentConfig},
}};

bool EndsWith(const char* text, size_t length, std::string_view tail)
{
    const char* start = text + length - tail.size();
    for (size_t i = 0; i < tail.size(); ++i)
        if (start[i] != tail[i]) return false;
    return true;
}

}  // namespace

std::optional<Entry> ParseEntry(std::string_view line)
{
    if (line.empty() || line.front() == ';' || line.front() == '#') return std::nullopt;
    const size_t separator = line.find(kSeparator);
    if (separator == std::string_view::npos) return std::nullopt;
    Entry entry;
    entry.word = std::string(line.substr(0, separator));
    entry.argument = ReplaceAll(line.substr(separator + kSeparator.size()), kDoubleBackslash, kBackslash);
    entry.action = ActionOf(entry.word);
    return entry;
}

Action ActionOf(std::string_view word) noexcept
{
    for (const auto& [text, action] : kActionWords)
        if (word == text) return action;
    return Action::None;
}

std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view replace)
{
    if (find.empty()) return std::string(s);
    // The text before the first occurrence holds no Find, and a replacement can only
    // make a new occurrence that ends inside or after the inserted text. So the result
    // grows at its end, one character at a time, and whenever it ends with Find that
    // occurrence is the first one of the whole text: it is taken off, and Replace goes
    // back in front of what is still to be read, to be looked at again.
    const size_t findLength = find.size();
    std::string result(s.size(), '\0');
    size_t length = 0;    // result[0, length) is the result so far
    std::string pending;  // characters to read before the rest of S, last one first
    size_t next = 0;
    while (next < s.size() || !pending.empty()) {
        char c;
        if (pending.empty()) {
            c = s[next++];
        } else {
            c = pending.back();
            pending.pop_back();
        }
        if (length == result.size()) result.resize(result.size() * 2 + 1);
        result[length++] = c;
        if (c == find.back() && length >= findLength && EndsWith(result.data(), length, find)) {
            length -= findLength;
            for (size_t i = replace.size(); i-- > 0;) pending.push_back(replace[i]);
        }
    }
    result.resize(length);
    return result;
}

int LastCharPos(char c, std::string_view s) noexcept
{
    const size_t at = s.rfind(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

RootKey RootKeyOf(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& [text, key] : kRootNames)
        if (upper == text) return key;
    return RootKey::CurrentUser;
}

RegistryArgument SplitRegistryArgument(std::string_view argument)
{
    const size_t first = argument.find('\\');
    RegistryArgument parts;
    if (first == std::string_view::npos) {
        parts.keyPath = std::string(argument);
        parts.valueName = std::string(argument);
        return parts;
    }
    // The last backslash by its position counted from 1: the value name starts there.
    const auto last = static_cast<size_t>(LastCharPos('\\', argument));
    parts.rootName = std::string(argument.substr(0, first));
    parts.keyPath = std::string(argument.substr(first + 1));
    parts.valueKey = std::string(argument.substr(first + 1, last - first - 1));
    parts.valueName = std::string(argument.substr(last));
    return parts;
}

std::string UnregisterCommandLine(std::string_view dllPath)
{
    std::string commandLine = "regsvr32.exe /s /u \"";
    commandLine += dllPath;
    commandLine += '"';
    return commandLine;
}

}  // namespace tidewipe
