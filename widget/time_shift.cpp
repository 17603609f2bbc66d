#include "time_shift.h"

#include <cstdint>

#include "rtl/convert.h"
#include "rtl/string_list.h"

namespace widget {

namespace {

constexpr int64_t kSecondsPerDay = int64_t{24} * 3600;

}  // namespace

std::wstring ShiftTime(std::wstring_view time, std::wstring_view offsetText)
{
    const int64_t offsetSeconds = int64_t{rtl::ParseInt(offsetText)} * 60;

    // The parts are cut as the lines of a string list, so that a time without ":" (one
    // line) or an empty time (no line) fails with the list's own "List index out of
    // bounds" error, and an empty part with the integer conversion's.
    std::wstring lines(time);
    for (size_t at = lines.find(L':'); at != std::wstring::npos; at = lines.find(L':', at + 2))
        lines.replace(at, 1, L"\r\n");
    rtl::TWideStringList parts;
    parts.SetText(lines);

    const int64_t hours = rtl::ParseInt(parts[0]);
    const int64_t minutes = rtl::ParseInt(parts[1]);

    // 64 bits hold any pair of 32-bit parts; the wrap keeps the result a time of day.
    int64_t total = (hours * 3600 + minutes * 60 + offsetSeconds) % kSecondsPerDay;
    if (total < 0) total += kSecondsPerDay;

    const std::wstring minuteText = rtl::IntToStr(total % 3600 / 60);
    const std::wstring hourText = rtl::IntToStr(total / 3600);
    return hourText + (minuteText.size() == 1 ? L":0" : L":") + minuteText;
}

}  // namespace widget
