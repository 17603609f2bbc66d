// The x64 setup as a user and an administrator meet it, under Wine: installed silently,
// checked where it put things, then removed through the commands that it leaves in
// Apps & features, with and without the uninstaller's window.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver.h"
#include "win/ansi.h"
#include "win/handle.h"
#include "windows_of.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dayglass";
constexpr wchar_t kFormClass[] = L"DayglassForm";
constexpr wchar_t kTidewipeCaption[] = L"Quellmor";
constexpr auto kSetupLimit = 60s;

// A file of the build's Unix tree, as Wine shows it on drive Z.
fs::path OnDriveZ(const char* unixPath)
{
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

fs::path KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

fs::path StartMenuFolder()
{
    return KnownFolder(CSIDL_PROGRAMS) / L"Dayglass";
}
fs::path StartupShortcut()
{
    return KnownFolder(CSIDL_STARTUP) / L"Dayglass.lnk";
}

// Runs the command line and waits for its end; its exit code, or STILL_ACTIVE when it
// did not end in time (it is then ended). With `windowShown`, notes whether any of the
// process's top-level windows was ever visible, looked for every few milliseconds.
DWORD RunCommand(std::wstring commandLine, const fs::path& folder, std::chrono::milliseconds limit,
                 bool* windowShown = nullptr)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        ADD_FAILURE() << "cannot start: error " << GetLastError();
        return STILL_ACTIVE;
    }
    const win::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
    if (windowShown) *windowShown = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (WaitForSingleObject(info.hProcess, 5) == WAIT_TIMEOUT) {
        if (windowShown && !WindowsOf(info.dwProcessId, nullptr, nullptr).empty()) *windowShown = true;
        if (std::chrono::steady_clock::now() > deadline) {
            TerminateProcess(info.hProcess, STILL_ACTIVE);
            return STILL_ACTIVE;
        }
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
}

// What a program writes to its standard output, once it has ended.
std::string OutputOf(std::wstring commandLine)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return {};
    const win::UniqueKernelHandle reader(read);
    win::UniqueKernelHandle writer(write);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info))
        return {};
    const win::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
    writer.reset();
    std::string output;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    WaitForSingleObject(info.hProcess, 30000);
    return output;
}

// Wine's own "Add/Remove Programs" lists what Apps & features would.
bool AppsListDayglass()
{
    return OutputOf(L"uninstaller.exe --list").find("Dayglass") != std::string::npos;
}

std::optional<std::wstring> UninstallString(const wchar_t* value)
{
    wchar_t text[2048] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

std::optional<DWORD> UninstallNumber(const wchar_t* value)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, value, RRF_RT_REG_DWORD, nullptr, &number, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

bool UninstallKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

struct Shortcut {
    std::wstring target;
    std::wstring arguments;
    std::wstring workingDirectory;
};

// A shortcut as the shell reads it.
std::optional<Shortcut> ReadShortcut(const fs::path& file)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return std::nullopt;
    std::optional<Shortcut> read;
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
            wchar_t target[MAX_PATH] = {}, arguments[1024] = {}, folder[MAX_PATH] = {};
            // The target as the shell opens it, from the shortcut's item list: the path
            // that GetPath gives comes from a part of the file kept in the ANSI code page.
            PIDLIST_ABSOLUTE items = nullptr;
            if (SUCCEEDED(link->GetIDList(&items)) && items) {
                SHGetPathFromIDListW(items, target);
                CoTaskMemFree(items);
            }
            link->GetArguments(arguments, 1024);
            link->GetWorkingDirectory(folder, MAX_PATH);
            read = Shortcut{target, arguments, folder};
        }
        persist->Release();
    }
    link->Release();
    return read;
}

// The log's lines: UTF-8 after its byte order mark, each ended by CR LF.
std::vector<std::wstring> LogLines(const fs::path& log)
{
    const std::string bytes = ReadBytes(log);
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "the log begins without the UTF-8 byte order mark";
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    std::vector<std::wstring> lines;
    size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(win::Utf8ToWide(bytes.substr(at, end - at)));
        at = end + 2;
    }
    return lines;
}

// Every item that the setup makes, in the order made: undone from the last to the first.
std::vector<std::wstring> ExpectedLog(const fs::path& folder, const std::wstring& uninstallShortcut)
{
    const std::wstring dir = folder.wstring();
    const std::wstring menu = StartMenuFolder().wstring();
    return {
        L"CreateDir::" + dir,
        L"CreateFile::" + dir + L"\\uninstall.log",
        L"CreateFile::" + dir + L"\\dayglass.exe",
        L"CreateFile::" + dir + L"\\tidewipe.exe",
        L"CreateFile::" + dir + L"\\dayglass-schedule.exe",
        L"CreateFile::" + dir + L"\\new2010.tbl",
        L"CreateFile::" + dir + L"\\reagion.tbl",
        L"CreateFile::" + dir + L"\\diff.tbl",
        L"CreateFile::" + dir + L"\\remind.tbl",
        L"CreateDir::" + menu,
        L"CreateFile::" + menu + L"\\Dayglass.lnk",
        L"CreateFile::" + menu + L"\\" + uninstallShortcut + L".lnk",
        L"CreateFile::" + StartupShortcut().wstring(),
        L"CreateRegKey::HKEY_CURRENT_USER\\" + std::wstring(kUninstallKey),
        L"Exec::\"" + dir + L"\\dayglass.exe\" /close",
    };
}

