#include "options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "utf8_path.h"

namespace schedule {

namespace {

constexpr int kLargestUtcOffsetMin = 14 * 60;
constexpr int kSmallestUtcOffsetMin = -12 * 60;
constexpr int kLargestMarginMin = 12 * 60;
constexpr double kLargestFajrAngleDeg = 30.0;

std::optional<double> ParseNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseWhole(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Shortest(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

}  // namespace

double ParseNumberIn(std::string_view option, std::string_view text, double lowest, double highest)
{
    const auto value = ParseNumber(text);
    if (!value) throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a number");
    if (*value < lowest || *value > highest)
        throw UsageError(std::string(option) + ": " + Quoted(text) + " is outside " + Shortest(lowest) + "..." +
                         Shortest(highest));
    return *value;
}

namespace {

int WholeIn(std::string_view option, std::string_view text, int lowest, int highest)
{
    const auto value = ParseWhole(text);
    if (!value) throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a whole number");
    if (*value < lowest || *value > highest)
        throw UsageError(std::string(option) + ": " + Quoted(text) + " is outside " + std::to_string(lowest) + "..." +
                         std::to_string(highest));
    return *value;
}

// Hours as a decimal number (5.5, -3) or as H:MM (5:45, -03:30), in whole minutes.
int UtcOffsetMinutes(std::string_view text)
{
    const std::string_view option = "--utc-offset";
    const std::size_t colon = text.find(':');
    double minutes = 0;
    if (colon == std::string_view::npos) {
        const auto hours = ParseNumber(text);
        if (!hours) throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a number of hours");
        minutes = *hours * 60.0;
    } else {
        const auto hours = ParseWhole(text.substr(0, colon));
        const std::string_view minuteText = text.substr(colon + 1);
        const auto minute = minuteText.size() == 2 ? ParseWhole(minuteText) : std::nullopt;
        if (!hours || !minute || *minute < 0 || *minute > 59)
            throw UsageError(std::string(option) + ": " + Quoted(text) + " is not hours or H:MM");
        const bool negative = text.front() == '-';
        minutes = *hours * 60.0 + (negative ? -*minute : *minute);
    }
    if (std::abs(minutes - std::round(minutes)) > 1e-6)
        throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a whole number of minutes");
    if (minutes < kSmallestUtcOffsetMin || minutes > kLargestUtcOffsetMin)
        throw UsageError(std::string(option) + ": " + Quoted(text) + " is outside -12...14 hours");
    return static_cast<int>(std::lround(minutes));
}

// A path that no system can hold: a zero byte or another control character is refused
// before any work, so that a run never fails on its folder after it has computed.
void RefuseControlCharacters(std::string_view option, std::string_view path)
{
    constexpr unsigned char kFirstPrintable = 0x20;
    constexpr unsigned char kDelete = 0x7F;
    for (const char c : path)
        if (static_cast<unsigned char>(c) < kFirstPrintable || static_cast<unsigned char>(c) == kDelete)
            throw UsageError(std::string(option) + ": the path holds a control character");
}

// One year, or FIRST-LAST of the same kind (both Hijri or both Gregorian), FIRST <= LAST.
YearRange RamadanYears(std::string_view text)
{
    const std::string_view option = "--ramadan";
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        const int year = WholeIn(option, text, 1, 9999);
        return {year, year, false};
    }
    const auto first = ParseWhole(text.substr(0, dash));
    const auto last = ParseWhole(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < 1 || *first > 9999 || *last > 9999)
        throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a year or a range of years FIRST-LAST");
    if ((*first < kFirstGregorianYear) != (*last < kFirstGregorianYear))
        throw UsageError(std::string(option) + ": " + Quoted(text) +
                         " mixes a Hijri and a Gregorian year; give both of one kind");
    if (*first > *last) throw UsageError(std::string(option) + ": " + Quoted(text) + " ends before it begins");
    return {*first, *last, true};
}

template <typename Enum>
Enum OneOf(std::string_view option, std::string_view text, std::initializer_list<std::pair<const char*, Enum>> names)
{
    std::string list;
    for (const auto& [name, value] : names) {
        if (text == name) return value;
        list += (list.empty() ? "" : "|") + std::string(name);
    }
    throw UsageError(std::string(option) + ": " + Quoted(text) + " is not one of " + list);
}

template <typename Setters>
bool IsOptionName(std::string_view argument, const Setters& setters)
{
    if (argument == "--help" || argument == "-h" || argument == "--list-places") return true;
    return argument.starts_with("--") && setters.contains(argument.substr(0, argument.find('=')));
}

// A table's dates are written with four-digit years: the last day must be within them.
void CheckLastDay(CivilDate from, std::optional<int> days)
{
    const int count = days.value_or(kDefaultDays);
    if (DaysFromCivil(from) + (count - 1) > DaysFromCivil(kLastTableDay))
        throw UsageError(std::string(days ? "--days" : "--from") + ": " + std::to_string(count) + " days from " +
                         FormatIso(from) + " go past " + FormatIso(kLastTableDay) + ", the last date a table holds");
}

}  // namespace

Options ParseOptions(std::span<const std::string> arguments)
{
    Options options;
    using Setter = std::function<void(std::string_view)>;
    Profile& profile = options.profile;
    const std::map<std::string, Setter, std::less<>> setters = {
        {"--place", [&](std::string_view v) { options.place = std::string(v); }},
        {"--lat", [&](std::string_view v) { options.latitudeDeg = ParseNumberIn("--lat", v, -90, 90); }},
        {"--lon", [&](std::string_view v) { options.longitudeDeg = ParseNumberIn("--lon", v, -180, 180); }},
        {"--utc-offset",
         [&](std::string_view v) {
             profile.utcOffsetMin = UtcOffsetMinutes(v);
             options.utcOffsetGiven = true;
         }},
        {"--ramadan", [&](std::string_view v) { options.ramadanYears = RamadanYears(v); }},
        {"--calendar",
         [&](std::string_view v) {
             options.calendar = OneOf<Calendar>("--calendar", v,
                                                {{"unified", Calendar::Unified}, {"umm-al-qura", Calendar::UmmAlQura}});
         }},
        {"--from",
         [&](std::string_view v) {
             options.from = ParseIsoDate(v);
             if (!options.from) throw UsageError("--from: " + Quoted(v) + " is not a date YYYY-MM-DD");
         }},
        {"--days", [&](std::string_view v) { options.days = WholeIn("--days", v, 1, kMostDays); }},
        {"--fajr-angle",
         [&](std::string_view v) {
             profile.fajrAngleDeg = ParseNumberIn("--fajr-angle", v, 0, kLargestFajrAngleDeg);
             if (profile.fajrAngleDeg <= 0) throw UsageError("--fajr-angle: the dawn angle must be above 0");
         }},
        {"--sunrise-offset",
         [&](std::string_view v) {
             profile.sunriseOffsetMin = WholeIn("--sunrise-offset", v, -kLargestMarginMin, kLargestMarginMin);
         }},
        {"--maghrib-offset",
         [&](std::string_view v) {
             profile.maghribOffsetMin = WholeIn("--maghrib-offset", v, -kLargestMarginMin, kLargestMarginMin);
         }},
        {"--rounding",
         [&](std::string_view v) {
             profile.rounding = OneOf<Rounding>(
                 "--rounding", v, {{"floor", Rounding::Floor}, {"nearest", Rounding::Nearest}, {"up", Rounding::Up}});
         }},
        {"--high-latitude",
         [&](std::string_view v) {
             profile.highLatitude = OneOf<HighLatitudeRule>("--high-latitude", v,
                                                            {{"seventh", HighLatitudeRule::Seventh},
                                                             {"middle", HighLatitudeRule::Middle},
                                                             {"angle", HighLatitudeRule::Angle}});
         }},
        {"--format",
         [&](std::string_view v) {
             options.format =
                 OneOf<OutputFormat>("--format", v, {{"tbl", OutputFormat::Tbl}, {"csv", OutputFormat::Csv}});
         }},
        {"--date-format", [&](std::string_view v) { options.dateFormat = std::string(v); }},
        {"--regions",
         [&](std::string_view v) {
             if (v.empty()) throw UsageError("--regions: give kg, near or a CSV file");
             RefuseControlCharacters("--regions", v);
             options.regions = std::string(v);
         }},
        {"--encoding",
         [&](std::string_view v) {
             options.encoding = OneOf<TableEncoding>(
                 "--encoding", v, {{"cp1251", TableEncoding::Cp1251}, {"utf8", TableEncoding::Utf8}});
         }},
        {"--out-dir",
         [&](std::string_view v) {
             if (v.empty()) throw UsageError("--out-dir: give a directory");
             RefuseControlCharacters("--out-dir", v);
             options.outDir = PathFromUtf8(v);
         }},
    };

    std::map<std::string, bool, std::less<>> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--list-places") {
            if (options.listPlaces) throw UsageError("--list-places is given twice");
            options.listPlaces = true;
            continue;
        }
        std::optional<std::string_view> value;
        std::string_view name = argument;
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const auto setter = setters.find(name);
        if (setter == setters.end()) {
            if (!argument.starts_with("-")) throw UsageError("unexpected argument " + Quoted(argument));
            throw UsageError("unknown option " + std::string(name));
        }
        if (seen[std::string(name)]) throw UsageError(std::string(name) + " is given twice");
        seen[std::string(name)] = true;
        if (!value) {
            // The next argument is the value unless it is an option itself ("--place --lat"),
            // so that a value may start with dashes ("--date-format ----------").
            if (i + 1 >= arguments.size() || IsOptionName(arguments[i + 1], setters))
                throw UsageError(std::string(name) + " needs a value");
            value = arguments[++i];
        }
        setter->second(*value);
    }
    if (options.help || options.listPlaces) return options;

