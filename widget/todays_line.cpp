#include "todays_line.h"

namespace widget {

namespace {

constexpr size_t kDateLength = 10;  // dd.MM.yyyy and yyyy-MM-dd alike

// The number in exactly width decimal digits, or empty when it has more or is negative.
std::wstring Digits(int value, size_t width)
{
    if (value < 0) return {};
    std::wstring text = std::to_wstring(value);
    if (text.size() > width) return {};
    return std::wstring(width - text.size(), L'0') + text;
}

bool IsDateSeparator(wchar_t c) noexcept
{
    return c == L'.' || c == L'/' || c == L'-';
}

// Character by character, the positions of the day-first separators aside when asked:
// the schedule is scanned whole on a day that only a line in digits lists, so this
// stays a plain loop that leaves at the first difference.
bool SameCharacters(std::wstring_view date, const std::wstring& expected, bool skipDayFirstSeparators) noexcept
{
    for (size_t i = 0; i < kDateLength; ++i) {
        if (skipDayFirstSeparators && (i == 2 || i == 5)) continue;
        if (date[i] != expected[i]) return false;
    }
    return true;
}

}  // namespace

TodaysLine::TodaysLine(std::wstring rendered, const rtl::LocalDateTime& today) : rendered_(std::move(rendered))
{
    const std::wstring day = Digits(today.day, 2);
    const std::wstring month = Digits(today.month, 2);
    const std::wstring year = Digits(today.year, 4);
    if (day.empty() || month.empty() || year.empty()) return;
    dayFirst_ = day + L'.' + month + L'.' + year;
    yearFirst_ = year + L'-' + month + L'-' + day;
}

bool TodaysLine::Offer(const ScheduleFields& fields)
{
    const size_t at = offered_++;
    if (!rendered_.empty() && fields.date == rendered_) {
        found_ = fields;
        foundAt_ = at;
        return true;
    }
    if (!found_ && WritesTodayInDigits(fields.date)) {
        found_ = fields;
        foundAt_ = at;
    }
    return false;
}

bool TodaysLine::WritesTodayInDigits(std::wstring_view date) const noexcept
{
    if (date.size() != kDateLength || dayFirst_.empty()) return false;
    // dd.MM.yyyy, dd/MM/yyyy or dd-MM-yyyy: one separator, twice
    if (IsDateSeparator(date[2]) && date[5] == date[2] && SameCharacters(date, dayFirst_, true)) return true;
    return SameCharacters(date, yearFirst_, false);
}

}  // namespace widget
