// The registry: what an installation makes for itself goes, and Windows' own keys and
// another product's stay.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver.h"
#include "scratch_folder.h"
#include "scratch_keys.h"
#include "tidewipe_e2e.h"
#include "win/text_conversion.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

class TidewipeRegistry : public TidewipeTest {};

// A key, or a value of a key (name given), as a log line names it.
struct RegistryItem {
    HKEY root;
    std::string key;
    std::optional<std::string> value;
};

std::string RootName(HKEY root)
{
    return root == HKEY_LOCAL_MACHINE  ? "HKEY_LOCAL_MACHINE"
           : root == HKEY_CLASSES_ROOT ? "HKEY_CLASSES_ROOT"
                                       : "HKEY_CURRENT_USER";
}

std::string LogLineOf(const RegistryItem& item)
{
    if (item.value) return "CreateRegValue::" + RootName(item.root) + "\\" + item.key + "\\" + *item.value;
    return "CreateRegKey::" + RootName(item.root) + "\\" + item.key;
}

// The value's data as stored, environment variables unexpanded; none when it is not there.
std::optional<std::string> DataOf(HKEY root, const std::string& key, const std::string& name)
{
    char data[4096];
    DWORD size = sizeof data;
    if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

bool IsThere(const RegistryItem& item)
{
    return item.value ? ValueExists(item.root, item.key, *item.value) : KeyExists(item.root, item.key);
}

// Takes the keys and values away when the test ends, however it ends.
struct CleanUp {
    std::vector<RegistryItem> items;
    ~CleanUp()
    {
        for (const RegistryItem& item : items)
            if (item.value)
                RegDeleteKeyValueA(item.root, item.key.c_str(), item.value->c_str());
            else
                DeleteTree(item.root, item.key);
    }
};

std::string WindowsFolder()
{
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder, length);
}

// A log in UTF-8 after the byte order mark, as the setup writes it, of lines written in
// the ANSI code page.
std::string WriteUtf8Log(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : lines) text += win::WideToUtf8(Wide(line)) + "\r\n";
    WriteFile(path, text);
    return path;
}

