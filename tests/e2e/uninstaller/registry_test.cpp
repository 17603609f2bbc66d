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

// Both ways at once. The keys and values that real installations make for themselves
// (a URL protocol, a ProgID without a dot, a verb on the folders' background, a context
// menu handler with its class, an event source, a service, a vendor's key at the first
// level of the user's hive, an extension, an Uninstall entry, a Run entry, a variable of
// the user's) go, and a silent run that names only them ends with 0. Windows' own (the
// shell's link class, the user's desktop settings and shell folders, the logon's
// Userinit, the user's TEMP and Path, IUnknown, a type library, Shell.Application,
// WScript.Shell, Windows Installer's data, the system's Path) and another product's
// Uninstall entry stay, whatever the log says: 1, each named in the report.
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
    } cleanUp{mustGo};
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
    };
    CleanUp createdHere;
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
    std::vector<std::string> windowsLines;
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

}  // namespace
}  // namespace tidewipe_test
