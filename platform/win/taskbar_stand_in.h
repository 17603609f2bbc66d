// The application window as the program's taskbar button while a message box is the
// program's only window: empty and of no size, it carries the button under the title.
#pragma once

#include <windows.h>

namespace win {

class TApplication;

// Shows the application window on the taskbar for as long as it lives, when the
// program has a taskbar button and none of its forms is visible. It is taken off again
// once the event loop comes back to it, unless the program is ending by then: taking a
// window off the screen waits for the window manager's answer (about 2 s under Wine
// with managed windows), which a program that ends need not pay.
class TaskbarStandIn {
public:
    explicit TaskbarStandIn(TApplication* app) noexcept;
    ~TaskbarStandIn();
    TaskbarStandIn(const TaskbarStandIn&) = delete;
    TaskbarStandIn& operator=(const TaskbarStandIn&) = delete;

    // Handles the application window's message that takes the stand-in off the
    // taskbar; false for every other message.
    static bool HandleMessage(HWND window, UINT message) noexcept;

private:
    HWND shown_ = nullptr;
};

}  // namespace win
