// The running widget's door: the message-only window through which a later start of
// the same user restores the widget or closes it (session.h tells how it is found).
#pragma once

#include "win/window.h"

namespace widget {

class TSessionDoor : private win::Window {
public:
    // Raises with the system's text when the window cannot be made.
    TSessionDoor();

    using win::Window::Hwnd;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace widget