class Setup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override
    {
        RemoveEarlierInstallation();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '.');  // a parameterised test's name holds one
        scratch_ = fs::temp_directory_path() / "dayglass-setup-e2e" / name;
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
        fs::create_directories(scratch_);
    }

    void TearDown() override
    {
        RemoveEarlierInstallation();
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // What a run that failed half-way left: removed so that each test starts clean.
    static void RemoveEarlierInstallation()
    {
        if (const auto quiet = UninstallString(L"QuietUninstallString")) RunCommand(*quiet, {}, 60s);
        RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
        std::error_code ignored;
        fs::remove_all(StartMenuFolder(), ignored);
        fs::remove(StartupShortcut(), ignored);
    }

    // Runs the setup silently, into the folder when one is given.
    DWORD InstallSilently(const fs::path& folder = {})
    {
        std::wstring commandLine = L"\"" + OnDriveZ(DAYGLASS_SETUP).wstring() + L"\" /S";
        // NSIS takes the folder from the rest of the line, blanks and all, unquoted.
        if (!folder.empty()) commandLine += L" /D=" + folder.wstring();
        return RunCommand(commandLine, scratch_, kSetupLimit);
    }

    fs::path scratch_;
};

fs::path DefaultFolder()
{
    return KnownFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"Dayglass";
}

// Everything that an installation puts on the PC is gone.
void ExpectNothingLeft(const fs::path& folder)
{
    EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_FALSE(fs::exists(StartMenuFolder()));
    EXPECT_FALSE(fs::exists(StartupShortcut()));
    EXPECT_FALSE(UninstallKeyExists());
    EXPECT_FALSE(AppsListDayglass());
}

// Today's line in the installed schedule, so that the widget shows when started.
void ListToday(const fs::path& folder)
{
    WriteTable(folder / L"new2010.tbl", {ShortDate() + L" 6:11 17:02"});
}

struct Folder {
    const char* name;
    const wchar_t* relative;  // inside the test's scratch folder; none for the default
};

class SilentSetup : public Setup, public ::testing::WithParamInterface<Folder> {
protected:
    fs::path Target() const { return GetParam().relative ? scratch_ / GetParam().relative : DefaultFolder(); }
};

TEST_P(SilentSetup, InstallsEverythingThenTheQuietUninstallRemovesItWhileTheWidgetRuns)
{
    const fs::path folder = Target();
    ASSERT_EQ(InstallSilently(GetParam().relative ? folder : fs::path{}), 0u);

    for (const wchar_t* file : {L"dayglass.exe", L"tidewipe.exe", L"dayglass-schedule.exe", L"new2010.tbl",
                                L"reagion.tbl", L"diff.tbl", L"uninstall.log"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    EXPECT_FALSE(fs::exists(folder / L"remind.tbl"));
    EXPECT_EQ(ReadBytes(folder / L"diff.tbl"), "0\r\n\xc1\xe8\xf8\xea\xe5\xea\r\n");  // "Бишкек" in code page 1251
    // Under the Russian locale of the tests the setup speaks Russian.
    EXPECT_EQ(LogLines(folder / L"uninstall.log"), ExpectedLog(folder, L"Удалить Dayglass"));

    const std::wstring dir = folder.wstring();
    EXPECT_EQ(UninstallString(L"DisplayName"), L"Dayglass");
    EXPECT_EQ(UninstallString(L"DisplayVersion"), win::Utf8ToWide(DAYGLASS_VERSION));
    EXPECT_EQ(UninstallString(L"DisplayIcon"), dir + L"\\dayglass.exe,0");
    EXPECT_EQ(UninstallString(L"InstallLocation"), dir);
    EXPECT_EQ(UninstallString(L"UninstallString"), L"\"" + dir + L"\\tidewipe.exe\" \"" + dir + L"\\uninstall.log\"");
    EXPECT_EQ(UninstallString(L"QuietUninstallString"),
              L"\"" + dir + L"\\tidewipe.exe\" \"" + dir + L"\\uninstall.log\" /S");
    EXPECT_EQ(UninstallNumber(L"NoModify"), 1u);
    EXPECT_EQ(UninstallNumber(L"NoRepair"), 1u);
    EXPECT_GT(UninstallNumber(L"EstimatedSize").value_or(0), 100u);  // kilobytes
    EXPECT_TRUE(AppsListDayglass());

    const auto startup = ReadShortcut(StartupShortcut());
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->target, dir + L"\\dayglass.exe");
    EXPECT_EQ(startup->workingDirectory, dir);
    const auto menu = ReadShortcut(StartMenuFolder() / L"Dayglass.lnk");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->target, dir + L"\\dayglass.exe");
    EXPECT_EQ(menu->workingDirectory, dir);
    const auto uninstall = ReadShortcut(StartMenuFolder() / L"Удалить Dayglass.lnk");
    ASSERT_TRUE(uninstall);
    EXPECT_EQ(uninstall->target, dir + L"\\tidewipe.exe");
    EXPECT_EQ(uninstall->arguments, L"\"" + dir + L"\\uninstall.log\"");

    // At logon: the Startup shortcut's program in its working directory.
    ListToday(folder);
    Program widget(startup->target, startup->workingDirectory);
    ASSERT_TRUE(WaitForWindow(widget.Id(), kFormClass, L"Form1", 30s)) << widget.Describe();

    bool windowShown = true;
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s, &windowShown), 0u);
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(widget.WaitForExit(10s), 0u) << widget.Describe();
    ExpectNothingLeft(folder);
}

