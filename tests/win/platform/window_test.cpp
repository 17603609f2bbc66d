// Window classes and window creation: the program names its classes, and a window
// that cannot be made raises with the system's reason instead of leaving an object
// without a window (a timer that never ticks, a control that is never shown).
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "win/application.h"
#include "win/form.h"
#include "win/static_text.h"
#include "win/std_control.h"
#include "win/system_error.h"
#include "win/timer.h"
#include "win/window.h"

namespace {

// A window of the platform's own, created on demand.
class Probe : public win::Window {
public:
    void Create(const std::wstring& className, const win::WindowCreate& create)
    {
        CreateHandle({.name = className.c_str()}, create);
    }
};

std::wstring ClassNameOf(HWND hwnd)
{
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

TEST(WindowCreation, AFailureRaisesWithTheSystemsText)
{
    win::TForm form({});
    form.Handle();
    HWND gone = nullptr;
    {
        Probe parent;
        parent.Create(L"PlatformTestProbe", {.style = WS_POPUP});
        gone = parent.Hwnd();
    }
    struct Case {
        const char* what;
        std::function<void()> create;
        std::vector<DWORD> errors;  // the system's reason: any of these
    };
    const Case cases[] = {
        {"a child without a parent",
         [] { Probe().Create(L"PlatformTestProbe", {.style = WS_CHILD}); },
         {ERROR_TLW_WITH_WSCHILD}},
        {"a child of a window that is gone",
         [&] { Probe().Create(L"PlatformTestProbe", {.style = WS_CHILD, .parent = gone}); },
         {ERROR_INVALID_WINDOW_HANDLE}},
        // Windows says it cannot find the class; Wine, that the class does not exist.
        {"a system control of a class that does not exist",
         [&] { win::TSystemControl(form, {.className = L"PlatformTestNoSuchClass"}); },
         {ERROR_CANNOT_FIND_WND_CLASS, ERROR_CLASS_DOES_NOT_EXIST}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring message;
        try {
            c.create();
        } catch (const rtl::Exception& e) {
            message = e.Message();
        }
        std::vector<std::wstring> expected;
        for (DWORD error : c.errors) {
            ASSERT_FALSE(win::SystemErrorText(error).empty());
            expected.push_back(L"Error creating window: " + win::SystemErrorText(error));
        }
        EXPECT_THAT(expected, ::testing::Contains(message));
    }
}

TEST(WindowCreation, ClassesCarryTheNameThatTheProgramGives)
{
    win::TApplication application(L"PlatformTest");
    application.Initialize();
    win::TForm popup({});
    win::TForm dialog({.border = win::FormBorder::Dialog});
    const win::TTimer timer;
    EXPECT_EQ(ClassNameOf(application.Handle()), L"PlatformTestApplication");
    EXPECT_EQ(ClassNameOf(popup.Handle()), L"PlatformTestForm");
    EXPECT_EQ(ClassNameOf(dialog.Handle()), L"PlatformTestDialog");
    EXPECT_NE(FindWindowExW(HWND_MESSAGE, nullptr, L"PlatformTestTimer", nullptr), nullptr);
}

// A control made once its form is on screen is fitted as it is made, by its own Fit,
// as one made with the form's window is: a static text takes its text's size.
TEST(WindowCreation, AStaticTextPlacedOnAShownFormIsFittedToItsText)
{
    win::TApplication application;
    application.Initialize();
    const win::FontSpec font;
    constexpr win::Bounds kDesigned{8, 8, 250, 40};
    win::TForm form({.clientWidth = 300, .clientHeight = 100});
    const win::TStaticText before(form, kDesigned, L"Fitted text", &font);
    form.Show();
    ASSERT_TRUE(form.Visible());
    const win::TStaticText after(form, kDesigned, L"Fitted text", &font);

    auto sizeOf = [](const win::TStaticText& text) {
        RECT rect{};
        GetWindowRect(text.ControlHwnd(), &rect);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    };
    ASSERT_NE(after.ControlHwnd(), nullptr);
    EXPECT_LT(before.DesignBounds().width, kDesigned.width);
    EXPECT_EQ(after.DesignBounds().width, before.DesignBounds().width);
    EXPECT_EQ(after.DesignBounds().height, before.DesignBounds().height);
    EXPECT_EQ(sizeOf(after).cx, sizeOf(before).cx);
    EXPECT_EQ(sizeOf(after).cy, sizeOf(before).cy);
}

struct Halted {
    int exitCode;
};

// A form whose construction fails as it does when one of its components' windows
// cannot be made.
class UnmadeForm : public win::TForm {
public:
    UnmadeForm() : TForm({}) { throw rtl::Exception(L"Error creating window: Not enough memory"); }
};

TEST(WindowCreation, AFormThatCannotBeMadeIsShownAndEndsTheProgram)
{
    win::TApplication application;
    std::vector<std::wstring> boxes;
    application.SetErrorBoxHandler([&](const std::wstring&, const std::wstring& text) { boxes.push_back(text); });
    application.SetHaltHandler([](int exitCode) { throw Halted{exitCode}; });
    UnmadeForm* form = nullptr;
    try {
        application.CreateForm(form);
    } catch (const Halted&) {
        ADD_FAILURE() << "the process was cut short instead of ending in order";
    }
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"Error creating window: Not enough memory."});
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
    ASSERT_TRUE(application.Terminating());
    EXPECT_EQ(application.Run(), 0);
}

}  // namespace
