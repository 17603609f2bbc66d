// The regional time shift: a schedule time moved by a region's minute offset.
#pragma once

#include <string>
#include <string_view>

namespace widget {

// Converts the offset text, then the time's hour and minute parts (split at ":";
// further parts are ignored), and returns the shifted time as H:MM. Times moved past
// midnight in either direction wrap into the day, so the hour is always 0-23.
// Raises EConvertError for a part that is not a whole number and EStringListError
// for a missing hour (index 0) or minute part (index 1), in that order.
std::wstring ShiftTime(std::wstring_view time, std::wstring_view offsetText);

}  // namespace widget
