// dayglass's figures: time from process start to the first painted widget against a
// minimal program that paints the same JPEG in a 300 x 300 window (both under the same
// Wine, alternating, median of several runs), the peak memory of both, and the daily
// refresh over a 100,000-line schedule whose last line is today. Its figures are the
// FIGURE lines (figure.h): a ratio that has no run to stand on is not measured.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "About.h"
#include "Unit1.h"
#include "figure.h"
#include "registry_setting.h"
#include "win/application.h"
#include "win/date_time.h"
#include "win/handle.h"
#include "win/text_conversion.h"
#include "windows_of.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;
constexpr int kScheduleLines = 100000;
constexpr double kFirstPaintRatio = 1.15;  // start to first paint against the minimal window
constexpr double kWorkingSetRatio = 1.25;  // peak working set against the minimal window

fs::path WindowsPath(const char* unixPath)
{
    std::wstring path = L"Z:" + win::AnsiToWide(unixPath);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

void WriteTables(const fs::path& dir, int scheduleLines)
{
    rtl::LocalDateTime today = win::LocalNow();
    std::ofstream schedule(dir / "new2010.tbl", std::ios::binary);
    // Earlier days first, so that today's line is the last one read.
    SYSTEMTIME st{
        static_cast<WORD>(today.year), static_cast<WORD>(today.month), 0, static_cast<WORD>(today.day), 0, 0, 0, 0};
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    const ULONGLONG day = 24ULL * 3600ULL * 10000000ULL;
    for (int i = scheduleLines - 1; i >= 0; --i) {
        ULARGE_INTEGER d = t;
        d.QuadPart -= static_cast<ULONGLONG>(i) * day;
        FILETIME f{d.LowPart, d.HighPart};
        SYSTEMTIME s;
        FileTimeToSystemTime(&f, &s);
        schedule << win::WideToAnsi(win::FormatShortDate({s.wYear, s.wMonth, s.wDay, 0, 0, 0, 0})) << " 6:10 17:02\r\n";
    }
    std::ofstream(dir / "reagion.tbl", std::ios::binary) << "Regions\r\nBishkek\r\n0\r\nOsh\r\n-14\r\n";
    std::ofstream(dir / "diff.tbl", std::ios::binary) << "0\r\nBishkek\r\n";
}

struct StartFigures {
    double toPaintMs = -1;
    SIZE_T peakBytes = 0;
};

// The widget's window: the process's visible top-level window 300 pixels wide.
HWND WidgetWindow(DWORD process)
{
    for (HWND window : window_driver::TopLevelWindows(window_driver::OfProcess(process))) {
        RECT r;
        GetWindowRect(window, &r);
        if (r.right - r.left == 300) return window;
    }
    return nullptr;
}

// The picture is painted when the sky shows at the window's middle: a blue-violet,
// neither the unpainted black nor the button face.
bool Painted(HDC screen, HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    const COLORREF c = GetPixel(screen, r.left + 150, r.top + 60);
    return c != CLR_INVALID && GetBValue(c) > 40 && GetBValue(c) > GetGValue(c) + 10;
}

StartFigures StartOnce(const fs::path& exe, const fs::path& dir)
{
    StartFigures figures;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    const win::WindowDC screen(nullptr);
    const auto start = Clock::now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                        &info))
        return figures;
    const win::UniqueKernelHandle process(info.hProcess);
    const win::UniqueKernelHandle thread(info.hThread);
    while (Clock::now() - start < std::chrono::seconds(20)) {
        const HWND window = WidgetWindow(info.dwProcessId);
        if (window && Painted(screen.get(), window)) {
            figures.toPaintMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // settled: ticks, menu, About box created
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory)) figures.peakBytes = memory.PeakWorkingSetSize;
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return figures;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double RefreshMs(const fs::path& dir, int runs)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    win::TApplication app;
    app.Initialize();
    app.SetHaltHandler([](int) { throw std::runtime_error("today is not in the schedule"); });
    auto form = std::make_unique<widget::TForm1>();
    widget::Form1 = form.get();
    form->setArrays();
    form->getProgramTime();  // warm: the file is in the cache from here on
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) form->getProgramTime();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
    form.reset();
    widget::Form1 = nullptr;
    fs::current_path(previous);
    return ms;
}

}  // namespace

// The widget measured is the build's, or the program named by the first argument (a
// Windows path): scripts/bench names the stripped one that the setup ships.
int main(int argc, char** argv)
{
    // Without a window manager Wine holds back the first showing of every window it leaves
    // to one (the widget, a tool window, is spared); both programs run with Wine handling
    // their windows itself, as under the tests.
    const auto unmanaged =
        e2e::RegistrySetting::Text(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", L"N");
    const fs::path dir = fs::temp_directory_path() / "dayglass-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);

    WriteTables(dir, 40);
    const fs::path dayglass = argc > 1 ? fs::path(argv[1]) : WindowsPath(DAYGLASS_EXE);
    const fs::path minimal = WindowsPath(MINIMAL_EXE);
    std::vector<double> widgetMs, minimalMs;
    SIZE_T widgetPeak = 0, minimalPeak = 0;
    StartOnce(dayglass, dir);  // the first start of each loads the system's libraries into the cache
    StartOnce(minimal, dir);
    for (int run = 0; run < kRuns; ++run) {
        const StartFigures w = StartOnce(dayglass, dir);
        const StartFigures m = StartOnce(minimal, dir);
        if (w.toPaintMs >= 0) widgetMs.push_back(w.toPaintMs);
        if (m.toPaintMs >= 0) minimalMs.push_back(m.toPaintMs);
        widgetPeak = std::max(widgetPeak, w.peakBytes);
        minimalPeak = std::max(minimalPeak, m.peakBytes);
    }
    const double widgetMedian = Median(widgetMs);
    const double minimalMedian = Median(minimalMs);
    std::printf("start to first paint, median of %d: dayglass %.0f ms (%zu painted), minimal %.0f ms (%zu painted)\n",
                kRuns, widgetMedian, widgetMs.size(), minimalMedian, minimalMs.size());
    std::printf("peak working set: dayglass %.1f MiB, minimal %.1f MiB\n", static_cast<double>(widgetPeak) / 1048576.0,
                static_cast<double>(minimalPeak) / 1048576.0);

    WriteTables(dir, kScheduleLines);
    const double refresh = RefreshMs(dir, 10);
    std::printf("daily refresh over %d schedule lines (today last): %.1f ms\n", kScheduleLines, refresh);

    if (!widgetMs.empty() && !minimalMs.empty() && minimalMedian > 0)
        bench::Figure("widget_first_paint_over_minimal", widgetMedian / minimalMedian, kFirstPaintRatio);
    else
        bench::Unmeasured("widget_first_paint_over_minimal", kFirstPaintRatio);
    if (minimalPeak > 0)
        bench::Figure("widget_peak_working_set_over_minimal",
                      static_cast<double>(widgetPeak) / static_cast<double>(minimalPeak), kWorkingSetRatio);
    else
        bench::Unmeasured("widget_peak_working_set_over_minimal", kWorkingSetRatio);
    bench::Figure("widget_daily_refresh_ms", refresh);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
