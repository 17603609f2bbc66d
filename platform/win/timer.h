// A timer: enabled and ticking every 1000 ms unless told otherwise. Each tick runs
// inside the platform's catch, so a failing tick shows the error box and the timer
// goes on. Ticks keep coming while a modal box or menu is open.
#pragma once

#include <functional>

#include "window.h"

namespace win {

class TTimer : private Window {
public:
    static constexpr unsigned kDefaultInterval = 1000;

    // Raises rtl::Exception with the system's text when its window cannot be created:
    // a timer without one would never tick.
    explicit TTimer(std::function<void()> onTimer = {});
    ~TTimer() override;

    std::function<void()> OnTimer;

    void SetEnabled(bool enabled);
    void SetInterval(unsigned milliseconds);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Update();

    bool enabled_ = true;
    unsigned interval_ = kDefaultInterval;
};

}  // namespace win
