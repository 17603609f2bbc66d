// The system's local date and time, and dates rendered with the user's regional
// short date format.
#pragma once

#include <string>

#include "rtl/dates.h"

namespace win {

rtl::LocalDateTime LocalNow();

// The date as the user's short date format writes it (the regional settings as they
// are at the moment of the call), however long; empty when the system cannot render it.
[[nodiscard]] std::wstring FormatShortDate(const rtl::LocalDateTime& date);

}  // namespace win
