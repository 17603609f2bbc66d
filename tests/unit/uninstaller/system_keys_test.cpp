#include "system_keys.h"

#include <gtest/gtest.h>

#include "recording_actions.h"
#include "undo_entry.h"

namespace tidewipe {
namespace {

TEST(StandingOfKey, WindowsOwnKeysRegistrationsAndProgramsOwnKeys)
{
    constexpr auto kWindows = KeyStanding::Windows;
    constexpr auto kRegistration = KeyStanding::Registration;
    constexpr auto kProgram = KeyStanding::Program;
    struct Case {
        RootKey root;
        const char* keyPath;
        KeyStanding standing;
    };
    const Case cases[] = {
        // The roots, in any letter case and with stray backslashes, and HKEY_USERS' hives.
        {RootKey::CurrentUser, "", kWindows},
        {RootKey::CurrentUser, "\\", kWindows},
        {RootKey::CurrentUser, "Software", kWindows},
        {RootKey::CurrentUser, "\\software\\\\", kWindows},
        {RootKey::LocalMachine, "SYSTEM", kWindows},
        {RootKey::LocalMachine, "hardware\\description", kWindows},
        {RootKey::LocalMachine, "Packwend", kWindows},
        {RootKey::CurrentConfig, "Software\\Fonts", kWindows},
        {RootKey::Users, ".DEFAULT", kWindows},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\", kWindows},
        // The keys that Windows makes in a user's hive; a vendor's key beside them is its own.
        {RootKey::CurrentUser, "Control Panel\\Desktop", kWindows},
        {RootKey::CurrentUser, "Environment", kWindows},
        {RootKey::CurrentUser, "Keyboard Layout\\Preload", kWindows},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Control Panel\\Desktop", kWindows},
        {RootKey::CurrentUser, "Packwend", kProgram},
        {RootKey::CurrentUser, "Control Panels", kProgram},
        // Microsoft's key and the policies, whole, but for the entries that programs make.
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", kWindows},
        {RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", kWindows},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData", kWindows},
        {RootKey::LocalMachine, "Software\\Microsoft\\Cryptography", kWindows},
        {RootKey::LocalMachine, "Software\\Policies\\Packwend", kWindows},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", kWindows},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", kWindows},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Packwend 2", kRegistration},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other\\",
         kRegistration},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\dayglass.exe", kRegistration},
        {RootKey::LocalMachine, "Software\\Wow6432Node", kWindows},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows NT", kWindows},
        {RootKey::CurrentUser, "Software\\Packwend\\Quellmor", kProgram},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Packwend", kProgram},
        {RootKey::CurrentUser, "Software\\Microsoft Games", kProgram},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software\\Packwend", kProgram},
        // The containers that programs register in beside Microsoft's key: each is Windows',
        // each entry in one a registration; Windows' other keys there stay whole.
        {RootKey::CurrentUser, "Software\\Clients", kWindows},
        {RootKey::CurrentUser, "Software\\Clients\\StartMenuInternet", kWindows},
        {RootKey::LocalMachine, "SOFTWARE\\Wow6432Node\\Clients\\Mail\\", kWindows},
        {RootKey::CurrentUser, "Software\\Clients\\StartMenuInternet\\Packwend", kRegistration},
        {RootKey::LocalMachine, "Software\\Clients\\Mail\\Packwend Mail\\shell\\open", kRegistration},
        {RootKey::CurrentUser, "Software\\RegisteredApplications", kWindows},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software\\RegisteredApplications", kWindows},
        {RootKey::LocalMachine, "Software\\ODBC", kWindows},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBC.INI", kWindows},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBCINST.INI", kWindows},
        {RootKey::CurrentUser, "Software\\ODBC\\ODBC.INI\\ODBC Data Sources", kWindows},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBCINST.INI\\ODBC Drivers", kWindows},
        {RootKey::CurrentUser, "Software\\ODBC\\ODBC.INI\\Packwend Data", kRegistration},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBCINST.INI\\Packwend Driver", kRegistration},
        {RootKey::LocalMachine, "Software\\DefaultUserEnvironment", kWindows},
        {RootKey::CurrentUser, "Software\\AppDataLow", kWindows},
        {RootKey::CurrentUser, "Software\\AppDataLow\\Software", kWindows},
        {RootKey::CurrentUser, "Software\\AppDataLow\\Software\\Microsoft\\Internet Explorer", kWindows},
        {RootKey::CurrentUser, "Software\\AppDataLow\\Software\\Packwend", kProgram},
        {RootKey::CurrentUser, "Software\\ClientsOfPackwend", kProgram},
        // The machine's hives beside SOFTWARE, but for a service's and an event source's own key.
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", kWindows},
        {RootKey::LocalMachine, "SYSTEM\\ControlSet001\\Services", kWindows},
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Services\\EventLog", kWindows},
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application", kWindows},
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Packwend", kRegistration},
        {RootKey::LocalMachine, "System\\CurrentControlSet\\Services\\PackwendService", kRegistration},
        {RootKey::LocalMachine, "SYSTEM\\ControlSet002\\Services\\Tcpip\\Parameters", kRegistration},
        {RootKey::LocalMachine, "SYSTEM\\Setup\\Packwend", kWindows},
        // The classes' root, its containers and Windows Installer's data; every class and
        // everything in a container is a registration, judged by where it leads.
        {RootKey::ClassesRoot, "", kWindows},
        {RootKey::ClassesRoot, "CLSID", kWindows},
        {RootKey::ClassesRoot, "clsid\\", kWindows},
        {RootKey::ClassesRoot, "Interface", kWindows},
        {RootKey::ClassesRoot, "Wow6432Node", kWindows},
        {RootKey::ClassesRoot, "Wow6432Node\\TypeLib", kWindows},
        {RootKey::ClassesRoot, "Installer\\Products\\0123", kWindows},
        {RootKey::LocalMachine, "Software\\Classes", kWindows},
        {RootKey::CurrentUser, "SOFTWARE\\Classes\\Wow6432Node\\", kWindows},
        {RootKey::Users, "S-1-5-21-1-2-3-1001_Classes\\CLSID", kWindows},
        {RootKey::ClassesRoot, "CLSID\\{00021401-0000-0000-C000-000000000046}", kRegistration},
        {RootKey::ClassesRoot, "Interface\\{00000000-0000-0000-C000-000000000046}", kRegistration},
        {RootKey::ClassesRoot, "exefile\\shell\\open\\command", kRegistration},
        {RootKey::ClassesRoot, "*\\shellex\\ContextMenuHandlers", kRegistration},
        {RootKey::CurrentUser, "Software\\Classes\\MyAppFile", kRegistration},
        {RootKey::CurrentUser, "Software\\Classes\\Directory\\Background\\shell\\PackwendOpen", kRegistration},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Classes\\.pwd", kRegistration},
        {RootKey::Users, "S-1-5-21-1-2-3-1001_Classes\\packwend", kRegistration},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software\\Classes\\Shell.Application", kRegistration},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StandingOfKey(c.root, c.keyPath), c.standing) << static_cast<int>(c.root) << " [" << c.keyPath << "]";
}

