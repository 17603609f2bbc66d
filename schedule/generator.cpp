#include "generator.h"

#include <charconv>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "cp1251.h"
#include "file_replace.h"
#include "options.h"
#include "places.h"
#include "region_csv.h"
#include "region_fit.h"
#include "umm_al_qura.h"

namespace schedule {

namespace {

constexpr std::string_view kProgram = "dayglass-schedule";
constexpr std::string_view kScheduleFile = "new2010.tbl";
constexpr std::string_view kRegionListFile = "reagion.tbl";
constexpr std::string_view kCurrentRegionFile = "diff.tbl";
constexpr int kFirstGregorianYear = 1600;  // a smaller --ramadan year is a Hijri year
constexpr std::int64_t kSecondsPerDay = 86400;

std::string CoordinatesText(Coordinates place)
{
    char text[64];
    auto fixed = [&](char* from, double value) {
        return std::to_chars(from, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
    };
    char* end = fixed(text, place.latitudeDeg);
    *end++ = ',';
    *end++ = ' ';
    end = fixed(end, place.longitudeDeg);
    return {text, end};
}

Region ReferencePlace(const Options& options)
{
    if (options.latitudeDeg) {
        const Coordinates place{*options.latitudeDeg, *options.longitudeDeg};
        return {CoordinatesText(place), CoordinatesText(place), place};
    }
    const std::string name = options.place.value_or("Bishkek");
    const auto known = FindPlace(name);
    if (!known)
        throw UsageError("unknown place \"" + name +
                         "\"; give one of the regional centres (see --help) or --lat and --lon");
    return {known->russian, known->latin, known->coordinates};
}

std::string HijriMonthText(const RamadanMonth& month)
{
    return "Hijri " + std::to_string(month.hijriYear) + " from " + FormatIso(month.firstDay);
}

DayRange RamadanDays(int year)
{
    const auto table = RamadanTable();
    const std::string range = std::to_string(table.front().hijriYear) + "-" + std::to_string(table.back().hijriYear) +
                              " (Gregorian " + std::to_string(table.front().firstDay.year) + "-" +
                              std::to_string(table.back().firstDay.year) + ")";
    if (year < kFirstGregorianYear) {
        const auto month = RamadanOfHijriYear(year);
        if (!month)
            throw UsageError("--ramadan: Hijri year " + std::to_string(year) + " is outside the table " + range +
                             "; give --from and --days");
        return {month->firstDay, month->lengthDays};
    }
    const auto months = RamadansBeginningIn(year);
    if (months.empty())
        throw UsageError("--ramadan: " + std::to_string(year) + " is outside the table " + range +
                         "; give --from and --days");
    if (months.size() > 1)
        throw UsageError("--ramadan: " + std::to_string(year) + " has two fasting months, " +
                         HijriMonthText(months[0]) + " and " + HijriMonthText(months[1]) + "; give the Hijri year");
    return {months[0].firstDay, months[0].lengthDays};
}

DayRange RequestedDays(const Options& options, std::int64_t nowUnixSeconds)
{
    if (options.from) return {*options.from, options.days.value_or(kDefaultDays)};
    if (options.ramadanYear) return RamadanDays(*options.ramadanYear);
    const std::int64_t localSeconds = nowUnixSeconds + options.profile.utcOffsetMin * std::int64_t{60};
    const std::int64_t localDay =
        (localSeconds >= 0 ? localSeconds : localSeconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const CivilDate today = CivilFromDays(static_cast<long>(localDay));
    const auto month = CurrentOrNextRamadan(today);
    if (!month)
        throw UsageError("the Umm al-Qura table has no fasting month after " + FormatIso(today) + "; give --from");
    return {month->firstDay, month->lengthDays};
}

std::vector<Region> RequestedRegions(const std::string& regions)
{
    if (regions == "kg") {
        std::vector<Region> list;
        for (const KnownPlace& place : KyrgyzPlaces()) list.push_back({place.russian, place.latin, place.coordinates});
        return list;
    }
    return ParseRegionCsv(ReadRegionFile(regions), regions);
}

std::vector<ShownTimes> ShownTimesOf(const std::vector<MinuteTimes>& times)
{
    std::vector<ShownTimes> shown;
    shown.reserve(times.size());
    for (const MinuteTimes& day : times) shown.push_back({day.fajr, day.maghrib});
    return shown;
}

std::string Sign(int offset)
{
    return offset > 0 ? "+" + std::to_string(offset) : std::to_string(offset);
}

void WriteTables(const std::filesystem::path& directory, const TableFiles& files, std::ostream& err)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) throw FileError("cannot create " + directory.string() + ": " + error.message());
    ReplaceFileContent(directory / kScheduleFile, files.schedule);
    err << kProgram << ": wrote " << (directory / kScheduleFile).string() << "\n";
    if (files.regionList.empty()) return;
    ReplaceFileContent(directory / kRegionListFile, files.regionList);
    err << kProgram << ": wrote " << (directory / kRegionListFile).string() << "\n";
    const std::filesystem::path current = directory / kCurrentRegionFile;
    if (std::filesystem::exists(current, error) || error) {
        err << kProgram << ": kept " << current.string() << " (the region chosen in the widget)\n";
        return;
    }
    ReplaceFileContent(current, files.currentRegion);
    err << kProgram << ": wrote " << current.string() << "\n";
}

}  // namespace

std::vector<MinuteTimes> ComputeSchedule(Coordinates place, DayRange days, const Profile& profile)
{
    std::vector<MinuteTimes> times;
    times.reserve(static_cast<std::size_t>(days.count));
    const long first = DaysFromCivil(days.first);
    for (int i = 0; i < days.count; ++i) times.push_back(MinuteTimesOf(place, CivilFromDays(first + i), profile));
    return times;
}

TableFiles BuildTableFiles(const Region& reference, DayRange days, const Profile& profile, const DatePattern& pattern,
                           const std::optional<std::vector<Region>>& regions)
{
    const std::vector<MinuteTimes> times = ComputeSchedule(reference.coordinates, days, profile);
    TableFiles files;
    std::vector<std::string> lines;
    lines.reserve(times.size());
    const long first = DaysFromCivil(days.first);
    for (std::size_t i = 0; i < times.size(); ++i)
        lines.push_back(
            ScheduleLine(pattern, CivilFromDays(first + static_cast<long>(i)), times[i].fajr, times[i].maghrib));
    files.schedule = TableFileBytes(lines);
    if (!regions) return files;

    const std::vector<ShownTimes> referenceShown = ShownTimesOf(times);
    std::vector<RegionOffset> offsets;
    for (const Region& region : *regions) {
        std::vector<MinuteTimes> own;
        try {
            own = ComputeSchedule(region.coordinates, days, profile);
        } catch (const NoTimeError& error) {
            throw NoTimeError("region " + region.label + ": " + error.what());
        }
        const OffsetFit fit = FitOffset(referenceShown, ShownTimesOf(own));
        offsets.push_back({region.name, fit.offsetMinutes});
        files.regions.push_back({region.label, fit.offsetMinutes, fit.largestErrorMinutes});
    }
    files.regionList = TableFileBytes(RegionListLines(offsets));
    files.currentRegion = TableFileBytes(CurrentRegionLines({reference.name, 0}));
    return files;
}

int RunSchedule(std::span<const std::string> arguments, std::int64_t nowUnixSeconds, std::ostream& out,
                std::ostream& err)
{
    Options options;
    Region reference;
    DayRange days;
    std::optional<DatePattern> pattern;
    std::optional<std::vector<Region>> regions;
    try {
        options = ParseOptions(arguments);
        if (options.help) {
            out << UsageText();
            return kExitDone;
        }
        reference = ReferencePlace(options);
        days = RequestedDays(options, nowUnixSeconds);
        if (options.format == OutputFormat::Tbl) {
            try {
                pattern = DatePattern::Parse(options.dateFormat.value_or(std::string(kDefaultDatePattern)));
            } catch (const std::invalid_argument& error) {
                throw UsageError(std::string("--date-format: ") + error.what());
            }
            if (options.regions) regions = RequestedRegions(*options.regions);
        }
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitBadInput;
    }

    try {
        if (options.format == OutputFormat::Csv) {
            const std::vector<MinuteTimes> times = ComputeSchedule(reference.coordinates, days, options.profile);
            std::ostringstream text;
            text << kCsvHeading << "\n";
            const long first = DaysFromCivil(days.first);
            for (std::size_t i = 0; i < times.size(); ++i)
                text << CsvLine(CivilFromDays(first + static_cast<long>(i)), times[i]) << "\n";
            out << text.str() << std::flush;
            return out ? kExitDone : kExitFailed;
        }

        const TableFiles files = BuildTableFiles(reference, days, options.profile, *pattern, regions);
        for (const RegionReport& region : files.regions) {
            err << kProgram << ": " << region.label << ": " << Sign(region.offsetMinutes) << " min, largest error "
                << region.largestErrorMinutes << " min\n";
            if (region.largestErrorMinutes > kLargestGoodRegionErrorMin)
                err << kProgram << ": warning: " << region.label << " is off by up to " << region.largestErrorMinutes
                    << " min with a single offset; generate a table for that place instead\n";
        }
        WriteTables(options.outDir.value_or(std::filesystem::path(".")), files, err);
        err << kProgram << ": " << days.count << " days from " << FormatIso(days.first) << " for " << reference.label
            << "\n";
    } catch (const NoTimeError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    } catch (const ColumnError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    } catch (const FileError& error) {
        err << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace schedule
