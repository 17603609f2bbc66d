// The widget's and the uninstaller's windows at 96 and 144 dots per inch, once with the
// per-monitor functions of Windows 10 and once with the system's density alone, as on
// Windows 7 and 8, which lack them. Wine reads the density once per process, so each
// case starts this program again with the density set in the prefix's registry; the
// started process creates both windows as the programs do, in both ways, and writes
// what it measured into a report that the test then judges.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Unit1.h"
#include "clock.h"
#include "registry_setting.h"
#include "tidewipe_main.h"
#include "win/application.h"
#include "win/date_time.h"
#include "win/dpi.h"
#include "win/handle.h"
#include "win/text_conversion.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLayoutSwitch = "--layout";
constexpr const char* kPerMonitor = "per-monitor";
constexpr const char* kSystemDpiOnly = "system-dpi-only";  // as on Windows 7 and 8

// ---- in the started process ---------------------------------------------------

struct Halted {};

void WriteTable(const fs::path& path, const std::vector<std::wstring>& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : lines) out << win::WideToAnsi(line) << "\r\n";
}

// The figures of one way of laying out, each line "way.name=value".
class Figures {
public:
    Figures(std::ostream& out, std::string way) : out_(out), way_(std::move(way)) {}

    template <class T>
    void Write(const std::string& name, const T& value)
    {
        out_ << way_ << "." << name << "=" << value << "\n";
    }
    void Write(const std::string& name, const RECT& rect)
    {
        Write(name + ".left", rect.left);
        Write(name + ".top", rect.top);
        Write(name + ".width", rect.right - rect.left);
        Write(name + ".height", rect.bottom - rect.top);
    }

private:
    std::ostream& out_;
    std::string way_;
};

