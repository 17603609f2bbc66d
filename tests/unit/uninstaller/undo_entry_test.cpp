#include "undo_entry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tidewipe {
namespace {

const char* RootName(RootKey root)
{
    switch (root) {
    case RootKey::CurrentUser: return "HKCU";
    case RootKey::LocalMachine: return "HKLM";
    case RootKey::ClassesRoot: return "HKCR";
    case RootKey::Users: return "HKU";
    case RootKey::CurrentConfig: return "HKCC";
    }
    return "?";
}

// Records every call as one line of text; the targets named in `stays` survive.
class RecordingActions : public RemovalActions {
public:
    std::vector<std::string> calls;
    std::set<std::string> stays;

    bool RemoveDir(const std::string& path) override { return Record("dir " + path, path); }
    bool RemoveFile(const std::string& path) override { return Record("file " + path, path); }
    bool RemoveKey(RootKey root, const std::string& keyPath) override
    {
        return Record(std::string("key ") + RootName(root) + " [" + keyPath + "]", keyPath);
    }
    bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) override
    {
        return Record(std::string("value ") + RootName(root) + " [" + keyPath + "] [" + valueName + "]", valueName);
    }
    void UnregisterDLL(const std::string& dllPath) override { calls.push_back("unregister " + dllPath); }
    void RunAndWait(const std::string& commandLine) override { calls.push_back("run " + commandLine); }

private:
    bool Record(std::string call, const std::string& target)
    {
        calls.push_back(std::move(call));
        return stays.count(target) == 0;
    }
};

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

TEST(UndoEntry, RefusesADllPathWithAQuote)
{
    RecordingActions actions;
    const auto leftover = UndoEntry("RegisterDLL::C:\\a.dll\" /i:evil \"C:\\b.dll", actions);
    EXPECT_EQ(leftover, (Leftover{ItemKind::Library, "C:\\a.dll\" /i:evil \"C:\\b.dll"}));
    EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
}  // namespace tidewipe
