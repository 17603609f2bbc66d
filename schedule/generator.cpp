#include "generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "angles.h"
#include "cp1251.h"
#include "fasting_months.h"
#include "file_replace.h"
#include "options.h"
#include "places.h"
#include "region_csv.h"
#include "region_fit.h"
#include "utf8_path.h"

namespace schedule {

namespace {

constexpr std::string_view kProgram = "dayglass-schedule";
constexpr std::string_view kScheduleFile = "new2010.tbl";
constexpr std::string_view kRegionListFile = "reagion.tbl";
constexpr std::string_view kCurrentRegionFile = "diff.tbl";
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr double kEarthRadiusKm = 6371.0;
// diff.tbl holds an offset and a name: anything longer is not one of the widget's.
constexpr std::size_t kLargestCurrentRegionFile = 4096;
// --regions near first tries every this many days, which turns most far places away after a
// handful of days, then the days between.
constexpr std::size_t kNearSampleStride = 8;

// Four decimals; a value that they show as zero is written 0.0000, never -0.0000.
std::string Fixed4(double value)
{
    constexpr double kHalfOfTheLastDecimal = 0.00005;
    if (std::abs(value) < kHalfOfTheLastDecimal) value = 0;
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr};
}

std::string CoordinatesText(Coordinates place)
{
    return Fixed4(place.latitudeDeg) + ", " + Fixed4(place.longitudeDeg);
}

Region RegionOf(const KnownPlace& place)
{
    return {place.russian, place.latin, place.coordinates, place.utcOffsetMinutes};
}

struct ReferenceWithCalendar {
    Region region;
    Calendar calendar = Calendar::Unified;
};

ReferenceWithCalendar ReferencePlace(const Options& options)
{
    if (options.latitudeDeg) {
        const Coordinates place{*options.latitudeDeg, *options.longitudeDeg};
        return {{CoordinatesText(place), CoordinatesText(place), place, std::nullopt}, Calendar::Unified};
    }
    const std::string name = options.place.value_or("Bishkek");
    const auto known = FindPlace(name);
    if (!known) throw UsageError("unknown place \"" + name + "\"; give one of --list-places or --lat and --lon");
    return {RegionOf(*known), CalendarOfCountry(known->country)};
}

std::string HijriMonthText(const RamadanMonth& month)
{
    return "Hijri " + std::to_string(month.hijriYear) + " from " + FormatIso(month.firstDay);
}

DayRange DaysOf(const RamadanMonth& month)
{
    return {month.firstDay, month.lengthDays, month.hijriYear};
}

std::vector<DayRange> RamadanDays(Calendar calendar, YearRange years)
{
    const auto table = RamadanTable(calendar);
    const std::string range = std::to_string(table.front().hijriYear) + "-" + std::to_string(table.back().hijriYear) +
                              " (Gregorian " + std::to_string(table.front().firstDay.year) + "-" +
                              std::to_string(table.back().firstDay.year) + ")";
    std::vector<DayRange> days;
    for (int year = years.first; year <= years.last; ++year) {
        if (year < kFirstGregorianYear) {
            const auto month = RamadanOfHijriYear(calendar, year);
            if (!month)
                throw UsageError("--ramadan: Hijri year " + std::to_string(year) + " is outside the table " + range +
                                 "; give --from and --days");
            days.push_back(DaysOf(*month));
            continue;
        }
        const auto months = RamadansBeginningIn(calendar, year);
        if (months.empty())
            throw UsageError("--ramadan: " + std::to_string(year) + " is outside the table " + range +
                             "; give --from and --days");
        if (months.size() > 1 && !years.range)
            throw UsageError("--ramadan: " + std::to_string(year) + " has two fasting months, " +
                             HijriMonthText(months[0]) + " and " + HijriMonthText(months[1]) + "; give the Hijri year");
        for (const RamadanMonth& month : months) days.push_back(DaysOf(month));
    }
    return days;
}

std::vector<DayRange> RequestedDays(const Options& options, Calendar calendar, const Profile& profile,
                                    std::int64_t nowUnixSeconds)
{
    if (options.from) return {{*options.from, options.days.value_or(kDefaultDays)}};
    if (options.ramadanYears) return RamadanDays(calendar, *options.ramadanYears);
    const std::int64_t localSeconds = nowUnixSeconds + profile.utcOffsetMin * std::int64_t{60};
    const std::int64_t localDay =
        (localSeconds >= 0 ? localSeconds : localSeconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const CivilDate today = CivilFromDays(static_cast<long>(localDay));
    const auto month = CurrentOrNextRamadan(calendar, today);
    if (!month)
        throw UsageError("the " + std::string(CalendarName(calendar)) +
                         " calendar's table has no fasting month after " + FormatIso(today) + "; give --from");
    return {DaysOf(*month)};
}

// The listed places around the reference (kNearestRegionsKm), nearest first.
std::vector<Region> NearCandidates(const Region& reference)
{
    std::vector<Region> candidates;
    for (const KnownPlace& place : AllPlaces())
        if (place.latin != reference.label && DistanceKm(reference.coordinates, place.coordinates) <= kNearestRegionsKm)
            candidates.push_back(RegionOf(place));
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Region& a, const Region& b) {
        return DistanceKm(reference.coordinates, a.coordinates) < DistanceKm(reference.coordinates, b.coordinates);
    });
    return candidates;
}

