// The uninstaller's walk over a large installation, under Wine, in two shapes:
//   - files: 20,000 files in 500 directories and 2,000 registry values in 20 keys;
//   - half registry values: 10,000 files in 250 directories and 10,000 registry values
//     in 100 keys;
// each undone by the real window and worker (OK clicked, until the "Done" page), against
// a plain loop that deletes the same items directly, in the same prefix and run; the
// ratio of the two times is judged against kWalkRatio;
//   - the window's responsiveness meanwhile: the longest time a message posted to the
//     UI thread waits before it is handled, judged against kLongestWaitMs.
// The files are empty: freeing a file's data is the file system's work, the same for
// both sides, and where the disk is told of every freed block (a file system mounted
// with discard) it swamps and scatters the times that are compared.
// Rounds of plain loop and walk per shape (two unless built otherwise), the best time
// of each counting (the machine may be busy with other work); each round's own ratio
// is shown too. The plain loop is also timed at the worker's priority. The
// responsiveness is measured in a walk of its own, so that its probe's messages do
// not weigh on the timed ones. Its figures are the FIGURE lines (figure.h).
//
// Run: wine64 tidewipe_bench_walk.exe   (the window is handed the log's path where the
// uninstaller takes its first argument).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "figure.h"
#include "system_removal_actions.h"
#include "tidewipe_main.h"
#include "walk.h"
#include "win/application.h"
#include "win/handle.h"
#include "win/string_list_file.h"
#include "win/text_conversion.h"

namespace {

// An installation of files in directories and registry values in keys.
struct Shape {
    const char* name;
    const char* figure;  // the shape's part of its figures' names
    int directories;
    int filesPerDirectory;
    int keys;
    int valuesPerKey;
};

constexpr Shape kShapes[] = {
    {"files", "files", TIDEWIPE_BENCH_DIRECTORIES, 40, 20, 100},
    {"half registry values", "half_registry", TIDEWIPE_BENCH_DIRECTORIES / 2, 40, TIDEWIPE_BENCH_DIRECTORIES / 5, 100},
};
constexpr double kWalkRatio = 1.10;     // the uninstaller's walk against the plain loop
constexpr double kLongestWaitMs = 100;  // a message posted to the window, until it is handled
constexpr const char* kKeyRoot = "Software\\TidewipeBench";

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string Folder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "tidewipe-bench";
}

std::string Directory(int d)
{
    char name[32];
    (void)std::snprintf(name, sizeof name, "\\d%03d", d);  // always fits
    return Folder() + name;
}

std::string FileOf(int d, int f)
{
    char name[32];
    (void)std::snprintf(name, sizeof name, "\\file%02d.dat", f);  // always fits
    return Directory(d) + name;
}

std::string KeyOf(int k)
{
    return std::string(kKeyRoot) + "\\K" + std::to_string(k);
}

std::string ValueOf(int v)
{
    return "V" + std::to_string(v);
}

std::string LogPath()
{
    return Folder() + "-uninstall.log";
}

