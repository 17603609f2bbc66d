#include "undo_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_actions.h"

namespace tidewipe {
namespace {

struct UndoCase {
    std::string line;
    std::vector<std::string> calls;
};

TEST(UndoEntry, RunsTheActionOfTheWordWithItsArgument)
{
    const UndoCase cases[] = {
        {"", {}},
        {"; CreateDir::C:\\x", {}},
        {"# CreateFile::C:\\x", {}},
        {"CreateDir C:\\x", {}},
        {" ;CreateDir::C:\\x", {}},
        {"createdir::C:\\x", {}},
        {"CreateDir ::C:\\x", {}},
        {"Frobnicate::C:\\x", {}},
        {"CreateDir::C:\\\\App\\\\\\Data", {"dir C:\\App\\Data"}},
        {"CreateDir::", {"dir "}},
        {"CreateDir::\\\\server\\share", {"dir \\server\\share"}},
        {"CreateFile::C:\\App\\a b.txt", {"file C:\\App\\a b.txt"}},
        {"CreateRegKey::HKEY_CURRENT_USER\\Software\\\\App", {"key HKCU [Software\\App]"}},
        {"CreateRegKey::HKLM\\Software\\App", {"key HKCU [Software\\App]"}},
        {"CreateRegKey::hkey_local_machine\\Software\\App", {"key HKLM [Software\\App]"}},
        {"CreateRegValue::HKEY_CURRENT_USER\\Software\\App\\Size", {"value HKCU [Software\\App\\] [Size]"}},
        {"CreateRegValue::HKEY_CURRENT_USER\\Software\\App\\", {"value HKCU [Software\\App\\] []"}},
        {"CreateRegValue::HKEY_CURRENT_USER\\Size", {"value HKCU [] [Size]"}},
        {"CreateRegValue::Size", {"value HKCU [] [Size]"}},
        {"CreateRegValue::HKEY_USERS\\.DEFAULT\\X\\V", {"value HKU [.DEFAULT\\X\\] [V]"}},
        {"RegisterDLL::C:\\\\App\\\\a.dll", {"unregister C:\\App\\a.dll"}},
        {"Exec:::cmd", {"run :cmd"}},
        {"Exec::\"C:\\\\App\\\\un.exe\" /x a::b", {"run \"C:\\App\\un.exe\" /x a::b"}},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingActions actions;
        EXPECT_EQ(UndoEntry(c.line, actions), std::nullopt);
        EXPECT_EQ(actions.calls, c.calls);
    }
}

TEST(UndoEntry, ReportsWhatStayed)
{
    RecordingActions actions;
    actions.stays = {"C:\\Full", "C:\\Locked.txt", "Software\\Held", "Size"};
    EXPECT_EQ(UndoEntry("CreateDir::C:\\\\Full", actions), (Leftover{ItemKind::Directory, "C:\\Full"}));
    EXPECT_EQ(UndoEntry("CreateFile::C:\\Locked.txt", actions), (Leftover{ItemKind::File, "C:\\Locked.txt"}));
    EXPECT_EQ(UndoEntry("CreateRegKey::HKEY_CURRENT_USER\\Software\\Held", actions),
              (Leftover{ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\Held"}));
    EXPECT_EQ(UndoEntry("CreateRegValue::HKEY_CURRENT_USER\\Software\\App\\Size", actions),
              (Leftover{ItemKind::RegistryValue, "HKEY_CURRENT_USER\\Software\\App\\Size"}));
    EXPECT_EQ(actions.calls.size(), 4u);
}

TEST(UndoEntry, TellsWhatGoesAtTheNextRestart)
{
    RecordingActions actions;
    actions.atRestart = {"C:\\App", "C:\\App\\held.dll"};
    EXPECT_EQ(UndoEntry("CreateFile::C:\\App\\held.dll", actions),
              (Leftover{ItemKind::File, "C:\\App\\held.dll", Removal::AtRestart}));
    EXPECT_EQ(UndoEntry("CreateDir::C:\\App", actions), (Leftover{ItemKind::Directory, "C:\\App", Removal::AtRestart}));
    EXPECT_EQ(UndoEntry("CreateFile::C:\\App\\a.exe", actions), std::nullopt);
    actions.stays = {"C:\\Locked.txt"};
    EXPECT_EQ(UndoEntry("CreateFile::C:\\Locked.txt", actions), (Leftover{ItemKind::File, "C:\\Locked.txt"}));
}

TEST(UndoEntry, NeverEmptiesARootKey)
{
    for (const char* line : {"CreateRegKey::HKEY_LOCAL_MACHINE\\", "CreateRegKey::HKEY_CURRENT_USER\\\\",
                             "CreateRegKey::\\", "CreateRegKey::"}) {
        SCOPED_TRACE(line);
        RecordingActions actions;
        const auto leftover = UndoEntry(line, actions);
        ASSERT_TRUE(leftover.has_value());
        EXPECT_EQ(leftover->kind, ItemKind::RegistryKey);
        EXPECT_TRUE(actions.calls.empty());
    }
}

TEST(UndoEntry, NeverRemovesAKeyThatWindowsKeeps)
{
    for (const char* line : {"CreateRegKey::Software", "CreateRegKey::HKEY_CURRENT_USER\\Software",
                             "CreateRegKey::hkey_current_user\\SOFTWARE\\\\", "CreateRegKey::HKEY_CLASSES_ROOT\\CLSID",
                             "CreateRegKey::HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"}) {
        SCOPED_TRACE(line);
        RecordingActions actions;
        const auto leftover = UndoEntry(line, actions);
        ASSERT_TRUE(leftover.has_value());
        EXPECT_EQ(leftover->kind, ItemKind::RegistryKey);
        EXPECT_TRUE(actions.calls.empty());
    }
}

// In a UTF-8 log, an argument that is not well-formed UTF-8 names nothing for sure:
// nothing is removed and nothing is run, and what it names is told as stayed. A word
// that matches no action still does nothing. Well-formed text goes on unchanged.
TEST(UndoEntry, AMalformedUtf8ArgumentDoesNothingAndStays)
{
    constexpr auto utf8 = rtl::TextEncoding::Utf8;
    struct Case {
        std::string line;
        std::optional<Leftover> leftover;
    };
    const Case malformed[] = {
        {"CreateDir::C:\\\xD2", Leftover{ItemKind::Directory, "C:\\\xD2"}},
        {"CreateFile::C:\\\xC0\xAF.exe", Leftover{ItemKind::File, "C:\\\xC0\xAF.exe"}},
        {"CreateRegKey::HKEY_CURRENT_USER\\Software\\\xED\xA0\x80",
         Leftover{ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\\xED\xA0\x80"}},
        {"CreateRegValue::HKEY_CURRENT_USER\\Software\\App\\\xFF",
         Leftover{ItemKind::RegistryValue, "HKEY_CURRENT_USER\\Software\\App\\\xFF"}},
        {"RegisterDLL::C:\\\xE9.dll", Leftover{ItemKind::Library, "C:\\\xE9.dll"}},
        {"Exec::\"C:\\\xE9.exe\" /close", Leftover{ItemKind::Command, "\"C:\\\xE9.exe\" /close"}},
        {"CreateDir\xE9::C:\\\xE9", std::nullopt},
        {"; \xE9", std::nullopt},
    };
    for (const Case& c : malformed) {
        SCOPED_TRACE(c.line);
        RecordingActions actions;
        EXPECT_EQ(UndoEntry(c.line, actions, utf8), c.leftover);
        EXPECT_TRUE(actions.calls.empty());
    }
    RecordingActions actions;
    EXPECT_EQ(UndoEntry("CreateFile::C:\\\xD2\xAF\xD3\xA9\xD2\xA3.exe", actions, utf8), std::nullopt);
    EXPECT_EQ(UndoEntry("Exec::\"C:\\\xD2\xAF.exe\" /close", actions, utf8), std::nullopt);
    EXPECT_EQ(actions.calls,
              (std::vector<std::string>{"file C:\\\xD2\xAF\xD3\xA9\xD2\xA3.exe", "run \"C:\\\xD2\xAF.exe\" /close"}));
}

TEST(UndoEntry, RefusesADllPathWithAQuote)
{
    RecordingActions actions;
    const auto leftover = UndoEntry("RegisterDLL::C:\\a.dll\" /i:evil \"C:\\b.dll", actions);
    EXPECT_EQ(leftover, (Leftover{ItemKind::Library, "C:\\a.dll\" /i:evil \"C:\\b.dll"}));
    EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
}  // namespace tidewipe
