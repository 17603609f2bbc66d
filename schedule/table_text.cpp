#include "table_text.h"

#include <algorithm>

#include "cp1251.h"

namespace schedule {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kLargestMorningHour = 9;    // columns 12-15 hold H:MM
constexpr int kSmallestEveningHour = 10;  // columns 17-21 hold HH:MM

std::string TwoDigits(int value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

DatePattern DatePattern::Parse(std::string_view pattern)
{
    DatePattern result;
    std::size_t width = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == 'd' && run == 2) {
            result.pieces_.push_back({Field::Day, 0}), width += 2;
        } else if (c == 'M' && run == 2) {
            result.pieces_.push_back({Field::Month, 0}), width += 2;
        } else if (c == 'y' && run == 4) {
            result.pieces_.push_back({Field::Year4, 0}), width += 4;
        } else if (c == 'y' && run == 2) {
            result.pieces_.push_back({Field::Year2, 0}), width += 2;
        } else if (IsLetter(c)) {
            throw std::invalid_argument("date format \"" + std::string(pattern) + "\": \"" + std::string(run, c) +
                                        "\" is not one of dd, MM, yy, yyyy");
        } else if (c < ' ' || c > '~') {
            throw std::invalid_argument("date format \"" + std::string(pattern) +
                                        "\": only dd, MM, yy, yyyy and ASCII punctuation or digits are allowed");
        } else {
            for (std::size_t k = 0; k < run; ++k) result.pieces_.push_back({Field::Literal, c});
            width += run;
        }
        i += run;
    }
    // One of each, so that the days of a table read apart.
    struct Needed {
        Field one;
        Field other;
        const char* name;
    };
    for (const Needed needed :
         {Needed{Field::Day, Field::Day, "a day (dd)"}, Needed{Field::Month, Field::Month, "a month (MM)"},
          Needed{Field::Year2, Field::Year4, "a year (yy or yyyy)"}}) {
        const auto count = std::count_if(result.pieces_.begin(), result.pieces_.end(), [&](const Piece& piece) {
            return piece.field == needed.one || piece.field == needed.other;
        });
        if (count != 1)
            throw std::invalid_argument("date format \"" + std::string(pattern) + "\" needs " + needed.name +
                                        " exactly once");
    }
    if (width != kScheduleDateColumns)
        throw std::invalid_argument("date format \"" + std::string(pattern) + "\" gives " + std::to_string(width) +
                                    " characters; the widget compares exactly 10 (as dd.MM.yyyy does)");
    return result;
}

std::string DatePattern::Render(CivilDate date) const
{
    std::string text;
    for (const Piece& piece : pieces_) {
        switch (piece.field) {
        case Field::Literal:
            text.push_back(piece.literal);
            break;
        case Field::Day:
            text += TwoDigits(date.day);
            break;
        case Field::Month:
            text += TwoDigits(date.month);
            break;
        case Field::Year2:
            text += TwoDigits(date.year % 100);
            break;
        case Field::Year4:
            text += TwoDigits(date.year / 100) + TwoDigits(date.year % 100);
            break;
        }
    }
    return text;
}

std::string FormatClock(int minutesAfterMidnight)
{
    return std::to_string(minutesAfterMidnight / kMinutesPerHour) + ":" +
           TwoDigits(minutesAfterMidnight % kMinutesPerHour);
}

std::string ScheduleLine(const DatePattern& pattern, CivilDate date, int morningMinutes, int eveningMinutes,
                         ScheduleMark mark)
{
    const std::string morning = FormatClock(morningMinutes);
    const std::string evening = FormatClock(eveningMinutes);
    if (morningMinutes / kMinutesPerHour > kLargestMorningHour)
        throw ColumnError("the morning time of " + FormatIso(date) + " is " + morning +
                          "; the widget reads it from columns 12-15 as H:MM and would misread an hour of 10 or more");
    if (eveningMinutes / kMinutesPerHour < kSmallestEveningHour)
        throw ColumnError("the evening time of " + FormatIso(date) + " is " + evening +
                          "; the widget reads it from columns 17-21 as HH:MM and would misread an hour under 10");
    std::string line = pattern.Render(date) + " " + morning + " " + evening;
    if (mark.kind != ScheduleMark::Kind::None)
        line += " " + std::string(mark.kind == ScheduleMark::Kind::DayBefore ? kDayBeforeMark : kDayAfterMark) + " " +
                std::to_string(mark.hijriYear);
    return line;
}

std::string CsvLine(CivilDate date, const MinuteTimes& times)
{
    return FormatIso(date) + "," + FormatClock(times.fajr) + "," + FormatClock(times.sunrise) + "," +
           FormatClock(times.maghrib);
}

std::vector<std::string> RegionListLines(const std::vector<RegionOffset>& regions)
{
    std::vector<std::string> lines{std::string(kRegionHeading)};
    for (const RegionOffset& region : regions) {
        lines.push_back(region.name);
        lines.push_back(std::to_string(region.offsetMinutes));
    }
    return lines;
}

std::vector<std::string> CurrentRegionLines(const RegionOffset& region)
{
    return {std::to_string(region.offsetMinutes), region.name};
}

std::string TableFileBytes(const std::vector<std::string>& utf8Lines, TableEncoding encoding)
{
    std::string bytes;
    if (encoding == TableEncoding::Utf8) bytes = kUtf8ByteOrderMark;
    for (const std::string& line : utf8Lines) {
        if (encoding == TableEncoding::Cp1251) {
            bytes += Utf8ToCp1251(line);
        } else {
            if (!DecodeUtf8(line)) throw EncodingError("\"" + line + "\" is not UTF-8 text");
            bytes += line;
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::vector<std::string>> TableFileLines(std::string_view bytes)
{
    std::string text;
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
        if (!DecodeUtf8(bytes)) return std::nullopt;
        text = bytes;
    } else {
        text = Cp1251ToUtf8(bytes);
    }
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

}  // namespace schedule