std::vector<Region> RequestedRegions(const std::string& regions, const Region& reference, TableEncoding encoding)
{
    if (regions == kKgRegions) {
        std::vector<Region> list;
        // On the reference place's clock, as a regions file is.
        for (const KnownPlace& place : KgRegions())
            list.push_back({place.russian, place.latin, place.coordinates, std::nullopt});
        return list;
    }
    if (regions == kNearRegions) return NearCandidates(reference);
    return ParseRegionCsv(ReadRegionFile(regions), regions, encoding);
}

// One day of the table, with what marks it.
struct TableDay {
    CivilDate date;
    ScheduleMark mark;
};

// Every day that the table lists, in order: a calendar's month with its day before and day after.
std::vector<TableDay> TableDaysOf(const std::vector<DayRange>& days)
{
    std::vector<TableDay> table;
    for (const DayRange& range : days) {
        const long first = DaysFromCivil(range.first);
        const bool marked = range.hijriYear != 0;
        if (marked) table.push_back({CivilFromDays(first - 1), {ScheduleMark::Kind::DayBefore, range.hijriYear}});
        for (int i = 0; i < range.count; ++i) table.push_back({CivilFromDays(first + i), {}});
        if (marked)
            table.push_back({CivilFromDays(first + range.count), {ScheduleMark::Kind::DayAfter, range.hijriYear}});
    }
    return table;
}

ShownTimes ShownOf(const MinuteTimes& times)
{
    return {times.fajr, times.maghrib};
}

Profile OnClockOf(const Region& region, const Profile& profile)
{
    Profile own = profile;
    if (region.utcOffsetMinutes) own.utcOffsetMin = *region.utcOffsetMinutes;
    return own;
}

// The region's fit over every day. Throws NoTimeError naming the region.
OffsetFit FitOverAllDays(const Region& region, const std::vector<CivilDate>& dates,
                         const std::vector<ShownTimes>& reference, const Profile& profile)
{
    const Profile own = OnClockOf(region, profile);
    DifferenceRange range;
    try {
        for (std::size_t i = 0; i < dates.size(); ++i)
            range.Add(reference[i], ShownOf(MinuteTimesOf(region.coordinates, dates[i], own)));
    } catch (const NoTimeError& error) {
        throw NoTimeError("region " + region.label + ": " + error.what());
    }
    return range.Fit();
}

// The region's fit when it is within `largestError` on every day, else nullopt, as soon as
// one day shows it is not; a region without a time on some day is not near either.
std::optional<OffsetFit> FitWithin(const Region& region, const std::vector<CivilDate>& dates,
                                   const std::vector<ShownTimes>& reference, const Profile& profile, int largestError)
{
    const Profile own = OnClockOf(region, profile);
    DifferenceRange range;
    auto add = [&](std::size_t day) {
        range.Add(reference[day], ShownOf(MinuteTimesOf(region.coordinates, dates[day], own)));
        return range.Spread() <= 2 * largestError;
    };
    try {
        for (std::size_t day = 0; day < dates.size(); day += kNearSampleStride)
            if (!add(day)) return std::nullopt;
        for (std::size_t day = 0; day < dates.size(); ++day)
            if (day % kNearSampleStride != 0 && !add(day)) return std::nullopt;
    } catch (const NoTimeError&) {
        return std::nullopt;
    }
    return range.Fit();
}

std::string Sign(int offset)
{
    return offset > 0 ? "+" + std::to_string(offset) : std::to_string(offset);
}

// At most kLargestCurrentRegionFile bytes of the old diff.tbl; nullopt when there is none or
// it cannot be read (a folder included).
std::optional<std::string> ReadOldCurrentRegion(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kLargestCurrentRegionFile + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestCurrentRegionFile) return std::nullopt;
    return bytes;
}

