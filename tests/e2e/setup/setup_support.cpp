#include "setup_support.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <climits>

#include "win/handle.h"
#include "win/text_conversion.h"

namespace setup_e2e {

using e2e::WaitFor;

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

fs::path DefaultFolder()
{
    return KnownFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"Dayglass";
}

fs::path SetupProgram()
{
    return OnDriveZ(DAYGLASS_SETUP);
}

DWORD RunCommand(std::wstring commandLine, const fs::path& folder, std::chrono::milliseconds limit, bool* windowShown)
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
        if (windowShown && !e2e::WindowsOf(info.dwProcessId, nullptr, nullptr).empty()) *windowShown = true;
        if (std::chrono::steady_clock::now() > deadline) {
            TerminateProcess(info.hProcess, STILL_ACTIVE);
            return STILL_ACTIVE;
        }
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
}

Output OutputOf(std::wstring commandLine)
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
    Output output;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) output.text.append(buffer, got);
    WaitForSingleObject(info.hProcess, 30000);
    GetExitCodeProcess(info.hProcess, &output.exitCode);
    return output;
}

bool AppsListDayglass()
{
    return OutputOf(L"uninstaller.exe --list").text.find("Dayglass") != std::string::npos;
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
    win::UniqueKey key;
    return RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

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

std::vector<std::wstring> LogLines(const fs::path& log)
{
    const std::string bytes = e2e::ReadBytes(log);
    EXPECT_TRUE(bytes.starts_with(kBom)) << "the log begins without the UTF-8 byte order mark";
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    std::vector<std::wstring> lines;
    size_t at = bytes.starts_with(kBom) ? 3 : 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(win::Utf8ToWide(bytes.substr(at, end - at)));
        at = end + 2;
    }
    return lines;
}

std::vector<fs::path> MissingFolders(const fs::path& folder)
{
    // Windows' own folders are every program's, never the setup's, made or not.
    const fs::path localAppData = KnownFolder(CSIDL_LOCAL_APPDATA);
    std::vector<fs::path> missing;
    for (fs::path at = folder;
         !fs::exists(at) && at.has_relative_path() && at != localAppData && at != localAppData / L"Programs";
         at = at.parent_path())
        missing.insert(missing.begin(), at);
    return missing;
}

std::vector<std::wstring> ExpectedLog(const fs::path& folder, const std::vector<fs::path>& madeFolders,
                                      bool namesSettings)
{
    const std::wstring dir = folder.wstring();
    const std::wstring menu = StartMenuFolder().wstring();
    // Under the Russian locale of the tests the setup speaks Russian.
    const std::wstring uninstallShortcut = L"Удалить Dayglass";
    const std::wstring changeTownShortcut = L"Сменить город";
    std::vector<std::wstring> lines;
    lines.reserve(madeFolders.size());
    for (const fs::path& made : madeFolders) lines.push_back(L"CreateDir::" + made.wstring());
    std::vector<std::wstring> items = {
        L"CreateFile::" + dir + L"\\uninstall.log",
        L"CreateFile::" + dir + L"\\dayglass.exe",
        L"CreateFile::" + dir + L"\\tidewipe.exe",
        L"CreateFile::" + dir + L"\\dayglass-schedule.exe",
        L"CreateFile::" + dir + L"\\new2010.tbl",
        L"CreateFile::" + dir + L"\\reagion.tbl",
        L"CreateFile::" + dir + L"\\diff.tbl",
        L"CreateFile::" + dir + L"\\remind.tbl",
        L"CreateFile::" + dir + L"\\days.tbl",
        L"CreateFile::" + dir + L"\\dayglass-setup.exe",
        L"CreateDir::" + menu,
        L"CreateFile::" + menu + L"\\Dayglass.lnk",
        L"CreateFile::" + menu + L"\\" + uninstallShortcut + L".lnk",
        L"CreateFile::" + menu + L"\\" + changeTownShortcut + L".lnk",
        L"CreateFile::" + StartupShortcut().wstring(),
        L"CreateRegKey::HKEY_CURRENT_USER\\" + std::wstring(kUninstallKey),
        L"Exec::\"" + dir + L"\\dayglass.exe\" /close",
    };
    if (!namesSettings) {
        std::erase(items, L"CreateFile::" + dir + L"\\remind.tbl");
        std::erase(items, L"CreateFile::" + dir + L"\\days.tbl");
    }
    lines.insert(lines.end(), items.begin(), items.end());
    return lines;
}

std::string Utf8Table(const std::vector<std::string>& lines)
{
    std::string bytes = kBom;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

void ExpectNothingLeft(const fs::path& folder)
{
    EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_FALSE(fs::exists(StartMenuFolder()));
    EXPECT_FALSE(fs::exists(StartupShortcut()));
    EXPECT_FALSE(UninstallKeyExists());
    EXPECT_FALSE(AppsListDayglass());
}

void Setup::SetUpTestSuite()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void Setup::SetUp()
{
    RemoveEarlierInstallation();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '.');  // a parameterised test's name holds one
    scratch_ = fs::temp_directory_path() / "dayglass-setup-e2e" / name;
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
    fs::create_directories(scratch_);
}