// Both ways at once. The keys and values that real installations make for themselves
// (a URL protocol, a ProgID without a dot, a verb on the folders' background, a context
// menu handler with its class, an event source, a service, a vendor's key at the first
// level of the user's hive, an extension, an Uninstall entry, a Run entry, a variable of
// the user's) go, and a silent run that names only them ends with 0. Windows' own (the
// shell's link class, the user's desktop settings and shell folders, the logon's
// Userinit, the user's TEMP and Path, IUnknown, a type library, Shell.Application,
// WScript.Shell, Windows Installer's data, the system's Path, the containers of clients,
// of applications' capabilities and of ODBC), another product's Uninstall entry and
// verbs that hold Windows' command prompt, named without a path, beside the
// installation's stay, whatever the log says: 1, each named in the report.
TEST_F(TidewipeRegistry, AnInstallationsOwnKeysGoAndWindowsAndAnotherProductsStay)
{
    const std::string app = folder_ / "App";
    const std::string appProgram = app + "\\app.exe";
    const std::string extension = app + "\\shell ext.dll";
    const std::string service = app + "\\service.exe";
    const std::string uninstaller = app + "\\uninstall.exe";
    CreateDirectoryA(app.c_str(), nullptr);
    for (const std::string& file : {appProgram, extension, service, uninstaller}) WriteFile(file, "x");
    const std::string other = folder_ / "Other";
    CreateDirectoryA(other.c_str(), nullptr);
    WriteFile(other + "\\uninst.exe", "x");

    const std::string classes = "Software\\Classes\\";
    const std::string handlerClass = "{7D1E3C5A-2B4F-4E6A-9C8D-0A1B2C3D4E5F}";
    const std::string services = "SYSTEM\\CurrentControlSet\\Services\\";
    const std::string uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string command = "\"" + appProgram + "\" \"%1\"";
    // What the installation made, in the order made: the keys with their values.
    const std::vector<std::pair<RegistryItem, std::vector<std::pair<std::string, std::string>>>> made = {
        {{HKEY_CURRENT_USER, classes + "tidewipe-e2e", {}}, {{"", "URL:Tidewipe"}, {"URL Protocol", ""}}},
        {{HKEY_CURRENT_USER, classes + "tidewipe-e2e\\shell\\open\\command", {}}, {{"", command}}},
        {{HKEY_CURRENT_USER, classes + "TidewipeE2EFile", {}}, {{"", "Tidewipe file"}}},
        {{HKEY_CURRENT_USER, classes + "TidewipeE2EFile\\DefaultIcon", {}}, {{"", appProgram + ",0"}}},
        {{HKEY_CURRENT_USER, classes + "TidewipeE2EFile\\shell\\open\\command", {}}, {{"", command}}},
        {{HKEY_CURRENT_USER, classes + ".tidewipee2e", {}}, {{"", "TidewipeE2EFile"}}},
        {{HKEY_CURRENT_USER, classes + "Directory\\Background\\shell\\TidewipeE2E\\command", {}},
         {{"", "\"" + appProgram + "\" \"%V\""}}},
        {{HKEY_CURRENT_USER, classes + "CLSID\\" + handlerClass + "\\InprocServer32", {}},
         {{"", extension}, {"ThreadingModel", "Apartment"}}},
        {{HKEY_CURRENT_USER, classes + "*\\shellex\\ContextMenuHandlers\\TidewipeE2E", {}}, {{"", handlerClass}}},
        {{HKEY_LOCAL_MACHINE, services + "EventLog\\Application\\TidewipeE2E", {}}, {{"EventMessageFile", appProgram}}},
        {{HKEY_LOCAL_MACHINE, services + "TidewipeE2EService", {}},
         {{"ImagePath", "\"" + service + "\""}, {"DisplayName", "Tidewipe E2E"}}},
        {{HKEY_CURRENT_USER, "TidewipeE2EVendor", {}}, {{"Setting", "1"}}},
        {{HKEY_CURRENT_USER, uninstall + "TidewipeE2E", {}},
         {{"DisplayName", "Tidewipe E2E"}, {"UninstallString", "\"" + uninstaller + "\" /S"}}},
        {{HKEY_CURRENT_USER, run, "TidewipeE2E"}, {{"TidewipeE2E", "\"" + appProgram + "\" /tray"}}},
        {{HKEY_CURRENT_USER, "Environment", "TIDEWIPE_E2E_HOME"}, {{"TIDEWIPE_E2E_HOME", app}}},
    };
    const std::vector<RegistryItem> mustGo = {
        {HKEY_CURRENT_USER, classes + "tidewipe-e2e", {}},
        {HKEY_CURRENT_USER, classes + "TidewipeE2EFile", {}},
        {HKEY_CURRENT_USER, classes + ".tidewipee2e", {}},
        {HKEY_CURRENT_USER, classes + "Directory\\Background\\shell\\TidewipeE2E", {}},
        {HKEY_CURRENT_USER, classes + "CLSID\\" + handlerClass, {}},
        {HKEY_CURRENT_USER, classes + "*\\shellex\\ContextMenuHandlers\\TidewipeE2E", {}},
        {HKEY_LOCAL_MACHINE, services + "EventLog\\Application\\TidewipeE2E", {}},
        {HKEY_LOCAL_MACHINE, services + "TidewipeE2EService", {}},
        {HKEY_CURRENT_USER, "TidewipeE2EVendor", {}},
        {HKEY_CURRENT_USER, uninstall + "TidewipeE2E", {}},
        {HKEY_CURRENT_USER, run, "TidewipeE2E"},
        {HKEY_CURRENT_USER, "Environment", "TIDEWIPE_E2E_HOME"},
    };
    const CleanUp cleanUp{mustGo};
    for (const auto& [item, values] : made)
        for (const auto& [name, data] : values) SetValue(item.root, item.key, name, data);

    std::vector<std::string> lines = {"CreateDir::" + app};
    for (const std::string& file : {appProgram, extension, service, uninstaller})
        lines.push_back("CreateFile::" + file);
    for (const RegistryItem& item : mustGo) lines.push_back(LogLineOf(item));
    {
        const std::string report = folder_ / "own.txt";
        Program program(L" \"" + Wide(WriteLog(lines, "own.log")) + L"\" /S \"/LOG=" + Wide(report) + L"\"",
                        folder_.Path());
        ASSERT_TRUE(program.WaitForExit(30000));
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadBytes(report), "");
    }
    for (const RegistryItem& item : mustGo) EXPECT_FALSE(IsThere(item)) << LogLineOf(item) << " stayed";
    EXPECT_FALSE(Exists(app));

    // Windows' own, and another product's, as the prefix has them; what it lacks is made
    // as Windows makes it, and taken out again afterwards.
    const std::string windowsNt = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    const std::string typeLib = "TypeLib\\{00020430-0000-0000-C000-000000000046}";
    const std::string verbs = classes + "TidewipeE2EFolder\\Background\\shell";
    const std::vector<std::pair<RegistryItem, std::pair<std::string, std::string>>> windows = {
        {{HKEY_CLASSES_ROOT, "CLSID\\{00021401-0000-0000-C000-000000000046}", {}}, {}},
        {{HKEY_CURRENT_USER, "Control Panel\\Desktop", {}}, {}},
        {{HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", {}}, {}},
        {{HKEY_LOCAL_MACHINE, windowsNt, "Userinit"}, {"Userinit", "C:\\windows\\system32\\userinit.exe,"}},
        {{HKEY_CURRENT_USER, "Environment", "TEMP"}, {}},
        {{HKEY_CURRENT_USER, "Environment", "Path"}, {"Path", "%SystemRoot%\\system32;%SystemRoot%"}},
        {{HKEY_CLASSES_ROOT, "Interface\\{00000000-0000-0000-C000-000000000046}", {}}, {}},
        {{HKEY_CLASSES_ROOT, typeLib, {}}, {"", "OLE Automation"}},
        {{HKEY_CLASSES_ROOT, "Shell.Application", {}}, {}},
        {{HKEY_CLASSES_ROOT, "WScript.Shell", {}}, {}},
        {{HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Installer", {}}, {}},
        {{HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", "PATH"}, {}},
        {{HKEY_CURRENT_USER, uninstall + "TidewipeE2EOther", {}}, {"UninstallString", "\"" + other + "\\uninst.exe\""}},
        // The containers that programs register in: the clients, the applications'
        // capabilities, ODBC's data sources and drivers.
        {{HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", {}}, {"", "Native Mail Client"}},
        {{HKEY_LOCAL_MACHINE, "Software\\Clients", {}}, {}},
        {{HKEY_CURRENT_USER, "Software\\RegisteredApplications", {}},
         {"TidewipeE2EOther", "Software\\Clients\\StartMenuInternet\\TidewipeE2EOther\\Capabilities"}},
        {{HKEY_CURRENT_USER, "Software\\ODBC", {}}, {}},
        // The installation's verb beside one of Windows' whose program has no path.
        {{HKEY_CURRENT_USER, verbs, {}}, {}},
    };
    CleanUp createdHere;
    if (!KeyExists(HKEY_CURRENT_USER, "Software\\ODBC")) {
        SetValue(HKEY_CURRENT_USER, "Software\\ODBC\\ODBC.INI\\ODBC Data Sources", "TidewipeE2E Other", "Other Driver");
        createdHere.items.push_back({HKEY_CURRENT_USER, "Software\\ODBC", {}});
    }
    const std::string verbProgram = folder_ / "verb.exe";
    WriteFile(verbProgram, "x");
    SetValue(HKEY_CURRENT_USER, verbs + "\\cmd\\command", "", "cmd.exe /s /k pushd \"%V\"");
    SetValue(HKEY_CURRENT_USER, verbs + "\\TidewipeE2E\\command", "", "\"" + verbProgram + "\" \"%V\"");
    createdHere.items.push_back({HKEY_CURRENT_USER, classes + "TidewipeE2EFolder", {}});
    for (const auto& [item, value] : windows) {
        if (IsThere(item) || (value.first.empty() && value.second.empty())) continue;
        SetValue(item.root, item.key, value.first, value.second);
        createdHere.items.push_back(item);
    }
    if (!KeyExists(HKEY_CLASSES_ROOT, typeLib + "\\2.0")) {
        wchar_t system[MAX_PATH];
        GetSystemDirectoryW(system, MAX_PATH);
        SetValue(HKEY_CLASSES_ROOT, typeLib + "\\2.0\\0\\win64", "", win::WideToAnsi(system) + "\\stdole2.tlb");
    }
    // The installation's program, which the log removes: its verb alone would let the verbs go.
    std::vector<std::string> windowsLines = {"CreateFile::" + verbProgram};
    std::vector<std::optional<std::string>> before;
    for (const auto& [item, value] : windows) {
        ASSERT_TRUE(IsThere(item)) << LogLineOf(item);
        windowsLines.push_back(LogLineOf(item));
        before.push_back(item.value ? DataOf(item.root, item.key, *item.value) : std::nullopt);
    }
    const std::string report = folder_ / "windows.txt";
    {
        Program program(L" \"" + Wide(WriteLog(windowsLines, "windows.log")) + L"\" /S \"/LOG=" + Wide(report) + L"\"",
                        folder_.Path());
        ASSERT_TRUE(program.WaitForExit(30000));
        EXPECT_EQ(program.ExitCode(), 1u);
    }
    EXPECT_FALSE(Exists(verbProgram));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, verbs + "\\cmd\\command"));
    for (size_t i = 0; i < windows.size(); ++i) {
        const RegistryItem& item = windows[i].first;
        EXPECT_TRUE(IsThere(item)) << LogLineOf(item) << " went";
        if (item.value) {
            EXPECT_EQ(DataOf(item.root, item.key, *item.value), before[i]) << LogLineOf(item);
        }
        const std::string kind = item.value ? "Registry value: " : "Registry key: ";
        const std::string named = kind + LogLineOf(item).substr(LogLineOf(item).find("::") + 2) + "\r\n";
        EXPECT_NE(ReadBytes(report).find(named), std::string::npos) << named;
    }
}

// Windows' containers that programs register in stay, whoever's log names them, and the
// installation's entries in them go only because they lead to its own files: another
// browser, another program's capabilities and another ODBC driver stay beside them. An
// entry of a list goes with its key, also when that key has gone first. The log is UTF-8,
// as the setup writes it, and the driver's name Cyrillic.
TEST_F(TidewipeRegistry, WindowsContainersStayAndOnlyTheInstallationsEntriesInThemGo)
{
    const std::string app = folder_ / "Browser";
    const std::string browser = app + "\\browser.exe";
    const std::string driver = app + "\\driver.dll";
    CreateDirectoryA(app.c_str(), nullptr);
    for (const std::string& file : {browser, driver}) WriteFile(file, "x");
    const std::string notepad = WindowsFolder() + "\\notepad.exe";

    const std::string browsers = "Software\\Clients\\StartMenuInternet\\";
    const std::string ours = browsers + "TidewipeE2EBrowser";
    const std::string theirs = browsers + "TidewipeE2EOther";
    const std::string capabilities = "Software\\RegisteredApplications";
    const std::string drivers = "Software\\ODBC\\ODBCINST.INI\\";
    const std::string driverList = drivers + "ODBC Drivers";
    const std::string ourDriver = "TidewipeE2E " + win::WideToAnsi(L"\x0414\x0440\x0430\x0439\x0432\x0435\x0440");
    const std::string theirDriver = "TidewipeE2E Other";
    CleanUp cleanUp;
    for (const char* container : {"Software\\Clients", "Software\\RegisteredApplications", "Software\\ODBC"})
        if (!KeyExists(HKEY_CURRENT_USER, container)) cleanUp.items.push_back({HKEY_CURRENT_USER, container, {}});
    for (const std::string& key : {ours, theirs, drivers + ourDriver, drivers + theirDriver})
        cleanUp.items.push_back({HKEY_CURRENT_USER, key, {}});
    for (const char* name : {"TidewipeE2EBrowser", "TidewipeE2EOther"})
        cleanUp.items.push_back({HKEY_CURRENT_USER, capabilities, name});
    for (const std::string& name : {ourDriver, theirDriver})
        cleanUp.items.push_back({HKEY_CURRENT_USER, driverList, name});

    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> made = {
        {ours, {"", "Tidewipe Browser"}},
        {ours + "\\DefaultIcon", {"", browser + ",0"}},
        {ours + "\\shell\\open\\command", {"", "\"" + browser + "\""}},
        {ours + "\\Capabilities", {"ApplicationIcon", browser + ",0"}},
        {ours + "\\Capabilities\\URLAssociations", {"http", "TidewipeE2EURL"}},
        {theirs + "\\shell\\open\\command", {"", notepad}},
        {theirs + "\\Capabilities", {"ApplicationIcon", notepad + ",0"}},
        {capabilities, {"TidewipeE2EBrowser", ours + "\\Capabilities"}},
        {capabilities, {"TidewipeE2EOther", theirs + "\\Capabilities"}},
        {drivers + ourDriver, {"Driver", driver}},
        {driverList, {ourDriver, "Installed"}},
        {drivers + theirDriver, {"Driver", notepad}},
        {driverList, {theirDriver, "Installed"}},
    };
    for (const auto& [key, value] : made) SetValue(HKEY_CURRENT_USER, key, value.first, value.second);

    const std::string user = "HKEY_CURRENT_USER\\";
    const std::string log =
        WriteUtf8Log(folder_ / "browser.log", {
                                                  "CreateDir::" + app,
                                                  "CreateFile::" + browser,
                                                  "CreateFile::" + driver,
                                                  "CreateRegKey::" + user + "Software\\Clients\\StartMenuInternet",
                                                  "CreateRegKey::" + user + ours,
                                                  "CreateRegValue::" + user + capabilities + "\\TidewipeE2EBrowser",
                                                  // Walked after the driver's key has gone.
                                                  "CreateRegValue::" + user + driverList + "\\" + ourDriver,
                                                  "CreateRegKey::" + user + drivers + ourDriver,
                                                  "CreateRegKey::" + user + capabilities,
                                                  "CreateRegKey::" + user + "Software\\ODBC",
                                              });
    const std::string report = folder_ / "report.txt";
    Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
    ASSERT_TRUE(program.WaitForExit(30000));
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_EQ(ReadBytes(report), "Registry key: " + user + "Software\\ODBC\r\n" + "Registry key: " + user +
                                     capabilities + "\r\n" + "Registry key: " + user +
                                     "Software\\Clients\\StartMenuInternet\r\n");
    EXPECT_FALSE(Exists(app));
    for (const RegistryItem& item : std::vector<RegistryItem>{{HKEY_CURRENT_USER, ours, {}},
                                                              {HKEY_CURRENT_USER, capabilities, "TidewipeE2EBrowser"},
                                                              {HKEY_CURRENT_USER, drivers + ourDriver, {}},
                                                              {HKEY_CURRENT_USER, driverList, ourDriver}})
        EXPECT_FALSE(IsThere(item)) << LogLineOf(item) << " stayed";
    for (const RegistryItem& item :
         std::vector<RegistryItem>{{HKEY_CURRENT_USER, theirs + "\\shell\\open\\command", {}},
                                   {HKEY_CURRENT_USER, theirs + "\\Capabilities", {}},
                                   {HKEY_CURRENT_USER, capabilities, "TidewipeE2EOther"},
                                   {HKEY_CURRENT_USER, drivers + theirDriver, {}},
                                   {HKEY_CURRENT_USER, driverList, theirDriver}})
        EXPECT_TRUE(IsThere(item)) << LogLineOf(item) << " went";
}

// A verb whose program stands without a path leads where the shell's search finds it:
// verbs that hold Windows' command prompt or Notepad so beside the installation's stay
// with every verb in them. A program that the search finds nowhere leads nowhere, and
// the verbs go.
TEST_F(TidewipeRegistry, AVerbsProgramWithoutAPathLeadsWhereTheSearchFindsIt)
{
    const std::string app = folder_ / "App";
    const std::string program = app + "\\app.exe";
    const std::string verbClass = "Software\\Classes\\TidewipeE2EFolder";
    const std::string verbs = verbClass + "\\Background\\shell";
    const struct {
        const char* command;
        bool stays;
    } cases[] = {
        {"cmd.exe /s /k pushd \"%V\"", true},
        {"\"cmd.exe\" /k", true},
        // Without an extension, as the shell finds it.
        {"notepad \"%1\"", true},
        {"tidewipe-e2e-nowhere.exe \"%V\"", false},
    };
    const CleanUp cleanUp{{{HKEY_CURRENT_USER, verbClass, {}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        CreateDirectoryA(app.c_str(), nullptr);
        WriteFile(program, "x");
        SetValue(HKEY_CURRENT_USER, verbs + "\\TidewipeE2E\\command", "", "\"" + program + "\" \"%V\"");
        SetValue(HKEY_CURRENT_USER, verbs + "\\other\\command", "", c.command);
        const std::string log =
            WriteLog({"CreateDir::" + app, "CreateFile::" + program, "CreateRegKey::HKEY_CURRENT_USER\\" + verbs});
        Program run(L" \"" + Wide(log) + L"\" /S", folder_.Path());
        ASSERT_TRUE(run.WaitForExit(30000));
        EXPECT_EQ(run.ExitCode(), c.stays ? 1u : 0u);
        EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, verbs + "\\other\\command"), c.stays);
        EXPECT_FALSE(Exists(app));
        DeleteTree(HKEY_CURRENT_USER, verbClass);
    }
}

}  // namespace
}  // namespace tidewipe_test
