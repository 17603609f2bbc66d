#include "fasting_days.h"

#include <algorithm>
#include <charconv>

namespace widget {

namespace {

constexpr std::size_t kMarkColumn = 21;  // the mark follows the evening time's last column
constexpr std::size_t kLargestYearDigits = 4;
constexpr std::wstring_view kDayBefore = L"before";
constexpr std::wstring_view kDayAfter = L"after";

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
    return text;
}

std::optional<int> YearOf(std::wstring_view text)
{
    if (text.empty() || text.size() > kLargestYearDigits) return std::nullopt;
    int year = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        year = year * 10 + (c - L'0');
    }
    return year;
}

std::optional<int> WholeOf(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool IsShift(int shift) noexcept
{
    return shift >= -kLargestDayShift && shift <= kLargestDayShift;
}

}  // namespace

DayMark MarkOf(std::wstring_view line)
{
    if (line.size() <= kMarkColumn) return {};
    const std::wstring_view mark = Trimmed(line.substr(kMarkColumn));
    const std::size_t blank = mark.find(L' ');
    if (blank == std::wstring_view::npos) return {};
    const std::wstring_view word = mark.substr(0, blank);
    const auto year = YearOf(Trimmed(mark.substr(blank)));
    if (!year) return {};
    if (word == kDayBefore) return {DayMark::Kind::DayBefore, *year};
    if (word == kDayAfter) return {DayMark::Kind::DayAfter, *year};
    return {};
}

DayCorrections DayCorrectionsOf(const std::vector<std::string>& lines)
{
    DayCorrections corrections;
    for (const std::string& line : lines) {
        const std::vector<std::string_view> words = Words(line);
        if (words.size() != 3) continue;
        const auto year = WholeOf(words[0]);
        const auto first = WholeOf(words[1]);
        const auto last = WholeOf(words[2]);
        if (!year || *year <= 0 || !first || !last || !IsShift(*first) || !IsShift(*last)) continue;
        corrections[*year] = {*first, *last};
    }
    return corrections;
}

std::vector<std::string> DayCorrectionLines(const DayCorrections& corrections)
{
    std::vector<std::string> lines;
    for (const auto& [year, correction] : corrections)
        if (correction != DayCorrection{})
            lines.push_back(std::to_string(year) + " " + std::to_string(correction.first) + " " +
                            std::to_string(correction.last));
    return lines;
}

std::size_t ScheduleMonth::FirstIndex(DayCorrection correction) const noexcept
{
    return static_cast<std::size_t>(1 + std::clamp(correction.first, -kLargestDayShift, kLargestDayShift));
}

std::size_t ScheduleMonth::LastIndex(DayCorrection correction) const noexcept
{
    return days.size() - 2 + static_cast<std::size_t>(std::clamp(correction.last, -kLargestDayShift, kLargestDayShift));
}

std::optional<ScheduleMonth> MonthAround(const std::vector<ScheduleEntry>& entries, std::size_t index)
{
    if (index >= entries.size()) return std::nullopt;
    std::size_t first = index;
    if (entries[index].mark.kind == DayMark::Kind::DayAfter) {
        if (index == 0) return std::nullopt;
        first = index - 1;
    }
    while (first > 0 && entries[first].mark.kind == DayMark::Kind::None) --first;
    if (entries[first].mark.kind != DayMark::Kind::DayBefore) return std::nullopt;
    std::size_t last = first + 1;
    while (last < entries.size() && entries[last].mark.kind == DayMark::Kind::None) ++last;
    if (last >= entries.size() || last == first + 1) return std::nullopt;
    const DayMark& after = entries[last].mark;
    if (after.kind != DayMark::Kind::DayAfter || after.hijriYear != entries[first].mark.hijriYear) return std::nullopt;
    ScheduleMonth month{after.hijriYear, {}, index - first};
    for (std::size_t i = first; i <= last; ++i) month.days.push_back(entries[i].fields);
    return month;
}

DayStanding StandingOf(const ScheduleMonth& month, std::size_t index, DayCorrection correction)
{
    const std::size_t first = month.FirstIndex(correction);
    const std::size_t last = month.LastIndex(correction);
    if (index >= first && index <= last) return DayStanding::Shown;
    if (index + 1 == first) return DayStanding::Waiting;
    // A calendar day that the correction left out; the calendar's day after stays outside.
    if (index > 0 && index + 1 < month.days.size()) return DayStanding::Waiting;
    return DayStanding::NotListed;
}

}  // namespace widget
