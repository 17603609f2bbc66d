#include "clock.h"

#include "win/date_time.h"

namespace widget {

namespace {

Clock& Current()
{
    static Clock clock;
    return clock;
}

}  // namespace

rtl::LocalDateTime Now()
{
    return Current() ? Current()() : win::LocalNow();
}

void SetClock(Clock clock)
{
    Current() = std::move(clock);
}

}  // namespace widget