void Setup::TearDown()
{
    RemoveEarlierInstallation();
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

void Setup::RemoveEarlierInstallation()
{
    if (const auto quiet = UninstallString(L"QuietUninstallString")) RunCommand(*quiet, {}, 60s);
    RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
    std::error_code ignored;
    fs::remove_all(StartMenuFolder(), ignored);
    fs::remove(StartupShortcut(), ignored);
    fs::remove_all(DefaultFolder(), ignored);
}

std::vector<window_driver::Control> ControlsOf(HWND window, const wchar_t* className)
{
    std::vector<window_driver::Control> found;
    for (const auto& control : window_driver::VisibleControls(window))
        if (control.className == className) found.push_back(control);
    return found;
}

HWND SetupWindow(DWORD process)
{
    HWND window = nullptr;
    WaitFor(
        [&] {
            const auto windows = window_driver::TopLevelWindows(window_driver::OfProcess(process));
            window = windows.empty() ? nullptr : windows.front();
            return window != nullptr;
        },
        30s);
    return window;
}

HWND EnabledButton(HWND window, const wchar_t* text, std::chrono::milliseconds limit)
{
    HWND button = nullptr;
    WaitFor(
        [&] {
            for (const auto& control : ControlsOf(window, L"Button"))
                if (window_driver::TextMatches(control.text, text) && IsWindowEnabled(control.hwnd))
                    button = control.hwnd;
            return button != nullptr;
        },
        limit);
    return button;
}

bool Press(HWND window, const wchar_t* text)
{
    const HWND button = EnabledButton(window, text);
    if (!button) return false;
    PostMessageW(button, BM_CLICK, 0, 0);
    return true;
}

void Type(HWND box, const std::wstring& text)
{
    RECT place{};
    GetWindowRect(box, &place);
    e2e::MoveMouse((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    e2e::MouseButton(MOUSEEVENTF_LEFTDOWN);
    e2e::MouseButton(MOUSEEVENTF_LEFTUP);
    Sleep(200);
    for (wchar_t letter : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = letter;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        Sleep(50);
    }
}

bool FinishWithoutTheWidget(HWND window)
{
    HWND run = nullptr;
    WaitFor(
        [&] {
            for (const auto& control : ControlsOf(window, L"Button"))
                if (window_driver::TextMatches(control.text, L"Запустить виджет сейчас")) run = control.hwnd;
            return run != nullptr;
        },
        60s);
    if (!run) return false;
    SendMessageW(run, BM_SETCHECK, BST_UNCHECKED, 0);
    return Press(window, L"Готово");
}

std::vector<std::wstring> ListLines(HWND list)
{
    std::vector<std::wstring> lines;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

std::wstring SelectedLine(HWND list)
{
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const std::vector<std::wstring> lines = ListLines(list);
    return selected >= 0 && static_cast<size_t>(selected) < lines.size() ? lines[static_cast<size_t>(selected)] : L"";
}

TownPageControls WaitForTownPage(HWND window)
{
    TownPageControls page;
    std::vector<window_driver::Control> boxes;
    HWND list = nullptr;
    if (!WaitFor(
            [&] {
                boxes = ControlsOf(window, L"Edit");
                const auto lists = ControlsOf(window, L"ListBox");
                list = lists.empty() ? nullptr : lists.front().hwnd;
                return boxes.size() == 4 && list;
            },
            30s))
        return page;
    return {boxes[0].hwnd, list, boxes[1].hwnd, boxes[2].hwnd, boxes[3].hwnd};
}

void ExpectTextsFit(HWND window)
{
    for (const auto& label : ControlsOf(window, L"Static")) {
        // The page's own labels: the frame's heading and branding are NSIS's.
        if (label.text.empty() || GetParent(label.hwnd) == window) continue;
        RECT room{};
        GetClientRect(label.hwnd, &room);
        const HDC dc = GetDC(label.hwnd);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label.hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        RECT needed = room;
        DrawTextW(dc, label.text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(label.hwnd, dc);
        // The leading below a last line may fall outside; a line of letters may not.
        constexpr LONG kLeadingShare = 4;
        EXPECT_LE(needed.bottom - needed.top, room.bottom - room.top + metrics.tmHeight / kLeadingShare)
            << win::WideToUtf8(label.text);
        EXPECT_LE(needed.right - needed.left, room.right - room.left) << win::WideToUtf8(label.text);
    }
}

std::wstring TownNote(HWND window, HWND list)
{
    // The note is the page's lowest label, below the list.
    std::wstring note;
    LONG lowest = LONG_MIN;
    for (const auto& label : ControlsOf(window, L"Static")) {
        if (GetParent(label.hwnd) != GetParent(list)) continue;
        RECT place{};
        GetWindowRect(label.hwnd, &place);
        if (place.top > lowest) {
            lowest = place.top;
            note = label.text;
        }
    }
    return note;
}

DWORD Setup::InstallSilently(const fs::path& folder, const std::wstring& switches)
{
    std::wstring commandLine = L"\"" + SetupProgram().wstring() + L"\" /S";
    if (!switches.empty()) commandLine += L" " + switches;
    // NSIS takes the folder from the rest of the line, blanks and all, unquoted.
    if (!folder.empty()) commandLine += L" /D=" + folder.wstring();
    return RunCommand(commandLine, scratch_, kSetupLimit);
}

}  // namespace setup_e2e
