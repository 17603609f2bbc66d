// How long the uninstaller takes to end, under Wine, against a plain program that does
// the same last thing (plain_end.exe):
//   - after the OK of the box that tidewipe shows without a log, until its process has
//     ended ("box");
//   - after a silent run's last removal (the log's first line, a file), until its
//     process has ended ("silent").
// Each is the median of several rounds; its figure is how much later tidewipe ends than
// the plain program, judged against kLateMs (a FIGURE line, figure.h): an end that is late
// by a wait shows at once.
// The programs run with their windows managed (the prefix's X11 Driver value Managed
// set to Y for the run, and put back afterwards), as on a desktop with a window manager:
// there, taking a window off the screen waits for the manager's answer, and an end that
// waits for one more window than the plain program shows as about 2 s. Without a window
// manager (Xvfb) that answer never comes, so each such wait is Wine's whole time-out.
//
// Run: wine64 tidewipe_bench_end.exe   (with a display, in a prefix whose windows are unmanaged)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "figure.h"
#include "registry_setting.h"
#include "win/handle.h"
#include "windows_of.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr double kLateMs = 100;
constexpr auto kLimit = std::chrono::seconds(30);

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// A started program, ended at the latest when this goes.
class Started {
public:
    explicit Started(const std::wstring& commandLine)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring line = commandLine;
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return;
        process_.reset(info.hProcess);
        thread_.reset(info.hThread);
        id_ = info.dwProcessId;
    }
    ~Started()
    {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 1);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    bool Ok() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    HANDLE Process() const { return process_.get(); }

private:
    win::UniqueKernelHandle process_;
    win::UniqueKernelHandle thread_;
    DWORD id_ = 0;
};

// From the OK of the error box to the end of the process; negative when it failed.
double AfterTheBox(const std::wstring& exe)
{
    Started program(L"\"" + exe + L"\"");
    if (!program.Ok()) return -1;
    const auto start = Clock::now();
    HWND button = nullptr;
    while (!button && Clock::now() - start < kLimit) {
        window_driver::WindowQuery query = window_driver::OfProcess(program.Id());
        query.className = L"#32770";
        for (HWND box : window_driver::TopLevelWindows(query))
            for (const window_driver::Control& control : window_driver::VisibleControls(box))
                if (_wcsicmp(control.className.c_str(), L"Button") == 0) button = control.hwnd;
        if (!button) Sleep(5);
    }
    if (!button) return -1;
    Sleep(300);  // the box settled, as a person would read it
    const auto ok = Clock::now();
    PostMessageW(button, BM_CLICK, 0, 0);
    if (WaitForSingleObject(program.Process(), 30000) != WAIT_OBJECT_0) return -1;
    return Ms(Clock::now() - ok);
}

// From the disappearance of the file (the last removal) to the end of the process.
double AfterTheLastRemoval(const std::wstring& commandLine, const fs::path& file)
{
    std::ofstream(file) << "x";
    Started program(commandLine);
    if (!program.Ok()) return -1;
    const auto start = Clock::now();
    while (fs::exists(file)) {
        if (Clock::now() - start > kLimit) return -1;
    }
    const auto removed = Clock::now();
    if (WaitForSingleObject(program.Process(), 30000) != WAIT_OBJECT_0) return -1;
    return Ms(Clock::now() - removed);
}

fs::path Beside(const wchar_t* name)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path() / name;
}

}  // namespace

int main()
{
    const fs::path tidewipe = Beside(L"tidewipe.exe");
    const fs::path plain = Beside(L"plain_end.exe");
    const fs::path folder = fs::temp_directory_path() / "tidewipe_bench_end";
    fs::create_directories(folder);
    const fs::path file = folder / "last.txt";
    const fs::path log = folder / "uninstall.log";
    std::ofstream(log, std::ios::binary) << "CreateFile::" << file.string() << "\r\n";

    std::vector<double> plainBox, tidewipeBox, plainSilent, tidewipeSilent;
    const auto managed = e2e::RegistrySetting::Text(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", L"Y");
    for (int round = 0; round < kRounds; ++round) {
        plainBox.push_back(AfterTheBox(plain.wstring()));
        tidewipeBox.push_back(AfterTheBox(tidewipe.wstring()));
        plainSilent.push_back(AfterTheLastRemoval(L"\"" + plain.wstring() + L"\" \"" + file.wstring() + L"\"", file));
        tidewipeSilent.push_back(
            AfterTheLastRemoval(L"\"" + tidewipe.wstring() + L"\" \"" + log.wstring() + L"\" /S", file));
        std::printf("round %d: box plain %.0f ms, tidewipe %.0f ms; silent plain %.0f ms, tidewipe %.0f ms\n",
                    round + 1, plainBox.back(), tidewipeBox.back(), plainSilent.back(), tidewipeSilent.back());
    }
    fs::remove_all(folder);
    const auto failed = [](const std::vector<double>& values) {
        return std::any_of(values.begin(), values.end(), [](double v) { return v < 0; });
    };
    if (failed(plainBox) || failed(tidewipeBox) || failed(plainSilent) || failed(tidewipeSilent)) {
        std::printf("a round failed\n");
        bench::Unmeasured("end_after_box_later_than_plain_ms", kLateMs);
        bench::Unmeasured("end_after_silent_later_than_plain_ms", kLateMs);
        return 1;
    }
    std::printf("box: plain %.0f ms, tidewipe %.0f ms (median of %d)\n", Median(plainBox), Median(tidewipeBox),
                kRounds);
    std::printf("silent: plain %.0f ms, tidewipe %.0f ms (median of %d)\n", Median(plainSilent), Median(tidewipeSilent),
                kRounds);
    bench::Figure("end_after_box_later_than_plain_ms", Median(tidewipeBox) - Median(plainBox), kLateMs);
    bench::Figure("end_after_silent_later_than_plain_ms", Median(tidewipeSilent) - Median(plainSilent), kLateMs);
    return 0;
}
