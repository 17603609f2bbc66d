// What a start of the program is asked to do, and the name by which the one widget of a
// user's session is known. A user's widget is one per logon session: a second start
// brings the running one forward, and "/close" ends it (an installer asks for that
// before it replaces the program, an uninstaller before it deletes it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace widget {

enum class LaunchRequest {
    Widget,  // show the widget: start it, or restore the one that runs
    Close,   // end this user's running widget in this session and wait for it
};

// From the arguments after the program: "/close" among them, in any letter case, asks
// to close; every other argument is ignored.
LaunchRequest LaunchRequestOf(const std::vector<std::string>& arguments);

// The exit codes of a close request.
enum CloseResult : int {
    NoWidgetRan = 0,      // no widget of this user ran in this session
    WidgetClosed = 1,     // one ran and has ended
    WidgetStillRuns = 2,  // one runs and did not end within the wait
};

// The name of the session's object for the user with this SID (its text form): in the
// session's own namespace, so that another session never sees it, and with the SID, so
// that another user's widget in the same session has an object of its own.
std::wstring SessionObjectName(std::wstring_view userSid);

}  // namespace widget
