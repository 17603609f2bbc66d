// Schedule-line fields and the time shift from any time text and offset text.

#include "fuzz_support.h"
#include "rtl/convert.h"
#include "rtl/exceptions.h"
#include "schedule_line.h"
#include "time_shift.h"

namespace {

bool IsTimeOfDay(const std::wstring& t)
{
    const size_t colon = t.find(L':');
    if (colon == std::wstring::npos || colon == 0 || colon > 2 || t.size() != colon + 3) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (i != colon && (t[i] < L'0' || t[i] > L'9')) return false;
    if (colon == 2 && t[0] == L'0') return false;  // no leading zero on the hour
    const int hour = std::stoi(t.substr(0, colon));
    const int minute = std::stoi(t.substr(colon + 1));
    return hour <= 23 && minute <= 59;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring all = fuzz::Widen(data, size);

    // The whole input as a schedule line.
    const auto fields = widget::SplitScheduleLine(all);
    fuzz::Require(fields.date == all.substr(0, 10), "date field is columns 1-10");
    fuzz::Require(fields.morning.size() <= 4 && fields.evening.size() <= 5, "time fields keep their widths");
    if (all.size() >= 21) fuzz::Require(fields.evening == all.substr(16, 5), "evening field is columns 17-21");

    // The input cut in two: a time text and an offset text.
    const size_t cut = size == 0 ? 0 : data[0] % (size);
    const std::wstring time = all.substr(1 < size ? 1 : size, cut);
    const std::wstring offset = all.substr(std::min(size, 1 + cut));
    try {
        const std::wstring shifted = widget::ShiftTime(time, offset);
        fuzz::Require(IsTimeOfDay(shifted), "a shifted time is H:MM with H 0-23");

        // Shifting back by the same offset gives the unshifted time of day.
        const int32_t minutes = rtl::ParseInt(offset);
        if (minutes != INT32_MIN) {
            const std::wstring back = widget::ShiftTime(shifted, rtl::IntToStr(-int64_t{minutes}));
            fuzz::Require(back == widget::ShiftTime(time, L"0"), "shifting there and back is the identity");
        }
    } catch (const rtl::EConvertError&) {
    } catch (const rtl::EStringListError& e) {
        fuzz::Require(e.Message() == L"List index out of bounds (0)" || e.Message() == L"List index out of bounds (1)",
                      "only a missing hour or minute part");
    }
    return 0;
}
