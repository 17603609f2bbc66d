#include "taskbar_stand_in.h"

#include "application.h"
#include "messages.h"

namespace win {

TaskbarStandIn::TaskbarStandIn(TApplication* app) noexcept
{
    if (!app || !app->TaskbarButton() || !app->Handle() || app->AnyFormVisible()) return;
    shown_ = app->Handle();
    ShowWindow(shown_, SW_SHOWNA);
}

TaskbarStandIn::~TaskbarStandIn()
{
    if (shown_ && IsWindow(shown_)) PostMessageW(shown_, HideTaskbarStandIn, 0, 0);
}

bool TaskbarStandIn::HandleMessage(HWND window, UINT message) noexcept
{
    if (message != HideTaskbarStandIn) return false;
    const TApplication* app = TApplication::Current();
    if (!(app && app->Terminating())) ShowWindow(window, SW_HIDE);
    return true;
}

}  // namespace win
