#include "driver.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "win/handle.h"
#include "win/system_error.h"
#include "win/text_conversion.h"
#include "windows_of.h"

namespace e2e {

namespace {

// A system error code and the system's text for it, in UTF-8 as the test log is read.
std::string ErrorText(DWORD error)
{
    return "error " + std::to_string(error) + ", " + win::WideToUtf8(win::SystemErrorText(error));
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

void WriteTable(const std::filesystem::path& file, const std::vector<std::wstring>& lines)
{
    std::ofstream out(file, std::ios::binary);
    for (const auto& line : lines) out << win::WideToAnsi(line) << "\r\n";
}

void WriteMarkedTable(const std::filesystem::path& file, const std::vector<std::wstring>& lines)
{
    std::ofstream out(file, std::ios::binary);
    out << rtl::kUtf8ByteOrderMark;
    for (const auto& line : lines) out << win::WideToUtf8(line) << "\r\n";
}

SYSTEMTIME DayFromToday(int daysFromToday)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME file;
    SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
    ticks.QuadPart += static_cast<ULONGLONG>(static_cast<LONGLONG>(daysFromToday) * 24LL * 3600LL * 10000000LL);
    file = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME day;
    FileTimeToSystemTime(&file, &day);
    return day;
}

std::wstring ShortDate(int daysFromToday)
{
    const SYSTEMTIME day = DayFromToday(daysFromToday);
    wchar_t text[64];
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, 64);
    return text;
}

Program::Program(const std::filesystem::path& exe, const std::filesystem::path& workingDirectory,
                 const std::wstring& arguments)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workingDirectory.c_str(),
                        &startup, &info)) {
        const DWORD error = GetLastError();
        throw std::runtime_error("cannot start " + exe.string() + ": " + ErrorText(error));
    }
    id_ = info.dwProcessId;
    process_.reset(info.hProcess);
    thread_.reset(info.hThread);
}

Program::~Program()
{
    if (Running()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool Program::Running() const
{
    return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

DWORD Program::WaitForExit(std::chrono::milliseconds limit)
{
    WaitForSingleObject(process_.get(), static_cast<DWORD>(limit.count()));
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::string Program::Describe() const
{
    std::ostringstream out;
    DWORD code = STILL_ACTIVE;
    if (Running())
        out << "the program still runs";
    else if (GetExitCodeProcess(process_.get(), &code))
        out << "the program has ended with code 0x" << std::hex << code << std::dec;
    const auto windows = WindowsOf(Id(), nullptr, nullptr, false);
    out << "; its top-level windows: " << windows.size();
    for (HWND window : windows) {
        // GetWindowTextW reads another process's title without sending it a message,
        // so a program that hangs cannot hang this report too.
        wchar_t className[128] = L"", title[128] = L"";
        GetClassNameW(window, className, 128);
        GetWindowTextW(window, title, 128);
        const RECT r = WindowRect(window);
        out << "\n  " << win::WideToUtf8(className) << " \"" << win::WideToUtf8(title) << "\" "
            << (IsWindowVisible(window) ? "visible" : "hidden") << " at " << r.left << "," << r.top << " "
            << r.right - r.left << "x" << r.bottom - r.top;
    }
    return out.str();
}

namespace {

INPUT MouseInput(DWORD flags, int x = 0, int y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        input.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    return input;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className, const wchar_t* title, bool visibleOnly)
{
    window_driver::WindowQuery query = window_driver::OfProcess(processId);
    query.visibleOnly = visibleOnly;
    if (className) query.className = className;
    if (title) query.caption = title;
    return window_driver::TopLevelWindows(query);
}

HWND WaitForWindow(DWORD processId, const wchar_t* className, const wchar_t* title, std::chrono::milliseconds limit)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            const auto windows = WindowsOf(processId, className, title);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        limit);
    return found;
}

std::wstring TextOf(HWND window)
{
    return window_driver::TextOf(window);
}

std::vector<HWND> TrayIcons()
{
    window_driver::WindowQuery query;
    query.caption = L"Wine System Tray";
    query.visibleOnly = false;  // hidden while it holds no icon
    std::vector<HWND> icons;
    for (HWND tray : window_driver::TopLevelWindows(query))
        for (const window_driver::Control& icon : window_driver::VisibleControls(tray)) icons.push_back(icon.hwnd);
    return icons;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::wstring MessageBoxText(HWND box)
{
    std::wstring found;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64];
        GetClassNameW(child, className, 64);
        if (_wcsicmp(className, L"Static") != 0) continue;
        const std::wstring text = TextOf(child);
        if (text.size() > found.size()) found = text;
    }
    return found;
}

namespace {
// Where the last move put the pointer. Wine may still be handling an older pointer motion
// of the X server when a button event without a place arrives, and would then press at
// the old place; so every button event carries the place of the last move.
POINT lastMousePlace{};
}  // namespace

void MoveMouse(int x, int y)
{
    lastMousePlace = {x, y};
    INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
    SendInput(1, &input, sizeof input);
    std::this_thread::sleep_for(30ms);
}

void MouseButton(DWORD flag)
{
    INPUT input = MouseInput(flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, lastMousePlace.x, lastMousePlace.y);
    SendInput(1, &input, sizeof input);
    std::this_thread::sleep_for(30ms);
}

void Key(WORD virtualKey, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    std::this_thread::sleep_for(30ms);
}

void Press(WORD virtualKey)
{
    Key(virtualKey, true);
    Key(virtualKey, false);
    std::this_thread::sleep_for(60ms);
}

void Drag(POINT from, POINT to, DWORD downFlag, DWORD upFlag)
{
    MoveMouse(from.x, from.y);
    MouseButton(downFlag);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        MoveMouse(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
    std::this_thread::sleep_for(100ms);
    MouseButton(upFlag);
    std::this_thread::sleep_for(100ms);
}

bool IsAbove(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

TemporaryRegistryString::TemporaryRegistryString(HKEY root, const wchar_t* key, const wchar_t* value,
                                                 const wchar_t* text)
    : value_(value)
{
    if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key_.put(), nullptr) != ERROR_SUCCESS)
        return;
    wchar_t previous[256];
    DWORD size = sizeof previous;
    DWORD type = 0;
    had_ = RegQueryValueExW(key_.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(previous), &size) ==
               ERROR_SUCCESS &&
           type == REG_SZ;
    if (had_) previous_.assign(previous, size / sizeof(wchar_t));
    set_ = Write(text, wcslen(text) + 1) == ERROR_SUCCESS;
}

TemporaryRegistryString::~TemporaryRegistryString()
{
    if (!key_) return;
    if (had_)
        Write(previous_.data(), previous_.size());
    else
        RegDeleteValueW(key_.get(), value_.c_str());
}

LSTATUS TemporaryRegistryString::Write(const wchar_t* text, size_t characters)
{
    return RegSetValueExW(key_.get(), value_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(characters * sizeof(wchar_t)));
}

namespace {

// Without a window manager, Wine waits two seconds for one whenever a window it leaves
// to the manager is hidden, and takes window positions back from X late. The programs
// that the tests start therefore run with Wine handling their windows itself; the
// setting is the prefix's and goes back to what it was at the end.
class UnmanagedWindows : public ::testing::Environment {
public:
    void SetUp() override { managed_.emplace(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", L"N"); }
    void TearDown() override { managed_.reset(); }

private:
    std::optional<TemporaryRegistryString> managed_;
};

[[maybe_unused]] const auto* const kUnmanaged = ::testing::AddGlobalTestEnvironment(new UnmanagedWindows);

}  // namespace

}  // namespace e2e