// A value stands as its key does, but for the places whose values are entries of their
// own: Run and RunOnce (registrations) and the user's environment (shared with Windows).
TEST(StandingOfValue, RunEntriesAndTheUsersVariablesStandOnTheirOwn)
{
    struct Case {
        RootKey root;
        const char* keyPath;
        KeyStanding standing;
    };
    const Case cases[] = {
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\", KeyStanding::Registration},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnce\\",
         KeyStanding::Registration},
        {RootKey::CurrentUser, "Environment\\", KeyStanding::Shared},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Environment\\", KeyStanding::Shared},
        {RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\",
         KeyStanding::Windows},
        {RootKey::LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\", KeyStanding::Windows},
        {RootKey::CurrentUser, "Control Panel\\Desktop\\", KeyStanding::Windows},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Sub\\", KeyStanding::Windows},
        {RootKey::CurrentUser, "Software\\RegisteredApplications\\", KeyStanding::Registration},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBC.INI\\ODBC Data Sources\\", KeyStanding::Registration},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBCINST.INI\\ODBC Drivers\\", KeyStanding::Registration},
        {RootKey::LocalMachine, "Software\\ODBC\\ODBC.INI\\", KeyStanding::Windows},
        {RootKey::CurrentUser, "Software\\Clients\\StartMenuInternet\\", KeyStanding::Windows},
        {RootKey::CurrentUser, "", KeyStanding::Program},
        {RootKey::CurrentUser, "Software\\Packwend\\", KeyStanding::Program},
        {RootKey::ClassesRoot, ".pwd\\", KeyStanding::Registration},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StandingOfValue(c.root, c.keyPath), c.standing)
            << static_cast<int>(c.root) << " [" << c.keyPath << "]";
}

// A value that stands for an entry names its key: a capability by its data, below the
// hive; an ODBC data source or driver by its name, beside its list.
TEST(EntryKeyOfValue, TheKeyThatAListedValueStandsFor)
{
    struct Case {
        RootKey root;
        const char* keyPath;
        std::optional<EntryKey> entry;
    };
    const Case cases[] = {
        {RootKey::CurrentUser, "Software\\RegisteredApplications\\", EntryKey{.start = "", .fromData = true}},
        {RootKey::LocalMachine, "Software\\Wow6432Node\\RegisteredApplications",
         EntryKey{.start = "", .fromData = true}},
        {RootKey::Users, "S-1-5-21-1-2-3-1001\\Software\\RegisteredApplications\\",
         EntryKey{.start = "s-1-5-21-1-2-3-1001\\", .fromData = true}},
        {RootKey::LocalMachine, "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources\\",
         EntryKey{.start = "software\\odbc\\odbc.ini\\", .fromData = false}},
        {RootKey::Users, "S-1-5-21-1\\Software\\ODBC\\ODBCINST.INI\\\\ODBC Drivers\\",
         EntryKey{.start = "s-1-5-21-1\\software\\odbc\\odbcinst.ini\\", .fromData = false}},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\", std::nullopt},
        {RootKey::CurrentUser, "Software\\ODBC\\ODBC.INI\\Packwend Data\\", std::nullopt},
        {RootKey::ClassesRoot, "RegisteredApplications\\", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyPath);
        const std::optional<EntryKey> entry = EntryKeyOfValue(c.root, c.keyPath);
        ASSERT_EQ(entry.has_value(), c.entry.has_value());
        if (!entry) continue;
        EXPECT_EQ(entry->start, c.entry->start);
        EXPECT_EQ(entry->fromData, c.entry->fromData);
    }
}