    if (options.place && (options.latitudeDeg || options.longitudeDeg))
        throw UsageError("give either --place or --lat and --lon, not both");
    if (options.latitudeDeg.has_value() != options.longitudeDeg.has_value())
        throw UsageError(options.latitudeDeg ? "--lat needs --lon" : "--lon needs --lat");
    if (options.ramadanYears && options.from) throw UsageError("give either --ramadan or --from, not both");
    if (options.days && !options.from) throw UsageError("--days needs --from");
    if (options.calendar && options.from)
        throw UsageError("--calendar gives the fasting months; --from gives the days");
    if (options.from) CheckLastDay(*options.from, options.days);
    if (options.format == OutputFormat::Csv) {
        if (options.regions) throw UsageError("--regions writes table files; it needs --format tbl");
        if (options.outDir) throw UsageError("--format csv prints to standard output; --out-dir needs --format tbl");
        if (options.dateFormat) throw UsageError("--format csv writes ISO dates; --date-format needs --format tbl");
        if (options.encoding) throw UsageError("--format csv prints UTF-8; --encoding needs --format tbl");
    }
    return options;
}

std::string UsageText()
{
    return R"(Usage: dayglass-schedule [--place NAME | --lat DEG --lon DEG] [--utc-offset HOURS]
                         [--ramadan YEAR|FIRST-LAST [--calendar unified|umm-al-qura]
                          | --from YYYY-MM-DD [--days N]]
                         [--fajr-angle DEG] [--sunrise-offset MIN] [--maghrib-offset MIN]
                         [--rounding floor|nearest|up] [--high-latitude seventh|middle|angle]
                         [--format tbl|csv] [--date-format PATTERN]
                         [--regions kg|near|FILE] [--encoding cp1251|utf8] [--out-dir DIR]
       dayglass-schedule --list-places

Computes the times of the fasting days from the sun's position and writes the
dayglass widget's table files, or prints them as CSV.

Place
  --place NAME        a place of the list (see --list-places): every district centre and
                      town of Kyrgyzstan, and cities abroad where many Kyrgyz live and work,
                      in Latin or Cyrillic letters (Russian or Kyrgyz), any letter case,
                      hyphens and blanks ignored: Bishkek, Ош, Жалал-Абад, Moscow, Almaty,
                      Istanbul, Seoul, ... (default: Bishkek)
  --lat DEG --lon DEG any other place, degrees north and east (south and west negative)
  --utc-offset HOURS  the clock's offset from UTC, as 6, 5.5 or 5:45, without daylight
                      saving (default: the place's own, as --list-places shows it; 6,
                      Kyrgyzstan, for --lat and --lon)
  --list-places       print the list and do nothing else: one place a line in UTF-8,
                      fields separated by a TAB: Latin name, Russian name, Kyrgyz name (the
                      Russian one where Kyrgyz has no form of its own), country code,
                      latitude, longitude (4 decimals), UTC offset in minutes (360, -300).
                      Kyrgyzstan's regional centres first, Bishkek first; then its other
                      places by Russian name; then the places abroad by country and name.
                      Coordinates: GeoNames (geonames.org), CC BY 4.0.

Days
  --ramadan YEAR      the fasting month by the place's calendar (see --calendar): a Hijri
                      year (1447) or the Gregorian year in which the month begins (2027);
                      29 or 30 days as that calendar has it. The tables cover Hijri
                      1440-1500. The table file also holds the day before and the day
                      after each month, marked, for the widget's correction of a first or
                      last day that the Muftiate announces a day apart from the calendar.
  --ramadan FIRST-LAST  every fasting month of a range of years of one kind, in order, in
                      one table: 1448-1458 (Hijri) or 2027-2036 (Gregorian: the months that
                      begin in those years, both of a year that has two).
  --from YYYY-MM-DD   the first day instead, and --days N how many (default: 30),
                      up to 9999-12-31.
                      Without either, the month of Ramadan under way, or else the next.
  --calendar NAME     which calendar gives the fasting months (default: the place's own;
                      unified for --lat and --lon):
                        unified      the unified Hijri calendar that Kyrgyzstan's Muftiate,
                                     Türkiye's Diyanet and the muftiates of the Turkic
                                     states keep: the announced and published months up to
                                     Hijri 1457 (2035), then computed by its rule (the Moon
                                     5 deg high and 8 deg from the Sun at sunset somewhere
                                     before 00:00 UTC); every listed place but those below
                        umm-al-qura  the official Umm al-Qura calendar of Saudi Arabia
                                     (KACST): the places in Saudi Arabia, the Emirates and
                                     Qatar

Profile (the defaults reproduce the Kyrgyz Muftiate's timetables)
  --fajr-angle DEG    dawn (the end of the pre-dawn meal, the morning time) when the sun
                      is DEG below the horizon (default: 18), with no extra margin
  --sunrise-offset MIN  minutes added to sunrise (default: 0)
  --maghrib-offset MIN  minutes added to sunset for iftar, the evening time (default: 7);
                      sunrise and sunset are taken with the sun's centre 0.833 deg below
                      the horizon
  --rounding MODE     from seconds to the minute shown (default: floor):
                        floor    drops the seconds: the morning time comes up to a minute
                                 earlier (the safe side for ending the meal), and the
                                 evening time up to a minute earlier too, which the
                                 iftar margin covers
                        nearest  to the nearer minute, either way by up to 30 seconds
                        up       the opposite of floor for both: the morning time up to
                                 a minute later, the evening time up to a minute later
  --high-latitude RULE  dawn where the sun does not get as low as the dawn angle
                      (default: angle):
                        seventh  sunrise minus a seventh of the night
                        middle   sunrise minus half the night
                        angle    sunrise minus DEG/60 of the night
                      A day without sunrise or sunset is an error that names the day.

Output
  --format tbl        (default) write new2010.tbl into --out-dir: per day the date, the
                      morning time H:MM and the evening time HH:MM in the widget's
                      columns, CR LF. A morning hour of 10 or more or an evening hour
                      under 10 is an error: the widget would misread it.
  --format csv        print "date,fajr,sunrise,maghrib" (ISO date, H:MM), one line per
                      day, to standard output
  --date-format PATTERN  the date column of new2010.tbl, as the widget's system writes
                      its short date: dd, MM, yy or yyyy, each once, and separators,
                      10 characters in all (default: dd.MM.yyyy, the Kyrgyz and Russian
                      short date)
  --regions kg|near|FILE  also write reagion.tbl, the widget's region menu, and diff.tbl,
                      the current region. Each region gets the whole number of minutes
                      that minimises the largest error of both times over the days; the
                      largest remaining error goes to standard error.
                        kg    the 15 regional centres of Kyrgyzstan, Bishkek first, on the
                              reference place's clock, with a warning above 3 minutes
                              (generate a table for that place instead)
                        near  the reference place first (offset 0), then every listed
                              place, of any country, that one offset serves within 1 minute
                              for both times on every day, each place on its own clock
                              (its UTC offset), nearest first, 100 regions at most
                        FILE  CSV lines name,latitude,longitude (UTF-8; a name with a comma
                              in double quotes, a quote inside them doubled) on the
                              reference place's clock. The widget's menu lists every
                              region, so FILE holds at most 100 regions, 256 bytes a line
                              (the line end not counted) and 64 KiB in all.
                      diff.tbl follows the new list: when the old one names a region that
                      the new reagion.tbl lists, it gets that region's new offset;
                      otherwise it names the reference place with offset 0.
  --encoding cp1251|utf8  how the table files are written (default: cp1251, the widget's
                      ANSI tables; every name must exist in code page 1251). utf8: UTF-8
                      after the byte order mark (EF BB BF), CR LF, so names may hold any
                      letter (Kyrgyz ү, ө, ң). The names written are the Russian ones, or
                      FILE's. An old diff.tbl is read in either encoding.
  --out-dir DIR       where the table files go (default: the current directory; created
                      when missing). Each file is replaced in one step by a new file of a
                      random name written beside it; the two or three files are replaced
                      all or none: when one cannot be, the others keep (or get back)
                      their old content.

Exit codes: 0 done; 1 no table can be made (a day without sunrise, a time that does not
fit the widget's columns, a file that cannot be written); 2 bad input, nothing written.
)";
}

}  // namespace schedule