RECT ClientRect(HWND hwnd)
{
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

RECT WindowRect(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// A child window's rectangle in its parent's client area.
RECT PlaceInParent(HWND child)
{
    RECT rect = WindowRect(child);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LONG FontHeight(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

// dayglass's main window, started as the program starts it, on a day its tables list.
void LayOutWidget(Figures& report)
{
    const rtl::LocalDateTime day{2026, 12, 20, 12, 0, 0, 0};
    WriteTable("new2010.tbl", {L"Расписание", win::FormatShortDate(day) + L" 6:05 17:02"});
    WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0"});
    WriteTable("diff.tbl", {L"0", L"Бишкек"});
    widget::SetClock([day] { return day; });

    std::wstring errors;
    {
        win::TApplication application;
        application.SetErrorBoxHandler([&](const std::wstring&, const std::wstring& text) { errors += text; });
        application.SetHaltHandler([](int) { throw Halted{}; });
        application.Initialize();
        application.CreateForm(widget::Form1);
        widget::Form1->FormActivate();  // the first activation places it at the top right

        const HWND form = widget::Form1->Hwnd();
        report.Write("widget.dpi", widget::Form1->Dpi());
        report.Write("screen.width", GetSystemMetrics(SM_CXSCREEN));
        report.Write("widget.client", ClientRect(form));
        report.Write("widget.window", WindowRect(form));
        report.Write("widget.label1", widget::Form1->Label1.PlacedRect());
        report.Write("widget.label7", widget::Form1->Label7.PlacedRect());
        report.Write("widget.label8", widget::Form1->Label8.PlacedRect());
    }
    widget::Form1 = nullptr;
    widget::SetClock({});
    report.Write("widget.errors", win::WideToAnsi(errors));
}

// tidewipe's window on its first page, started on a log as the program starts it.
void LayOutUninstaller(Figures& report)
{
    win::TApplication application;
    application.Initialize();
    application.SetTitle(L"Quellmor");
    tidewipe::TMainForm* form = nullptr;
    application.CreateForm(form);
    tidewipe::MainForm = form;
    report.Write("tidewipe.accepted", form->LogAccepted());
    form->Show();

    report.Write("tidewipe.dpi", form->Dpi());
    report.Write("tidewipe.client", ClientRect(form->Hwnd()));
    report.Write("tidewipe.window", WindowRect(form->Hwnd()));
    report.Write("tidewipe.ok", PlaceInParent(form->Button2.ControlHwnd()));
    const win::Bounds ok = form->Button2.DesignBounds();
    report.Write("tidewipe.ok.design", RECT{ok.left, ok.top, ok.left + ok.width, ok.top + ok.height});
    report.Write("tidewipe.ok.font", FontHeight(form->Button2.ControlHwnd()));
    tidewipe::MainForm = nullptr;
}

int LayOut(const std::string& reportPath)
{
    std::ofstream out(reportPath, std::ios::binary);
    for (const char* way : {kPerMonitor, kSystemDpiOnly}) {
        win::UseSystemDpiOnly(std::string(way) == kSystemDpiOnly);
        Figures report(out, way);
        try {
            LayOutWidget(report);
            LayOutUninstaller(report);
        } catch (const Halted&) {
            report.Write("halted", 1);
        }
        report.Write("done", 1);
    }
    return 0;
}

// ---- the tests ----------------------------------------------------------------

using Report = std::map<std::string, std::string>;

// Starts this program at the density, in a scratch folder that also holds an empty log
// for the uninstaller, and reads its report.
Report RunLayout(int dpi)
{
    const fs::path folder = fs::temp_directory_path() / ("dayglass-dpi-" + std::to_string(dpi));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string log = (folder / "uninstall.log").string();
    std::ofstream(log, std::ios::binary).put('\n');
    const std::string reportPath = (folder / "report.txt").string();

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine =
        "\"" + std::string(self) + "\" \"" + log + "\" " + kLayoutSwitch + " \"" + reportPath + "\"";
    {
        // The system's density as the prefix's registry holds it (Wine reads it when a
        // process starts).
        const auto setting = e2e::RegistrySetting::Number(HKEY_CURRENT_CONFIG, L"Software\\Fonts", L"LogPixels",
                                                          static_cast<DWORD>(dpi));
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.string().c_str(),
                           &startup, &info)) {
            const win::UniqueKernelHandle thread(info.hThread);
            const win::UniqueKernelHandle process(info.hProcess);
            if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) TerminateProcess(process.get(), 1);
        }
    }
    Report report;
    std::ifstream in(reportPath, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find('=');
        if (at != std::string::npos) report[line.substr(0, at)] = line.substr(at + 1);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return report;
}

long Figure(const Report& report, const std::string& name)
{
    const auto found = report.find(name);
    return found == report.end() ? -1 : std::stol(found->second);
}

class WindowsAtDensity : public ::testing::TestWithParam<int> {
protected:
    int Scale(int designPixels) const { return win::ScaleForDpi(designPixels, GetParam()); }
};

TEST_P(WindowsAtDensity, AreLaidOutAtTheSystemsDensityWithOrWithoutThePerMonitorFunctions)
{
    const Report all = RunLayout(GetParam());
    for (const std::string way : {kPerMonitor, kSystemDpiOnly}) {
        SCOPED_TRACE(way);
        const auto figure = [&](const std::string& name) {
            std::string key = way;
            key += ".";
            key += name;
            return Figure(all, key);
        };
        ASSERT_EQ(figure("done"), 1) << "the started process did not finish";
        ASSERT_EQ(all.count(way + ".halted"), 0u);

        // The widget: a borderless 300 x 300 picture at the screen's top right, its texts
        // in their places and their letters as tall as the density makes them.
        EXPECT_EQ(all.at(way + ".widget.errors"), "");
        EXPECT_EQ(figure("widget.dpi"), GetParam());
        EXPECT_EQ(figure("widget.client.width"), Scale(300));
        EXPECT_EQ(figure("widget.client.height"), Scale(300));
        EXPECT_EQ(figure("widget.window.width"), Scale(300));
        EXPECT_EQ(figure("widget.window.height"), Scale(300));
        EXPECT_EQ(figure("widget.window.left"), figure("screen.width") - Scale(300));
        EXPECT_EQ(figure("widget.label1.left"), Scale(133));
        EXPECT_EQ(figure("widget.label1.top"), Scale(199));
        EXPECT_GE(figure("widget.label1.height"), Scale(36));  // the day number's 36-pixel letters
        EXPECT_LE(figure("widget.label1.height"), Scale(48));
        EXPECT_EQ(figure("widget.label7.left"), Scale(189));
        EXPECT_EQ(figure("widget.label7.top"), Scale(248));
        EXPECT_EQ(figure("widget.label8.left") + figure("widget.label8.width"), Scale(252 + 40));  // right-aligned

        // The uninstaller: its 303 x 107 client area inside a dialog frame, the OK button
        // in its place, in the window's font at the density.
        EXPECT_EQ(figure("tidewipe.accepted"), 1);
        EXPECT_EQ(figure("tidewipe.dpi"), GetParam());
        EXPECT_EQ(figure("tidewipe.client.width"), Scale(303));
        EXPECT_EQ(figure("tidewipe.client.height"), Scale(107));
        EXPECT_GT(figure("tidewipe.window.width"), Scale(303));
        EXPECT_GT(figure("tidewipe.window.height"), Scale(107));
        const auto left = static_cast<int>(figure("tidewipe.ok.design.left"));
        const auto top = static_cast<int>(figure("tidewipe.ok.design.top"));
        EXPECT_EQ(figure("tidewipe.ok.left"), Scale(left));
        EXPECT_EQ(figure("tidewipe.ok.top"), Scale(top));
        EXPECT_EQ(figure("tidewipe.ok.width"),
                  Scale(left + static_cast<int>(figure("tidewipe.ok.design.width"))) - Scale(left));
        EXPECT_EQ(figure("tidewipe.ok.height"),
                  Scale(top + static_cast<int>(figure("tidewipe.ok.design.height"))) - Scale(top));
        EXPECT_EQ(figure("tidewipe.ok.font"), -Scale(11));
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WindowsAtDensity, ::testing::Values(96, 144));

}  // namespace

int main(int argc, char** argv)
{
    // Started by a test above: the log first, as for the uninstaller, then the report.
    if (argc >= 4 && std::string(argv[2]) == kLayoutSwitch) return LayOut(argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
