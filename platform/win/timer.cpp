#include "timer.h"

#include "application.h"

namespace win {

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(std::function<void()> onTimer) : OnTimer(std::move(onTimer))
{
    // A message-only window of its own receives the ticks.
    const std::wstring className = TApplication::WindowClassName(L"Timer");
    CreateHandle({.name = className.c_str()}, {.parent = HWND_MESSAGE});
    Update();
}

TTimer::~TTimer()
{
    if (HasHandle()) KillTimer(Hwnd(), kTimerId);
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(unsigned milliseconds)
{
    interval_ = milliseconds;
    Update();
}

void TTimer::Update()
{
    KillTimer(Hwnd(), kTimerId);
    if (enabled_ && interval_ > 0) SetTimer(Hwnd(), kTimerId, interval_, nullptr);
}

LRESULT TTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerId) {
        if (OnTimer) TApplication::Guard(OnTimer);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace win
