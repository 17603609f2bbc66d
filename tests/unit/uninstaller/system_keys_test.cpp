#include "system_keys.h"

#include <gtest/gtest.h>

#include "recording_actions.h"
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
        // Every control set, and everything below it.
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Control", true},
        {RootKey::LocalMachine, "SYSTEM\\ControlSet001", true},
        {RootKey::LocalMachine, "SYSTEM\\ControlSet001\\Services", true},
        {RootKey::LocalMachine, "SYSTEM\\ControlSet002\\Services\\Tcpip\\Parameters", true},
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Services\\EventLog", true},
        {RootKey::LocalMachine, "System\\CurrentControlSet\\Services\\PackwendService", true},
        {RootKey::CurrentConfig, "Software\\Fonts", true},
        // "Windows NT\CurrentVersion" and "Cryptography", with what they hold.
        {RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", true},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options", true},
        {RootKey::LocalMachine,
         "Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\notepad.exe", true},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", true},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", true},
        {RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Cryptography", true},
        {RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Cryptography\\Defaults\\Provider", true},
        // The file types, ProgIDs and shell classes of Windows, their verbs and handlers.
        {RootKey::ClassesRoot, ".exe", true},
        {RootKey::ClassesRoot, ".LNK", true},
        {RootKey::ClassesRoot, ".txt\\ShellNew", true},
        {RootKey::ClassesRoot, "exefile", true},
        {RootKey::ClassesRoot, "exefile\\shell\\open\\command", true},
        {RootKey::ClassesRoot, "lnkfile", true},
        {RootKey::ClassesRoot, "txtfile\\DefaultIcon", true},
        {RootKey::ClassesRoot, "http", true},
        {RootKey::ClassesRoot, "http\\shell\\open\\command", true},
        {RootKey::ClassesRoot, "*\\shellex\\ContextMenuHandlers", true},
        {RootKey::ClassesRoot, "*\\shellex\\ContextMenuHandlers\\Open With", true},
        {RootKey::ClassesRoot, "Directory\\shell", true},
        {RootKey::ClassesRoot, "Directory\\Background\\shell", true},
        {RootKey::ClassesRoot, "Folder\\shell\\explore", true},
        {RootKey::ClassesRoot, "Microsoft.PowerShellScript.1", true},
        {RootKey::LocalMachine, "Software\\Classes\\exefile", true},
        {RootKey::CurrentUser, "Software\\Classes\\.exe", true},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Classes\\lnkfile", true},
        {RootKey::Users, "S-1-5-21-1-2-3-1001_Classes\\http", true},
        // The 32-bit view of the classes, under either hive.
        {RootKey::LocalMachine, "Software\\Classes\\Wow6432Node", true},
        {RootKey::CurrentUser, "SOFTWARE\\Classes\\Wow6432Node\\", true},
        {RootKey::ClassesRoot, "Wow6432Node\\exefile", true},
        // What installations create below them is theirs.
        {RootKey::CurrentUser, "Software\\Packwend", false},
        {RootKey::CurrentUser, "SOFTWARE\\\\Packwend\\Quellmor\\", false},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\App", false},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Packwend 2", false},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Packwend", false},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Packwend 2",
         false},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dayglass", false},
        {RootKey::ClassesRoot, ".pwd\\ShellNew", false},
        {RootKey::ClassesRoot, "Packwend.Document.2\\shell\\open\\command", false},
        {RootKey::CurrentUser, "Software\\Classes\\.pwd", false},
        {RootKey::CurrentUser, "Software\\Classes\\Packwend.Document", false},
        {RootKey::ClassesRoot, "Wow6432Node\\Packwend.Document", false},
        {RootKey::ClassesRoot, "Applications\\packwend.exe", false},
        {RootKey::ClassesRoot, "Directory\\shell\\PackwendOpen", false},
        {RootKey::ClassesRoot, "*\\shell\\PackwendScan\\command", false},
        {RootKey::ClassesRoot, ".pwd", false},
        {RootKey::ClassesRoot, "Packwend.Document", false},
        {RootKey::ClassesRoot, "CLSID\\{0C1A2B3C-0000-0000-0000-000000000001}", false},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software\\Packwend", false},
        {RootKey::Users, "S-1-5-21-1-2-3-1001_Classes\\.pwd", false},
        // Names that only resemble a kept one.
        {RootKey::CurrentUser, "Software\\Microsoft Games", false},
        {RootKey::CurrentUser, "Software\\Classes2", false},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows NTX", false},
        {RootKey::ClassesRoot, ".exe2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSystemKey(c.root, c.keyPath), c.kept) << static_cast<int>(c.root) << " [" << c.keyPath << "]";
}

// A kept key that is not there is gone: nothing stays for it. One that is there stays,
// and the root itself always does.
TEST(IsSystemKey, AKeptKeyThatIsNotThereIsGone)
{
    RecordingActions actions;
    actions.absent = {"SOFTWARE\\Microsoft\\Cryptography"};
    EXPECT_EQ(UndoEntry("CreateRegKey::HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Cryptography", actions), std::nullopt);
    EXPECT_EQ(UndoEntry("CreateRegKey::HKEY_CLASSES_ROOT\\exefile", actions),
              (Leftover{ItemKind::RegistryKey, "HKEY_CLASSES_ROOT\\exefile"}));
    EXPECT_EQ(UndoEntry("CreateRegKey::HKEY_CURRENT_USER\\", actions),
              (Leftover{ItemKind::RegistryKey, "HKEY_CURRENT_USER\\"}));
    EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
}  // namespace tidewipe
