#include "session_door.h"

#include "Unit1.h"
#include "session.h"

namespace widget {

TSessionDoor::TSessionDoor()
{
    CreateHandle({.name = kDoorClass}, {.parent = HWND_MESSAGE});
}

LRESULT TSessionDoor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A request that comes while the main window is still being made finds no form:
    // there is nothing yet to restore or to close.
    switch (message) {
    case RestoreRequest:
        if (Form1) Form1->TrayIcon1DblClick();
        return 0;
    case CloseRequest:
        if (Form1) Form1->N1Click();
        return 0;
    default:
        return win::Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace widget