void SayCurrentRegion(const CurrentRegion& current, std::ostream& err)
{
    err << kProgram << ": " << kCurrentRegionFile << ": ";
    switch (current.source) {
    case CurrentRegion::Source::Reference:
        err << "the reference place, " << current.region.name << ", offset 0\n";
        return;
    case CurrentRegion::Source::Kept:
        err << "kept the region chosen in the widget, " << current.region.name << ", with its new offset "
            << Sign(current.region.offsetMinutes) << " min\n";
        return;
    case CurrentRegion::Source::Replaced:
        err << "the region chosen in the widget, \"" << current.oldName
            << "\", is not in the new list; replaced by the reference place, " << current.region.name << ", offset 0\n";
        return;
    }
}

void WriteTables(const std::filesystem::path& directory, const TableFiles& files, std::ostream& err)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) throw FileError("cannot create " + Utf8Of(directory) + ": " + error.message());
    std::vector<FileContent> contents{{directory / kScheduleFile, files.schedule}};
    if (!files.regionList.empty()) {
        contents.push_back({directory / kRegionListFile, files.regionList});
        contents.push_back({directory / kCurrentRegionFile, files.currentRegion});
    }
    ReplaceFilesTogether(contents);
    for (const FileContent& file : contents) err << kProgram << ": wrote " << Utf8Of(file.path) << "\n";
}

void ListPlaces(std::ostream& out)
{
    std::ostringstream text;
    for (const KnownPlace& place : AllPlaces())
        text << place.latin << '\t' << place.russian << '\t' << place.kyrgyz << '\t' << place.country << '\t'
             << Fixed4(place.coordinates.latitudeDeg) << '\t' << Fixed4(place.coordinates.longitudeDeg) << '\t'
             << place.utcOffsetMinutes << '\n';
    out << text.str() << std::flush;
}

}  // namespace

