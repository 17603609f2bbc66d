#include "clock.h"

#include "win/date_time.h"

namespace widget {

namespace {

LocalClock& Current()
{
    static LocalClock clock;
    return clock;
}

}  // namespace

rtl::LocalDateTime Now()
{
    return Current() ? Current()() : win::LocalNow();
}

void SetClock(LocalClock clock)
{
    Current() = std::move(clock);
}

}  // namespace widget
