// A log line to its entry: skip rules, the split at the first "::", backslash
// collapsing, the registry argument's pieces and the root names.
#include <string>

#include "fuzz_support.h"
#include "uninstall_entry.h"

namespace {

std::string CollapseBackslashes(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (!(c == '\\' && !out.empty() && out.back() == '\\')) out.push_back(c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto entry = tidewipe::ParseEntry(line);

    const size_t sep = line.find("::");
    const bool skipped = line.empty() || line[0] == ';' || line[0] == '#' || sep == std::string::npos;
    fuzz::Require(skipped == !entry.has_value(), "skipped exactly by the skip rules");
    if (!entry) return 0;

    fuzz::Require(entry->word == line.substr(0, sep), "the word is everything before the first ::");
    fuzz::Require(entry->argument == CollapseBackslashes(line.substr(sep + 2)), "the argument is collapsed");
    fuzz::Require(entry->argument.find("\\\\") == std::string::npos, "no two backslashes in a row");
    fuzz::Require(tidewipe::ReplaceAll(entry->argument, "\\\\", "\\") == entry->argument, "collapsing is idempotent");
    fuzz::Require(tidewipe::ActionOf(entry->word) == entry->action, "the action follows the word");

    const auto reg = tidewipe::SplitRegistryArgument(entry->argument);
    const std::string& arg = entry->argument;
    const size_t first = arg.find('\\');
    if (first == std::string::npos) {
        fuzz::Require(reg.rootName.empty() && reg.keyPath == arg && reg.valueKey.empty() && reg.valueName == arg,
                      "without a backslash the whole argument is the key and the value name");
    } else {
        fuzz::Require(reg.rootName + "\\" + reg.keyPath == arg, "root, backslash and key path make the argument");
        fuzz::Require(reg.valueKey + reg.valueName == reg.keyPath, "value key and value name make the key path");
        fuzz::Require(reg.valueName.find('\\') == std::string::npos, "a value name holds no backslash");
    }
    const int last = tidewipe::LastCharPos('\\', arg);
    fuzz::Require(last == (first == std::string::npos ? 0 : static_cast<int>(arg.rfind('\\')) + 1),
                  "the last backslash's position");
    (void)tidewipe::RootKeyOf(reg.rootName);
    return 0;
}