void Install(const Shape& shape)
{
    CreateDirectoryA(Folder().c_str(), nullptr);
    for (int d = 0; d < shape.directories; ++d) {
        CreateDirectoryA(Directory(d).c_str(), nullptr);
        for (int f = 0; f < shape.filesPerDirectory; ++f) {
            const win::UniqueFile file(
                CreateFileA(FileOf(d, f).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        }
    }
    for (int k = 0; k < shape.keys; ++k)
        for (int v = 0; v < shape.valuesPerKey; ++v)
            RegSetKeyValueA(HKEY_CURRENT_USER, KeyOf(k).c_str(), ValueOf(v).c_str(), REG_SZ, "x", 2);
}

// The log of the installation above; the walk goes from its last line to its first.
void WriteLog(const Shape& shape)
{
    std::string text;
    for (int d = 0; d < shape.directories; ++d) text += "CreateDir::" + Directory(d) + "\r\n";
    for (int d = 0; d < shape.directories; ++d)
        for (int f = 0; f < shape.filesPerDirectory; ++f) text += "CreateFile::" + FileOf(d, f) + "\r\n";
    for (int k = 0; k < shape.keys; ++k) {
        text += "CreateRegKey::HKEY_CURRENT_USER\\" + KeyOf(k) + "\r\n";
        for (int v = 0; v < shape.valuesPerKey; ++v)
            text += "CreateRegValue::HKEY_CURRENT_USER\\" + KeyOf(k) + "\\" + ValueOf(v) + "\r\n";
    }
    const win::UniqueFile log(CreateFileA(LogPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(log.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The same items, deleted directly in the same order.
double PlainLoop(const Shape& shape)
{
    const auto start = Clock::now();
    for (int k = shape.keys; k-- > 0;) {
        for (int v = shape.valuesPerKey; v-- > 0;)
            RegDeleteKeyValueA(HKEY_CURRENT_USER, KeyOf(k).c_str(), ValueOf(v).c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, KeyOf(k).c_str());
    }
    for (int d = shape.directories; d-- > 0;)
        for (int f = shape.filesPerDirectory; f-- > 0;) DeleteFileA(FileOf(d, f).c_str());
    for (int d = shape.directories; d-- > 0;) RemoveDirectoryA(Directory(d).c_str());
    return Ms(Clock::now() - start);
}

// Posts to the UI thread every 5 ms and keeps the longest wait until it was handled.
class ResponsivenessProbe {
public:
    ResponsivenessProbe()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TidewipeBenchProbe";
        RegisterClassW(&wc);
        window_ =
            CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        poster_ = std::thread([this] { Post(); });
    }
    ~ResponsivenessProbe()
    {
        stop_ = true;
        poster_.join();
        DestroyWindow(window_);
    }
    double LongestWaitMs() const { return static_cast<double>(longest_.load()) / 1000.0; }

private:
    static constexpr UINT kProbe = WM_APP + 50;

    void Post()
    {
        while (!stop_) {
            handled_ = false;
            postedAt_ = Now();
            PostMessageW(window_, kProbe, 0, 0);
            while (!handled_ && !stop_) Sleep(1);
            Sleep(5);
        }
    }
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kProbe) {
            auto* self = reinterpret_cast<ResponsivenessProbe*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            const long long waited = Now() - self->postedAt_.load();
            if (waited > self->longest_.load()) self->longest_ = waited;
            self->handled_ = true;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    std::thread poster_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> handled_{false};
    std::atomic<long long> postedAt_{0};
    std::atomic<long long> longest_{0};
};

// The uninstaller's window, handed the bench's log where the program takes its first argument.
class TBenchForm : public tidewipe::TMainForm {
public:
    TBenchForm() : TMainForm(tidewipe::SystemActions, [] { return win::AnsiToWide(LogPath()); }) {}
};

// One walk by a new window: OK clicked, until its "Done" page. With the probe, the
// longest wait of a posted message comes back in longestWait.
double Walk(win::TApplication& application, const Shape& shape, bool probed, double& longestWait)
{
    Install(shape);
    TBenchForm* form = nullptr;
    application.CreateForm(form);
    tidewipe::MainForm = form;
    if (!form->LogAccepted()) return -1;
    form->Show();
    std::optional<ResponsivenessProbe> probe;
    if (probed) probe.emplace();
    const auto start = Clock::now();
    form->Button2Click();
    while (form->Notebook.PageIndex() != 2 && application.HandleMessage(form->Hwnd())) {
    }
    const double ms = Ms(Clock::now() - start);
    if (probe) longestWait = probe->LongestWaitMs();
    form->Hide();
    return ms;
}

// What the worker does, on this thread at normal priority, without a window: load
// the log and walk it from the last line to the first.
double WalkWithoutWindow(const Shape& shape)
{
    Install(shape);
    const auto start = Clock::now();
    rtl::TStringList lines;
    const rtl::TextEncoding encoding = win::LoadFromFile(lines, win::AnsiToWide(LogPath()));
    tidewipe::SystemRemovalActions actions;
    tidewipe::WalkLog(lines, encoding, actions, {});
    return Ms(Clock::now() - start);
}

// The plain loop on a thread of the worker's priority, one step below normal.
double PlainLoopBelowNormal(const Shape& shape)
{
    double ms = 0;
    std::thread loop([&] {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
        ms = PlainLoop(shape);
    });
    loop.join();
    return ms;
}

int Bench(win::TApplication& application, const Shape& shape)
{
    WriteLog(shape);
    constexpr int kRounds = TIDEWIPE_BENCH_ROUNDS;
    double plain = 1e12, plainLower = 1e12, walk = 1e12, longestWait = 0;
    for (int round = 0; round < kRounds; ++round) {
        Install(shape);
        const double p = PlainLoop(shape);
        Install(shape);
        const double l = PlainLoopBelowNormal(shape);
        const double bare = WalkWithoutWindow(shape);
        double unused = 0;
        const double w = Walk(application, shape, false, unused);
        if (w < 0) {
            std::printf("the log was not accepted\n");
            return 1;
        }
        std::printf("%s, round %d: plain loop %.0f ms, plain loop below normal %.0f ms, the worker's walk without a "
                    "window %.0f ms, uninstaller %.0f ms, ratio %.3f\n",
                    shape.name, round + 1, p, l, bare, w, w / p);
        plain = std::min(plain, p);
        plainLower = std::min(plainLower, l);
        walk = std::min(walk, w);
    }
    const double probedWalk = Walk(application, shape, true, longestWait);

    const int files = shape.directories * shape.filesPerDirectory;
    const int values = shape.keys * shape.valuesPerKey;
    std::printf("%s: %d files in %d directories, %d registry values in %d keys, best of %d: plain loop %.0f ms, "
                "uninstaller %.0f ms, ratio %.3f; against the plain loop at the worker's priority (%.0f ms): %.3f\n",
                shape.name, files, shape.directories, values, shape.keys, kRounds, plain, walk, walk / plain,
                plainLower, walk / plainLower);
    std::printf("%s, with a message posted to the UI thread every 5 ms: uninstaller %.0f ms, longest wait of a "
                "message %.1f ms\n",
                shape.name, probedWalk, longestWait);
    const std::string figure = std::string("walk_") + shape.figure;
    bench::Figure((figure + "_over_plain").c_str(), walk / plain, kWalkRatio);
    bench::Figure((figure + "_over_plain_below_normal").c_str(), walk / plainLower);
    bench::Figure((figure + "_longest_message_wait_ms").c_str(), longestWait, kLongestWaitMs);
    RegDeleteTreeA(HKEY_CURRENT_USER, kKeyRoot);
    RemoveDirectoryA(Folder().c_str());
    DeleteFileA(LogPath().c_str());
    return 0;
}

}  // namespace

int main()
{
    win::TApplication application;
    application.Initialize();
    application.SetTitle(L"Quellmor");
    int status = 0;
    for (const Shape& shape : kShapes) status |= Bench(application, shape);
    return status;
}
