// One line of the uninstall log: whether it is skipped, and otherwise its action
// word and its argument, with the helpers that take the argument apart. Portable:
// the log is taken byte by byte, positions counted from 1. A UTF-8 log is taken so too:
// the bytes that the rules look at (";", "#", ":", the backslash, ASCII letters) never
// stand inside a UTF-8 sequence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tidewipe {

// What an entry undoes, by its action word: the Directory of "CreateDir", the File of
// "CreateFile", the RegistryKey of "CreateRegKey", the RegistryValue of
// "CreateRegValue", the Library of "RegisterDLL", the Command of "Exec". None: the word
// matches no action. The words themselves would not do as names: the Windows headers
// define CreateFile as a macro.
enum class Action { None, Directory, File, RegistryKey, RegistryValue, Library, Command };

struct Entry {
    std::string word;      // before the first "::", unchanged
    std::string argument;  // after the first "::", every run of backslashes collapsed
    Action action = Action::None;
};

// Empty when the line is skipped: empty, a comment (";" or "#" first), or no "::".
std::optional<Entry> ParseEntry(std::string_view line);

// The action of a word: exact, case-sensitive comparison with the six words.
Action ActionOf(std::string_view word) noexcept;

// S with Find replaced by Replace, searching again from the start after every
// replacement until Find no longer occurs. Replace must not contain Find (the
// search would never end); an empty Find changes nothing. Linear in the length
// of S for a given Find: only the text around each replacement is looked at again.
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view replace);

// The 1-based position of the last C in S; 0 when S holds no C.
int LastCharPos(char c, std::string_view s) noexcept;

enum class RootKey { CurrentUser, LocalMachine, ClassesRoot, Users, CurrentConfig };

// By the root name upper-cased (ASCII letters only); any other name, short forms
// such as HKLM and the empty name included, is HKEY_CURRENT_USER.
RootKey RootKeyOf(std::string_view name);

// A registry argument taken apart by its first and its last backslash.
struct RegistryArgument {
    std::string rootName;   // before the first backslash
    std::string keyPath;    // key of CreateRegKey: after the first backslash (all when none)
    std::string valueKey;   // key of CreateRegValue: after the first backslash, to and with the last
    std::string valueName;  // after the last backslash (all when none); empty: the default value
};

RegistryArgument SplitRegistryArgument(std::string_view argument);

// The command line that unregisters a DLL silently: the path in double quotes.
std::string UnregisterCommandLine(std::string_view dllPath);

}  // namespace tidewipe
