#include "event_loop.h"

namespace win {

bool EventLoop::HandleMessage(HWND dialog)
{
    if (terminated_) return false;
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        terminated_ = true;
        exitCode_ = got == 0 ? static_cast<int>(msg.wParam) : 0;
        return false;
    }
    if (dialog && IsDialogMessageW(dialog, &msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void EventLoop::ProcessMessages()
{
    MSG msg;
    while (!terminated_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            exitCode_ = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void EventLoop::Terminate() noexcept
{
    terminating_ = true;
    PostQuitMessage(0);
}

}  // namespace win