TEST(ClassPathOf, ThePathBelowEveryClassesRoot)
{
    EXPECT_EQ(ClassPathOf(RootKey::ClassesRoot, "CLSID\\{AB}"), "clsid\\{ab}");
    EXPECT_EQ(ClassPathOf(RootKey::CurrentUser, "Software\\\\Classes\\Wow6432Node\\.PWD\\"), ".pwd");
    EXPECT_EQ(ClassPathOf(RootKey::LocalMachine, "SOFTWARE\\Wow6432Node\\Classes\\Packwend.Document"),
              "packwend.document");
    EXPECT_EQ(ClassPathOf(RootKey::Users, "S-1-5-21-1_Classes\\TypeLib\\{AB}"), "typelib\\{ab}");
    EXPECT_EQ(ClassPathOf(RootKey::Users, "S-1-5-21-1\\Software\\Classes\\pw"), "pw");
    EXPECT_EQ(ClassPathOf(RootKey::CurrentUser, "Software\\Classes"), std::nullopt);
    EXPECT_EQ(ClassPathOf(RootKey::CurrentUser, "Software\\Packwend"), std::nullopt);
    EXPECT_EQ(ClassPathOf(RootKey::CurrentConfig, "Software\\Classes\\x"), std::nullopt);
}

// Windows' own key stays, and counts as gone where it is not there; a registration goes
// only when it leads to the installation's files, a shared value unless it leads
// elsewhere, a program's own key always. Nothing is asked that does not decide.
TEST(UndoEntry, RemovesARegistryKeyOrValueByItsStandingAndWhereItLeads)
{
    RecordingActions actions;
    actions.absent = {"SOFTWARE\\Microsoft\\Cryptography", "Gone"};
    actions.leads = {{"exefile", Lead::Elsewhere}, {"MyAppFile", Lead::Own},     {"Mixed", Lead::Elsewhere},
                     {"TEMP", Lead::Elsewhere},    {"PACKWEND_HOME", Lead::Own}, {"App", Lead::Own}};
    const struct {
        const char* line;
        bool stays;
    } cases[] = {
        {"CreateRegKey::HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Cryptography", false},
        {"CreateRegKey::HKEY_CURRENT_USER\\Control Panel\\Desktop", true},
        {"CreateRegKey::HKEY_CURRENT_USER\\", true},
        {"CreateRegKey::HKEY_CLASSES_ROOT\\exefile", true},
        {"CreateRegKey::HKEY_CLASSES_ROOT\\Nowhere", true},
        {"CreateRegKey::HKEY_CLASSES_ROOT\\MyAppFile", false},
        {"CreateRegKey::HKEY_CURRENT_USER\\Packwend", false},
        {"CreateRegValue::HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Userinit",
         true},
        {"CreateRegValue::HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\Gone", false},
        {"CreateRegValue::HKEY_CURRENT_USER\\Environment\\TEMP", true},
        {"CreateRegValue::HKEY_CURRENT_USER\\Environment\\PACKWEND_HOME", false},
        {"CreateRegValue::HKEY_CURRENT_USER\\Environment\\PACKWEND_MODE", false},
        {"CreateRegValue::HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\App", false},
        {"CreateRegValue::HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Other", true},
        {"CreateRegValue::HKEY_CURRENT_USER\\Software\\Packwend\\Mixed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Leftover> left = UndoEntry(c.line, actions);
        EXPECT_EQ(left.has_value(), c.stays);
    }
    EXPECT_EQ(actions.calls, (std::vector<std::string>{
                                 "key HKCR [MyAppFile]",
                                 "key HKCU [Packwend]",
                                 "value HKCU [Environment\\] [PACKWEND_HOME]",
                                 "value HKCU [Environment\\] [PACKWEND_MODE]",
                                 "value HKCU [Software\\Microsoft\\Windows\\CurrentVersion\\Run\\] [App]",
                                 "value HKCU [Software\\Packwend\\] [Mixed]",
                             }));
}

}  // namespace
}  // namespace tidewipe
