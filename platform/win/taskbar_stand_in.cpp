#include "taskbar_stand_in.h"

#include "application.h"

namespace win {

namespace {

// Posted to the application window when it no longer stands in for a form on the taskbar.
constexpr UINT kHideStandIn = WM_APP + 0x3F00;

}  // namespace

TaskbarStandIn::TaskbarStandIn(TApplication* app) noexcept
{
    if (!app || !app->TaskbarButton() || !app->Handle() || app->AnyFormVisible()) return;
    shown_ = app->Handle();
    ShowWindow(shown_, SW_SHOWNA);
}

TaskbarStandIn::~TaskbarStandIn()
{
    if (shown_ && IsWindow(shown_)) PostMessageW(shown_, kHideStandIn, 0, 0);
}

bool TaskbarStandIn::HandleMessage(HWND window, UINT message) noexcept
{
    if (message != kHideStandIn) return false;
    const TApplication* app = TApplication::Current();
    if (!(app && app->Terminating())) ShowWindow(window, SW_HIDE);
    return true;
}

}  // namespace win