INSTANTIATE_TEST_SUITE_P(Folders, SilentSetup,
                         ::testing::Values(Folder{"Default", nullptr},
                                           // Letters of Kyrgyz that code page 1251 lacks.
                                           Folder{"KyrgyzLetters", L"Айгүл өң\\Dayglass"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Setup, TheWindowedUninstallReportsSuccessWithNothingListed)
{
    const fs::path folder = scratch_ / L"Apps" / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    const std::optional<std::wstring> command = UninstallString(L"UninstallString");
    ASSERT_TRUE(command);

    std::wstring line = *command;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    const win::UniqueKernelHandle process(info.hProcess), thread(info.hThread);

    const auto press = [](const wchar_t* text) {
        window_driver::Control button;
        if (!WaitFor([&] { return (button = window_driver::FindControl(kTidewipeCaption, text, L"Button")).hwnd; },
                     20s))
            return false;
        PostMessageW(button.hwnd, BM_CLICK, 0, 0);
        return true;
    };
    ASSERT_TRUE(press(L"&OK"));
    window_driver::Control done;
    ASSERT_TRUE(WaitFor(
        [&] {
            return (done = window_driver::FindControl(kTidewipeCaption, L"Quellmor successfully removed the")).hwnd;
        },
        60s));
    // The last page of success: its two lines and its button, and no list of what stayed.
    const std::vector<HWND> windows = window_driver::WindowsWithCaption(kTidewipeCaption);
    ASSERT_EQ(windows.size(), 1u);
    std::multiset<std::wstring> texts;
    for (const auto& control : window_driver::VisibleControls(windows.front()))
        if (control.className == L"Static" || control.className == L"Button" || control.className == L"Edit")
            texts.insert(control.text);
    EXPECT_EQ(texts,
              (std::multiset<std::wstring>{L"Quellmor successfully removed the", L"selected Application.", L"&Close"}));
    ASSERT_TRUE(press(L"&Close"));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
    ExpectNothingLeft(folder);
}

TEST_F(Setup, AnUpgradeKeepsTheUsersSettingsAndNamesEachItemOnce)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    // The user chose Osh and switched the reminder off.
    WriteTable(folder / L"diff.tbl", {L"13", L"Ош"});
    WriteTable(folder / L"remind.tbl", {L"0"});
    const std::string region = ReadBytes(folder / L"diff.tbl");
    const std::string remind = ReadBytes(folder / L"remind.tbl");
    ListToday(folder);
    Program widget(folder / L"dayglass.exe", folder);
    ASSERT_TRUE(WaitForWindow(widget.Id(), kFormClass, L"Form1", 30s)) << widget.Describe();

    ASSERT_EQ(InstallSilently(folder), 0u);
    // The running widget was closed for the upgrade, and started again after it.
    EXPECT_EQ(widget.WaitForExit(10s), 0u) << widget.Describe();
    EXPECT_EQ(ReadBytes(folder / L"diff.tbl"), region);
    EXPECT_EQ(ReadBytes(folder / L"remind.tbl"), remind);
    const std::vector<std::wstring> lines = LogLines(folder / L"uninstall.log");
    EXPECT_EQ(lines, ExpectedLog(folder, L"Удалить Dayglass"));
    EXPECT_EQ(std::set<std::wstring>(lines.begin(), lines.end()).size(), lines.size());

    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(folder);
}

}  // namespace
