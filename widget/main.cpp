// dayglass: the fasting-times widget. "/close" ends this user's running widget instead.
#include <windows.h>

#include <optional>
#include <string>

#include "About.h"
#include "Unit1.h"
#include "launch.h"
#include "session.h"
#include "session_door.h"
#include "win/application.h"
#include "win/command_line.h"
#include "win/user_sid.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::optional<std::wstring> user = win::CurrentUserSid();
    if (widget::LaunchRequestOf(win::Utf8ArgumentsFrom(1)) == widget::LaunchRequest::Close)
        return user ? widget::CloseRunningWidget(*user) : widget::NoWidgetRan;

    // Before anything else: one widget per user and session. A later start shows
    // nothing of its own; it restores the running widget and ends.
    const widget::SessionClaim claim(user);
    if (!claim.Claimed()) {
        if (claim.RunningDoor()) PostMessageW(claim.RunningDoor(), widget::RestoreRequest, 0, 0);
        return 0;
    }

    win::TApplication application(L"Dayglass");
    application.Initialize();
    // Without its door the widget still runs; a later start then cannot reach it.
    std::optional<widget::TSessionDoor> door;
    win::TApplication::Guard([&] { door.emplace(); });
    application.CreateForm(widget::Form1);
    application.CreateForm(widget::AboutBox);
    return application.Run();
}
