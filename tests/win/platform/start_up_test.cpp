// What a program shows first: its main form is painted before Show returns, and a tray
// icon made visible while the program starts joins the notification area only after
// that first picture, or before an error box that comes sooner. The notification area
// and the error box are recording stand-ins.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "win/application.h"
#include "win/button.h"
#include "win/control.h"
#include "win/form.h"
#include "win/tray_icon.h"

namespace {

using Events = std::vector<std::string>;

// What the program shows and tells the shell, in order; the forms below write here
// (the application creates forms without arguments).
Events* events = nullptr;

// A picture that notes each time it is painted.
class PaintNote : public win::TGraphicControl {
public:
    explicit PaintNote(win::TForm& parent) : TGraphicControl(parent, {0, 0, 20, 20}) {}
    void Paint(HDC, const RECT&) override { events->push_back("paint"); }
};

// A main window made as the widget's is: a picture, and an icon its design makes visible.
class MainForm : public win::TForm {
public:
    explicit MainForm(bool visible = true)
        : TForm({.clientWidth = 40, .clientHeight = 40, .visible = visible}), picture(*this)
    {
    }
    PaintNote picture;
    win::TTrayIcon icon{{.visible = true}};
};

// Its creation handler fails, as the widget's does when a table is missing.
class FailingForm : public MainForm {
public:
    FailingForm()
    {
        OnCreate = [] { throw std::runtime_error("a table is missing"); };
    }
};

// Its creation handler takes the icon away again.
class IconlessForm : public MainForm {
public:
    IconlessForm()
    {
        OnCreate = [this] { icon.SetVisible(false); };
    }
};

// Not shown by its design.
class HiddenForm : public MainForm {
public:
    HiddenForm() : MainForm(false) {}
};

// A control whose window cannot be made, as when the system is out of window handles.
class UnmadeControl final : public win::TWinControl {
public:
    explicit UnmadeControl(win::TForm& parent) : TWinControl(parent) { Register(this); }
    HWND ControlHwnd() const noexcept override { return nullptr; }
    void CreateControl(HWND, int) override { throw std::runtime_error("Error creating window"); }
    void ApplyDpi(int) override {}
};

// A main form whose window cannot be made when it is first shown.
class UnmadeWindowForm : public MainForm {
public:
    UnmadeControl control{*this};
};

// A main form with a dialog frame, as the uninstaller's, whose window cannot be made
// when it is first shown.
class UnmadeDialogForm : public win::TForm {
public:
    UnmadeDialogForm() : TForm({.border = win::FormBorder::Dialog, .visible = true}) {}
    UnmadeControl control{*this};
};

// A main form with a dialog frame and two buttons, the first one focused as it shows.
class DialogForm : public win::TForm {
public:
    DialogForm() : TForm({.clientWidth = 200, .clientHeight = 40, .border = win::FormBorder::Dialog, .visible = true})
    {
    }
    win::TButton first{*this, {8, 8, 75, 22}, L"&First", nullptr, [] { events->push_back("first"); }};
    win::TButton second{*this, {96, 8, 75, 22}, L"&Second", nullptr, [] { events->push_back("second"); }};
};

// A form that cannot be built at all, as the About box when its picture cannot be had.
class UnbuiltForm : public win::TForm {
public:
    UnbuiltForm() : TForm({}) { throw std::runtime_error("Error creating form"); }
};

struct Halted {};

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events = &events_;
        win::SetShellNotifyIcon([](DWORD message, NOTIFYICONDATAW&) {
            events->push_back(message == NIM_ADD ? "add" : message == NIM_DELETE ? "delete" : "modify");
            return TRUE;
        });
        app_.emplace();
        app_->SetErrorBoxHandler([](const std::wstring&, const std::wstring&) { events->push_back("box"); });
        app_->SetHaltHandler([](int) { throw Halted{}; });
        app_->Initialize();
    }
    void TearDown() override
    {
        app_.reset();
        win::SetShellNotifyIcon({});
        events = nullptr;
    }

    Events events_;
    std::optional<win::TApplication> app_;
};

TEST_F(StartUpTest, TheMainFormIsPaintedBeforeTheIconJoinsTheArea)
{
    MainForm* form = nullptr;
    app_->CreateForm(form);
    EXPECT_EQ(events_, (Events{"paint", "add"}));
    EXPECT_TRUE(form->icon.Visible());

    // Once the program has started, an icon joins at once.
    form->icon.SetVisible(false);
    events_.clear();
    form->icon.SetVisible(true);
    EXPECT_EQ(events_, (Events{"add"}));
}

// The icon's menu works while the box is open: it joins before the box shows.
TEST_F(StartUpTest, AnErrorBoxBeforeTheFirstPictureBringsTheIconFirst)
{
    FailingForm* form = nullptr;
    app_->CreateForm(form);
    EXPECT_EQ(events_, (Events{"add", "box", "paint"}));
}

