#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/handle.h"

namespace {

constexpr wchar_t kCaption[] = L"Window driver test";
constexpr int kShownButton = 101;
constexpr int kHiddenButton = 102;

struct DriverRun {
    DWORD exitCode;
    std::string output;
};

// A dialog-like window: a label and a button on the page that shows, and a label and
// a button of the same text on a page that does not; it counts the clicks by button.
class TestWindow {
public:
    TestWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"WindowDriverTest";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, kCaption, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 50, 300,
                                120, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The hidden ones first: they come first when the controls are listed.
        Child(L"STATIC", L"Hidden page", 0, 0, 30);
        Child(L"BUTTON", L"&Close", BS_PUSHBUTTON, kHiddenButton, 50);
        Child(L"STATIC", L"Shown page", WS_VISIBLE, 0, 10);
        Child(L"BUTTON", L"&Close", WS_VISIBLE | BS_PUSHBUTTON, kShownButton, 50);
    }
    ~TestWindow() { DestroyWindow(hwnd_); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Hwnd() const noexcept { return hwnd_; }
    const std::vector<int>& Clicks() const noexcept { return clicks_; }

private:
    void Child(const wchar_t* className, const wchar_t* text, DWORD style, int id, int top)
    {
        CreateWindowExW(0, className, text, WS_CHILD | style, 10, top, 120, 18, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && self) {
            self->clicks_.push_back(LOWORD(wParam));
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
    std::vector<int> clicks_;
};

// Pumps this thread's messages until nothing has arrived for a moment, so that a
// posted click is handled.
void Settle()
{
    for (int idle = 0; idle < 5;) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
            idle = 0;
        } else {
            Sleep(20);
            ++idle;
        }
    }
}

// Runs window_driver.exe from this program's folder, serving this thread's windows
// meanwhile (the driver asks them for their texts).
DriverRun Driver(const std::wstring& arguments)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe(self);
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"window_driver.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::UniqueKernelHandle readEnd;
    win::UniqueKernelHandle writeEnd;
    CreatePipe(readEnd.put(), writeEnd.put(), &inherit, 0);
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    DriverRun run{static_cast<DWORD>(-1), {}};
    const BOOL started =
        CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
    writeEnd.reset();  // the driver holds its own: the pipe ends when the driver does
    if (!started) return run;
    const win::UniqueKernelHandle thread(info.hThread);
    const win::UniqueKernelHandle process(info.hProcess);
    const HANDLE ends[] = {process.get()};
    while (MsgWaitForMultipleObjects(1, ends, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    GetExitCodeProcess(process.get(), &run.exitCode);
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
    return run;
}

TEST(WindowDriver, PressesTheVisibleButtonOfThatText)
{
    const TestWindow window;
    for (const wchar_t* text : {L"&Close", L"Close"}) {
        EXPECT_EQ(Driver(L"press \"Window driver test\" \"" + std::wstring(text) + L"\" 5").exitCode, 0u) << text;
        Settle();
    }
    EXPECT_EQ(window.Clicks(), (std::vector<int>{kShownButton, kShownButton}));
}

TEST(WindowDriver, WaitsOnlyForWhatShows)
{
    const TestWindow window;
    const struct {
        const wchar_t* arguments;
        DWORD exitCode;
    } cases[] = {
        {L"wait \"Window driver test\" \"Shown page\" 5", 0},
        {L"wait \"Window driver test\" \"Hidden page\" 0.3", 1},
        {L"wait \"Another window\" \"Shown page\" 0.3", 1},
        {L"press \"Window driver test\" \"Shown page\" 0.3", 1},  // a label is no button
        {L"press \"Window driver test\" \"&Open\" 0.3", 1},
        {L"wait \"Window driver test\"", 2},
        {L"wait \"Window driver test\" \"Shown page\" soon", 2},
        {L"click \"Window driver test\" \"&Close\"", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Driver(c.arguments).exitCode, c.exitCode) << c.arguments;
    Settle();
    EXPECT_TRUE(window.Clicks().empty());
}

TEST(WindowDriver, PrintsThePlaceAndTheTextsOfTheWindowThatShows)
{
    const TestWindow window;
    // A window of the same caption without controls, shown but of no size, as some
    // frameworks keep their application window; it is above the test window.
    const HWND empty = CreateWindowExW(0, L"STATIC", kCaption, WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    RECT rect{};
    GetWindowRect(window.Hwnd(), &rect);
    const DriverRun place = Driver(L"rect \"Window driver test\"");
    EXPECT_EQ(place.exitCode, 0u);
    EXPECT_EQ(place.output, std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                                std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top) +
                                "\r\n");
    const DriverRun texts = Driver(L"texts \"Window driver test\"");
    EXPECT_EQ(texts.exitCode, 0u);
    EXPECT_EQ(texts.output, "Shown page\r\n&Close\r\n");
    DestroyWindow(empty);
}

}  // namespace
