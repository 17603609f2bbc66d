// The one source of the current local date and time for the widget. In-process tests
// put a clock of their own in its place to drive refresh and midnight behaviour.
#pragma once

#include <functional>

#include "rtl/dates.h"

namespace widget {

// What tells the local date and time: the system's, or a test's stand-in.
using LocalClock = std::function<rtl::LocalDateTime()>;

rtl::LocalDateTime Now();

// An empty clock brings back the system's.
void SetClock(LocalClock clock);

}  // namespace widget