double DistanceKm(Coordinates from, Coordinates to)
{
    const double dLat = (to.latitudeDeg - from.latitudeDeg) * kDegree;
    const double dLon = (to.longitudeDeg - from.longitudeDeg) * kDegree;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(from.latitudeDeg * kDegree) *
                                                                   std::cos(to.latitudeDeg * kDegree) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

std::vector<MinuteTimes> ComputeSchedule(Coordinates place, DayRange days, const Profile& profile)
{
    std::vector<MinuteTimes> times;
    times.reserve(static_cast<std::size_t>(days.count));
    const long first = DaysFromCivil(days.first);
    for (int i = 0; i < days.count; ++i) times.push_back(MinuteTimesOf(place, CivilFromDays(first + i), profile));
    return times;
}

TableFiles BuildTables(const TableRequest& request)
{
    const std::vector<TableDay> tableDays = TableDaysOf(request.days);
    std::vector<CivilDate> dates;
    dates.reserve(tableDays.size());
    for (const TableDay& day : tableDays) dates.push_back(day.date);
    std::vector<MinuteTimes> times;
    times.reserve(dates.size());
    for (const CivilDate date : dates)
        times.push_back(MinuteTimesOf(request.reference.coordinates, date, request.profile));
    TableFiles files;
    std::vector<std::string> lines;
    lines.reserve(times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        lines.push_back(ScheduleLine(request.pattern, dates[i], times[i].fajr, times[i].maghrib, tableDays[i].mark));
    files.schedule = TableFileBytes(lines, request.encoding);
    if (!request.regions) return files;

    std::vector<ShownTimes> referenceShown;
    referenceShown.reserve(times.size());
    for (const MinuteTimes& day : times) referenceShown.push_back(ShownOf(day));
    if (request.nearRegionsOnly) {
        files.regionOffsets.push_back({request.reference.name, 0});
        files.regions.push_back({request.reference.label, 0, 0});
    }
    for (const Region& region : *request.regions) {
        if (files.regionOffsets.size() == kMostRegions) break;
        std::optional<OffsetFit> fit;
        if (request.nearRegionsOnly)
            fit = FitWithin(region, dates, referenceShown, request.profile, kLargestNearRegionErrorMin);
        else
            fit = FitOverAllDays(region, dates, referenceShown, request.profile);
        if (!fit) continue;
        files.regionOffsets.push_back({region.name, fit->offsetMinutes});
        files.regions.push_back({region.label, fit->offsetMinutes, fit->largestErrorMinutes});
    }
    files.regionList = TableFileBytes(RegionListLines(files.regionOffsets), request.encoding);
    files.currentRegion = TableFileBytes(CurrentRegionLines({request.reference.name, 0}), request.encoding);
    return files;
}

TableFiles BuildTableFiles(const Region& reference, DayRange days, const Profile& profile, const DatePattern& pattern,
                           const std::optional<std::vector<Region>>& regions)
{
    TableRequest request{reference, {days}, profile, pattern, regions};
    return BuildTables(request);
}

CurrentRegion CurrentRegionFor(const std::optional<std::string>& oldBytes, const std::vector<RegionOffset>& list,
                               const RegionOffset& reference)
{
    if (!oldBytes) return {reference, CurrentRegion::Source::Reference, {}};
    const auto lines = TableFileLines(*oldBytes);
    const std::string oldName = lines && lines->size() > 1 ? (*lines)[1] : std::string();
    for (const RegionOffset& region : list)
        if (!oldName.empty() && region.name == oldName) return {region, CurrentRegion::Source::Kept, oldName};
    return {reference, CurrentRegion::Source::Replaced, oldName};
}

int RunSchedule(std::span<const std::string> arguments, std::int64_t nowUnixSeconds, std::ostream& out,
                std::ostream& err)
{
    Options options;
    TableRequest request;
    Calendar calendar = Calendar::Unified;
    try {
        options = ParseOptions(arguments);
        if (options.help) {
            out << UsageText();
            return kExitDone;
        }
        if (options.listPlaces) {
            ListPlaces(out);
            return out ? kExitDone : kExitFailed;
        }
        const ReferenceWithCalendar place = ReferencePlace(options);
        request.reference = place.region;
        calendar = options.calendar.value_or(place.calendar);
        request.profile = options.profile;
        if (!options.utcOffsetGiven && request.reference.utcOffsetMinutes)
            request.profile.utcOffsetMin = *request.reference.utcOffsetMinutes;
        request.days = RequestedDays(options, calendar, request.profile, nowUnixSeconds);
        request.encoding = options.encoding.value_or(TableEncoding::Cp1251);
        if (options.format == OutputFormat::Tbl) {
            try {
                request.pattern = DatePattern::Parse(options.dateFormat.value_or(std::string(kDefaultDatePattern)));
            } catch (const std::invalid_argument& error) {
                throw UsageError(std::string("--date-format: ") + error.what());
            }
            if (options.regions) {
                request.regions = RequestedRegions(*options.regions, request.reference, request.encoding);
                request.nearRegionsOnly = *options.regions == kNearRegions;
            }
        }
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitBadInput;
    }

    const Region& reference = request.reference;
    try {
        if (options.format == OutputFormat::Csv) {
            std::ostringstream text;
            text << kCsvHeading << "\n";
            for (const DayRange& range : request.days) {
                const std::vector<MinuteTimes> times = ComputeSchedule(reference.coordinates, range, request.profile);
                const long first = DaysFromCivil(range.first);
                for (std::size_t i = 0; i < times.size(); ++i)
                    text << CsvLine(CivilFromDays(first + static_cast<long>(i)), times[i]) << "\n";
            }
            out << text.str() << std::flush;
            return out ? kExitDone : kExitFailed;
        }

        TableFiles files = BuildTables(request);
        for (const RegionReport& region : files.regions) {
            err << kProgram << ": " << region.label << ": " << Sign(region.offsetMinutes) << " min, largest error "
                << region.largestErrorMinutes << " min\n";
            if (region.largestErrorMinutes > kLargestGoodRegionErrorMin)
                err << kProgram << ": warning: " << region.label << " is off by up to " << region.largestErrorMinutes
                    << " min with a single offset; generate a table for that place instead\n";
        }
        const std::filesystem::path directory = options.outDir.value_or(std::filesystem::path("."));
        if (request.regions) {
            const CurrentRegion current = CurrentRegionFor(ReadOldCurrentRegion(directory / kCurrentRegionFile),
                                                           files.regionOffsets, {reference.name, 0});
            files.currentRegion = TableFileBytes(CurrentRegionLines(current.region), request.encoding);
            SayCurrentRegion(current, err);
        }
        WriteTables(directory, files, err);
        int dayCount = 0;
        for (const DayRange& range : request.days) dayCount += range.count;
        err << kProgram << ": " << dayCount << " days";
        if (request.days.size() > 1) err << " in " << request.days.size() << " months";
        err << " from " << FormatIso(request.days.front().first) << " for " << reference.label;
        if (request.days.front().hijriYear != 0)
            err << " by the " << CalendarName(calendar) << " calendar, each month with its day before and after";
        err << "\n";
    } catch (const NoTimeError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    } catch (const ColumnError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    } catch (const EncodingError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    } catch (const FileError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace schedule