TEST_F(StartUpTest, AnIconHiddenBeforeTheFirstPictureNeverReachesTheShell)
{
    IconlessForm* form = nullptr;
    app_->CreateForm(form);
    EXPECT_EQ(events_, (Events{"paint"}));
    EXPECT_FALSE(form->icon.Visible());
}

TEST_F(StartUpTest, AnIconGoneBeforeTheFirstPictureIsForgotten)
{
    std::optional<win::TTrayIcon> early(std::in_place, win::TrayIconParams{.visible = true});
    early.reset();
    MainForm* form = nullptr;
    app_->CreateForm(form);
    EXPECT_EQ(events_, (Events{"paint", "add"}));
}

// A main form that its design does not show: the icon joins as the event loop starts.
TEST_F(StartUpTest, WithoutAShownMainFormTheIconJoinsAsTheEventLoopStarts)
{
    HiddenForm* form = nullptr;
    app_->CreateForm(form);
    EXPECT_TRUE(events_.empty());
    PostQuitMessage(0);
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(events_, (Events{"add"}));
}

// A form that cannot be made ends the program in order: the error box, then the event
// loop ends at once with 0 and the forms go, their icons with them. Nothing leaves
// CreateForm, and the process is not cut short with an icon left in the area.
TEST_F(StartUpTest, AMainFormWhoseWindowCannotBeMadeShowsTheBoxAndEndsInOrder)
{
    UnmadeWindowForm* form = nullptr;
    try {
        app_->CreateForm(form);
    } catch (const Halted&) {
        FAIL() << "the process was cut short";
    } catch (...) {
        FAIL() << "the failure left CreateForm";
    }
    EXPECT_EQ(form, nullptr);
    // The form went before the box: its icon never reached the area, so none is left there.
    EXPECT_EQ(events_, (Events{"box"}));
    ASSERT_TRUE(app_->Terminating());
    EXPECT_EQ(app_->Run(), 0);
}

TEST_F(StartUpTest, AFormThatCannotBeBuiltAfterTheIconJoinedEndsInOrder)
{
    MainForm* form = nullptr;
    app_->CreateForm(form);
    UnbuiltForm* second = nullptr;
    try {
        app_->CreateForm(second);
    } catch (const Halted&) {
        FAIL() << "the process was cut short, the icon left in the area";
    }
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(events_, (Events{"paint", "add", "box"}));
    ASSERT_TRUE(app_->Terminating());
    EXPECT_EQ(app_->Run(), 0);
    app_.reset();  // the end of the program: its forms go
    EXPECT_EQ(events_, (Events{"paint", "add", "box", "delete"}));
}

// The one run of every program: a main form with a dialog frame takes its dialog keys
// there, without a loop of the program's own. Each key goes to the focused first button.
TEST_F(StartUpTest, TheRunHandsADialogFormsKeysToTheDialogManager)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        LPARAM flags;
        win::TButton DialogForm::*focused;  // the button that has the focus after the key, if looked at
        Events clicked;
    };
    constexpr LPARAM kAltHeld = LPARAM{1} << 29;
    const Case cases[] = {
        {"Tab moves the focus", WM_KEYDOWN, VK_TAB, 0, &DialogForm::second, {}},
        {"Alt with an access key presses its button", WM_SYSCHAR, 's', kAltHeld, nullptr, {"second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        DialogForm* form = nullptr;
        app_->CreateForm(form);
        ASSERT_NE(form, nullptr);
        SetFocus(form->first.ControlHwnd());
        ASSERT_EQ(GetFocus(), form->first.ControlHwnd());
        events_.clear();
        PostMessageW(form->first.ControlHwnd(), c.message, c.key, c.flags);
        PostQuitMessage(0);
        EXPECT_EQ(app_->Run(), 0);
        if (c.focused) {
            EXPECT_EQ(GetFocus(), (form->*c.focused).ControlHwnd());
        }
        EXPECT_EQ(events_, c.clicked);
    }
}

// A program whose main form cannot be made, in the quick run that the uninstaller uses:
// the one error box, then the run ends at once with 0 without touching a form, and the
// process ends (the halt seam, which stands in for it, is reached).
TEST_F(StartUpTest, AMainFormThatCannotBeMadeEndsTheQuickRunInOrder)
{
    std::optional<int> ended;
    app_->SetHaltHandler([&ended](int exitCode) {
        ended = exitCode;
        throw Halted{};
    });
    app_->SetQuickEnd(true);
    UnmadeDialogForm* form = nullptr;
    try {
        app_->CreateForm(form);
    } catch (...) {
        FAIL() << "the failure left CreateForm";
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(events_, (Events{"box"}));
    EXPECT_THROW(app_->Run(), Halted);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(events_, (Events{"box"}));
}

}  // namespace
