#include "uninstall_entry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tidewipe {
namespace {

struct LineCase {
    std::string line;
    bool entry;
    std::string word;
    std::string argument;
    Action action;
};

TEST(ParseEntry, SkipsOrSplitsAtTheFirstSeparator)
{
    const LineCase cases[] = {
        {"", false, "", "", Action::None},
        {";CreateDir::C:\\x", false, "", "", Action::None},
        {"#CreateDir::C:\\x", false, "", "", Action::None},
        {"CreateDir C:\\x", false, "", "", Action::None},
        {"CreateDir:C:\\x", false, "", "", Action::None},
        {" ;CreateDir::C:\\x", true, " ;CreateDir", "C:\\x", Action::None},
        {" CreateDir::C:\\x", true, " CreateDir", "C:\\x", Action::None},
        {"CreateDir ::C:\\x", true, "CreateDir ", "C:\\x", Action::None},
        {"createdir::C:\\x", true, "createdir", "C:\\x", Action::None},
        {"::C:\\x", true, "", "C:\\x", Action::None},
        {"CreateDir::", true, "CreateDir", "", Action::Directory},
        {"Exec:::cmd", true, "Exec", ":cmd", Action::Command},
        {"Exec::a::b", true, "Exec", "a::b", Action::Command},
        {"CreateFile::C:\\\\Dir\\\\\\file.txt", true, "CreateFile", "C:\\Dir\\file.txt", Action::File},
        {"CreateDir::\\\\server\\share\\dir", true, "CreateDir", "\\server\\share\\dir", Action::Directory},
        {"Exec::\"C:\\\\Prog\\\\a.exe\" /x", true, "Exec", "\"C:\\Prog\\a.exe\" /x", Action::Command},
        {"CreateRegKey::HKCU\\Software\\A", true, "CreateRegKey", "HKCU\\Software\\A", Action::RegistryKey},
        {"CreateRegValue::HKCU\\A\\v", true, "CreateRegValue", "HKCU\\A\\v", Action::RegistryValue},
        {"RegisterDLL::C:\\a.dll", true, "RegisterDLL", "C:\\a.dll", Action::Library},
        {"CreateFile::C:\\a b\t", true, "CreateFile", "C:\\a b\t", Action::File},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = ParseEntry(c.line);
        ASSERT_EQ(entry.has_value(), c.entry);
        if (!entry) continue;
        EXPECT_EQ(entry->word, c.word);
        EXPECT_EQ(entry->argument, c.argument);
        EXPECT_EQ(entry->action, c.action);
    }
}

struct RegistryCase {
    std::string argument;
    std::string rootName, keyPath, valueKey, valueName;
};

TEST(SplitRegistryArgument, CutsAtFirstAndLastBackslash)
{
    const RegistryCase cases[] = {
        {"HKEY_CURRENT_USER\\Software\\App\\Size", "HKEY_CURRENT_USER", "Software\\App\\Size", "Software\\App\\",
         "Size"},
        {"HKEY_CURRENT_USER\\Software\\App\\", "HKEY_CURRENT_USER", "Software\\App\\", "Software\\App\\", ""},
        {"HKEY_CURRENT_USER\\Size", "HKEY_CURRENT_USER", "Size", "", "Size"},
        {"Size", "", "Size", "", "Size"},
        {"HKEY_LOCAL_MACHINE\\", "HKEY_LOCAL_MACHINE", "", "", ""},
        {"\\Software\\App", "", "Software\\App", "Software\\", "App"},
        {"", "", "", "", ""},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.argument);
        const RegistryArgument parts = SplitRegistryArgument(c.argument);
        EXPECT_EQ(parts.rootName, c.rootName);
        EXPECT_EQ(parts.keyPath, c.keyPath);
        EXPECT_EQ(parts.valueKey, c.valueKey);
        EXPECT_EQ(parts.valueName, c.valueName);
    }
}

TEST(RootKeyOf, UpperCasesAsciiAndFallsBackToCurrentUser)
{
    const std::pair<std::string, RootKey> cases[] = {
        {"HKEY_LOCAL_MACHINE", RootKey::LocalMachine},
        {"hkey_local_machine", RootKey::LocalMachine},
        {"Hkey_Classes_Root", RootKey::ClassesRoot},
        {"HKEY_USERS", RootKey::Users},
        {"hkey_current_config", RootKey::CurrentConfig},
        {"HKEY_CURRENT_USER", RootKey::CurrentUser},
        {"HKLM", RootKey::CurrentUser},
        {"", RootKey::CurrentUser},
        {" HKEY_USERS", RootKey::CurrentUser},
        {"HKEY_LOCAL_MACHINE ", RootKey::CurrentUser},
        {"HKEY_USERS\xE9", RootKey::CurrentUser},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(RootKeyOf(name), key) << name;
}

TEST(LastCharPos, CountsFromOneAndGivesZeroWhenAbsent)
{
    EXPECT_EQ(LastCharPos('\\', "a\\b\\c"), 4);
    EXPECT_EQ(LastCharPos('\\', "\\"), 1);
    EXPECT_EQ(LastCharPos('\\', "abc"), 0);
    EXPECT_EQ(LastCharPos('\\', ""), 0);
}

// The definition itself: replace the first occurrence, then search again from the start.
std::string RestartingReplaceAll(std::string s, const std::string& find, const std::string& replace)
{
    for (size_t at = s.find(find); at != std::string::npos; at = s.find(find)) s.replace(at, find.size(), replace);
    return s;
}

TEST(ReplaceAll, CollapsesEveryRunOfBackslashes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"\\", "\\"},
        {"\\\\", "\\"},
        {"\\\\\\", "\\"},
        {"a\\\\\\\\b\\c\\\\", "a\\b\\c\\"},
        {"no backslash", "no backslash"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ReplaceAll(in, "\\\\", "\\"), out) << in;
}

TEST(ReplaceAll, GivesWhatRestartingTheSearchGives)
{
    std::mt19937 random(7);
    const std::pair<std::string, std::string> patterns[] = {
        {"\\\\", "\\"}, {"ab", "b"}, {"aba", "a"}, {"ab", ""}, {"aa", "b"}, {"abc", "ba"}, {"a", "bb"},
    };
    for (const auto& [find, replace] : patterns) {
        for (int round = 0; round < 300; ++round) {
            std::string s(random() % 24, ' ');
            for (char& c : s) c = "ab\\c"[random() % 4];
            EXPECT_EQ(ReplaceAll(s, find, replace), RestartingReplaceAll(s, find, replace))
                << s << " / " << find << " -> " << replace;
        }
    }
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(UnregisterCommandLine, QuotesThePathAfterTheSilentSwitches)
{
    EXPECT_EQ(UnregisterCommandLine("C:\\Program Files\\A\\b.dll"),
              "regsvr32.exe /s /u \"C:\\Program Files\\A\\b.dll\"");
}

}  // namespace
}  // namespace tidewipe
