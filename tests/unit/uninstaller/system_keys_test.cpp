#include "system_keys.h"

#include <gtest/gtest.h>

#include "undo_entry.h"

namespace tidewipe {
namespace {

TEST(IsSystemKey, KeepsTheKeysThatNoInstallationOwns)
{
    struct Case {
        RootKey root;
        const char* keyPath;
        bool kept;
    };
    const Case cases[] = {
        // The root itself, and the first level of every root but HKEY_CLASSES_ROOT.
        {RootKey::CurrentUser, "", true},
        {RootKey::CurrentUser, "\\", true},
        {RootKey::CurrentUser, "Software", true},
        {RootKey::CurrentUser, "SOFTWARE\\", true},
        {RootKey::CurrentUser, "\\software\\\\", true},
        {RootKey::CurrentUser, "Environment", true},
        {RootKey::LocalMachine, "SYSTEM", true},
        {RootKey::LocalMachine, "hardware", true},
        {RootKey::CurrentConfig, "Software", true},
        {RootKey::Users, ".DEFAULT", true},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\", true},
        // Shared keys further down, in any letter case and with stray backslashes.
        {RootKey::CurrentUser, "Software\\Microsoft", true},
        {RootKey::CurrentUser, "software\\\\microsoft\\", true},
        {RootKey::LocalMachine, "SOFTWARE\\Classes", true},
        {RootKey::LocalMachine, "Software\\Policies", true},
        {RootKey::LocalMachine, "Software\\Wow6432Node", true},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", true},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", true},
        {RootKey::LocalMachine, "Software\\Classes\\CLSID", true},
        {RootKey::CurrentUser, "Software\\Classes\\Wow6432Node\\CLSID", true},
        {RootKey::LocalMachine, "System\\CurrentControlSet\\Services", true},
        {RootKey::ClassesRoot, "CLSID", true},
        {RootKey::ClassesRoot, "clsid\\", true},
        {RootKey::ClassesRoot, "Interface", true},
        {RootKey::ClassesRoot, "TypeLib", true},
        {RootKey::ClassesRoot, "AppID", true},
        {RootKey::ClassesRoot, "*", true},
        {RootKey::ClassesRoot, "Wow6432Node", true},
        {RootKey::ClassesRoot, "Wow6432Node\\CLSID", true},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software", true},
        {RootKey::Users, ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        {RootKey::Users, "S-1-5-21-1-2-3-1001_Classes\\CLSID", true},
        // What installations create below them is theirs.
        {RootKey::CurrentUser, "Software\\Packwend", false},
        {RootKey::CurrentUser, "SOFTWARE\\\\Packwend\\Quellmor\\", false},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\App", false},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Packwend 2", false},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Packwend", false},
        {RootKey::LocalMachine, "System\\CurrentControlSet\\Services\\PackwendService", false},
        {RootKey::ClassesRoot, ".pwd", false},
        {RootKey::ClassesRoot, "Packwend.Document", false},
        {RootKey::ClassesRoot, "CLSID\\{0C1A2B3C-0000-0000-0000-000000000001}", false},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software\\Packwend", false},
        {RootKey::Users, "S-1-5-21-1-2-3-1001_Classes\\.pwd", false},
        // Names that only resemble a kept one.
        {RootKey::CurrentUser, "Software\\Microsoft Games", false},
        {RootKey::CurrentUser, "Software\\Classes2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSystemKey(c.root, c.keyPath), c.kept) << static_cast<int>(c.root) << " [" << c.keyPath << "]";
}

}  // namespace
}  // namespace tidewipe
