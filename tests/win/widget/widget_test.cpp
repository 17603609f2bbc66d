/*
 * Runs the widget's forms inside the test process. A test writes its tables into the scratch
 * folder, then calls Start; TearDown calls Stop before it clears the hooks and drops the folder.
 */
#include "widget_test.h"

#include <fstream>

#include "About.h"
#include "Unit1.h"
#include "clock.h"
#include "files.h"
#include "win/text_conversion.h"
#include "win/tray_icon.h"

namespace testing_support {

void WidgetTest::SetUp()
{
    folder_.emplace();
    // Reads now_ at each call, so a test can move the time after Start.
    widget::SetClock([this] { return now_; });
}

void WidgetTest::TearDown()
{
    Stop();
    widget::SetClock({});
    widget::SetFileApi(nullptr);
    win::SetShellNotifyIcon({});
    folder_.reset();
}

void WidgetTest::Start()
{
    app_ = std::make_unique<win::TApplication>();
    if (title_) app_->SetTitle(*title_);
    app_->SetErrorBoxHandler([this](const std::wstring& caption, const std::wstring& text) {
        boxes_.push_back({caption, text});
        // The box is recorded first, so one raised from within duringFirstBox_ makes the size 2
        // and does not run it again. Stop keeps boxes_, so a later Start counts on.
        if (boxes_.size() == 1 && duringFirstBox_) duringFirstBox_();
    });
    app_->SetHaltHandler([](int code) { throw HaltCalled(code); });
    app_->Initialize();
    app_->CreateForm(widget::Form1);
    app_->CreateForm(widget::AboutBox);
}

void WidgetTest::Stop()
{
    app_.reset();
    widget::Form1 = nullptr;
    widget::AboutBox = nullptr;
}

void WidgetTest::WriteTable(const char* name, const std::vector<std::wstring>& lines)
{
    // Binary, or Windows text mode would turn "\r\n" into "\r\r\n".
    std::ofstream out(name, std::ios::binary);
    for (const auto& line : lines) out << win::WideToAnsi(line) << "\r\n";
}

void WidgetTest::WriteMarkedTable(const char* name, const std::vector<std::wstring>& lines)
{
    std::ofstream out(name, std::ios::binary);
    out << rtl::kUtf8ByteOrderMark;
    for (const auto& line : lines) out << win::WideToUtf8(line) << "\r\n";
}

}  // namespace testing_support
