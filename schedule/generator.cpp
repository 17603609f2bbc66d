#include "generator.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "cp1251.hpp"
#include "file_replace.hpp"
#include "options.hpp"
#include "places.hpp"
#include "region_fit.hpp"
#include "umm_al_qura.hpp"

namespace dayglass::schedule {
namespace {

constexpr std::string_view kProgram = "dayglass-schedule";
constexpr std::string_view kScheduleFile = "new2010.tbl";
constexpr std::string_view kRegionListFile = "reagion.tbl";
constexpr std::string_view kCurrentRegionFile = "diff.tbl";
constexpr std::string_view kRegionCsvHeading = "name,latitude,longitude";
constexpr int kFirstGregorianYear = 1600;  // a smaller --ramadan year is a Hijri year
constexpr std::int64_t kSecondsPerDay = 86400;

std::string coordinates_text(Coordinates place) {
  char text[64];
  auto fixed = [&](char* from, double value) {
    return std::to_chars(from, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
  };
  char* end = fixed(text, place.latitude_deg);
  *end++ = ',';
  *end++ = ' ';
  end = fixed(end, place.longitude_deg);
  return {text, end};
}

// The name must go into a code page 1251 file and onto one line.
void check_region_name(const std::string& name, const std::string& where) {
  if (name.empty()) throw UsageError(where + ": the region has no name");
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) throw UsageError(where + ": the region name has a control character");
  }
  try {
    utf8_to_cp1251(name);
  } catch (const EncodingError& error) {
    throw UsageError(where + ": region name " + error.what());
  }
}

Region reference_place(const Options& options) {
  if (options.latitude_deg) {
    const Coordinates place{*options.latitude_deg, *options.longitude_deg};
    return {coordinates_text(place), coordinates_text(place), place};
  }
  const std::string name = options.place.value_or("Bishkek");
  const auto known = find_place(name);
  if (!known) {
    throw UsageError("unknown place \"" + name + "\"; give one of the regional centres (see --help) or --lat and --lon");
  }
  return {known->russian, known->latin, known->coordinates};
}

std::string hijri_month_text(const RamadanMonth& month) {
  return "Hijri " + std::to_string(month.hijri_year) + " from " + format_iso(month.first_day);
}

DayRange ramadan_days(int year) {
  const auto table = ramadan_table();
  const std::string range = std::to_string(table.front().hijri_year) + "-" + std::to_string(table.back().hijri_year) +
                            " (Gregorian " + std::to_string(table.front().first_day.year) + "-" +
                            std::to_string(table.back().first_day.year) + ")";
  if (year < kFirstGregorianYear) {
    const auto month = ramadan_of_hijri_year(year);
    if (!month) {
      throw UsageError("--ramadan: Hijri year " + std::to_string(year) + " is outside the table " + range +
                       "; give --from and --days");
    }
    return {month->first_day, month->length_days};
  }
  const auto months = ramadans_beginning_in(year);
  if (months.empty()) {
    throw UsageError("--ramadan: " + std::to_string(year) + " is outside the table " + range +
                     "; give --from and --days");
  }
  if (months.size() > 1) {
    throw UsageError("--ramadan: " + std::to_string(year) + " has two fasting months, " +
                     hijri_month_text(months[0]) + " and " + hijri_month_text(months[1]) + "; give the Hijri year");
  }
  return {months[0].first_day, months[0].length_days};
}

DayRange requested_days(const Options& options, std::int64_t now_unix_seconds) {
  if (options.from) return {*options.from, options.days.value_or(kDefaultDays)};
  if (options.ramadan_year) return ramadan_days(*options.ramadan_year);
  const std::int64_t local_seconds = now_unix_seconds + options.profile.utc_offset_min * std::int64_t{60};
  const std::int64_t local_day = (local_seconds >= 0 ? local_seconds : local_seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
  const CivilDate today = civil_from_days(static_cast<long>(local_day));
  const auto month = current_or_next_ramadan(today);
  if (!month) throw UsageError("the Umm al-Qura table has no fasting month after " + format_iso(today) + "; give --from");
  return {month->first_day, month->length_days};
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) throw UsageError("--regions: cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Region> requested_regions(const std::string& regions) {
  if (regions == "kg") {
    std::vector<Region> list;
    for (const KnownPlace& place : kyrgyz_places()) list.push_back({place.russian, place.latin, place.coordinates});
    return list;
  }
  return parse_region_csv(read_whole_file(regions), regions);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::vector<ShownTimes> shown_times(const std::vector<MinuteTimes>& times) {
  std::vector<ShownTimes> shown;
  shown.reserve(times.size());
  for (const MinuteTimes& day : times) shown.push_back({day.fajr, day.maghrib});
  return shown;
}

std::string sign(int offset) { return offset > 0 ? "+" + std::to_string(offset) : std::to_string(offset); }

void write_tables(const std::filesystem::path& directory, const TableFiles& files, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) throw FileError("cannot create " + directory.string() + ": " + error.message());
  replace_file(directory / kScheduleFile, files.schedule);
  err << kProgram << ": wrote " << (directory / kScheduleFile).string() << "\n";
  if (files.region_list.empty()) return;
  replace_file(directory / kRegionListFile, files.region_list);
  err << kProgram << ": wrote " << (directory / kRegionListFile).string() << "\n";
  const std::filesystem::path current = directory / kCurrentRegionFile;
  if (std::filesystem::exists(current, error) || error) {
    err << kProgram << ": kept " << current.string() << " (the region chosen in the widget)\n";
    return;
  }
  replace_file(current, files.current_region);
  err << kProgram << ": wrote " << current.string() << "\n";
}

}  // namespace

std::vector<Region> parse_region_csv(std::string_view text, std::string_view file_name) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Region> regions;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    const std::string where = std::string(file_name) + " line " + std::to_string(line_number);
    if (line.empty() || line.starts_with("#")) continue;
    if (regions.empty() && line == kRegionCsvHeading) continue;
    const std::size_t second = line.rfind(',');
    const std::size_t first = second == std::string_view::npos || second == 0 ? std::string_view::npos
                                                                                : line.rfind(',', second - 1);
    if (first == std::string_view::npos) throw UsageError(where + ": expected name,latitude,longitude");
    std::string_view name = trimmed(line.substr(0, first));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    Coordinates coordinates;
    try {
      coordinates.latitude_deg = parse_number_in("latitude", trimmed(line.substr(first + 1, second - first - 1)), -90, 90);
      coordinates.longitude_deg = parse_number_in("longitude", trimmed(line.substr(second + 1)), -180, 180);
    } catch (const UsageError& error) {
      throw UsageError(where + ": " + error.what());
    }
    check_region_name(std::string(name), where);
    regions.push_back({std::string(name), std::string(name), coordinates});
  }
  if (regions.empty()) throw UsageError(std::string(file_name) + ": no regions");
  return regions;
}

std::vector<MinuteTimes> compute_schedule(Coordinates place, DayRange days, const Profile& profile) {
  std::vector<MinuteTimes> times;
  times.reserve(static_cast<std::size_t>(days.count));
  const long first = days_from_civil(days.first);
  for (int i = 0; i < days.count; ++i) times.push_back(minute_times(place, civil_from_days(first + i), profile));
  return times;
}

TableFiles build_table_files(const Region& reference, DayRange days, const Profile& profile,
                             const DatePattern& pattern, const std::optional<std::vector<Region>>& regions) {
  const std::vector<MinuteTimes> times = compute_schedule(reference.coordinates, days, profile);
  TableFiles files;
  std::vector<std::string> lines;
  lines.reserve(times.size());
  const long first = days_from_civil(days.first);
  for (std::size_t i = 0; i < times.size(); ++i) {
    lines.push_back(schedule_line(pattern, civil_from_days(first + static_cast<long>(i)), times[i].fajr, times[i].maghrib));
  }
  files.schedule = table_file_bytes(lines);
  if (!regions) return files;

  const std::vector<ShownTimes> reference_shown = shown_times(times);
  std::vector<RegionOffset> offsets;
  for (const Region& region : *regions) {
    std::vector<MinuteTimes> own;
    try {
      own = compute_schedule(region.coordinates, days, profile);
    } catch (const NoTimeError& error) {
      throw NoTimeError("region " + region.label + ": " + error.what());
    }
    const OffsetFit fit = fit_offset(reference_shown, shown_times(own));
    offsets.push_back({region.name, fit.offset_minutes});
    files.regions.push_back({region.label, fit.offset_minutes, fit.largest_error_minutes});
  }
  files.region_list = table_file_bytes(region_list_lines(offsets));
  files.current_region = table_file_bytes(current_region_lines({reference.name, 0}));
  return files;
}

int run_schedule(std::span<const std::string> arguments, std::int64_t now_unix_seconds, std::ostream& out,
                 std::ostream& err) {
  Options options;
  Region reference;
  DayRange days;
  std::optional<DatePattern> pattern;
  std::optional<std::vector<Region>> regions;
  try {
    options = parse_options(arguments);
    if (options.help) {
      out << usage_text();
      return kExitDone;
    }
    reference = reference_place(options);
    days = requested_days(options, now_unix_seconds);
    if (options.format == OutputFormat::tbl) {
      try {
        pattern = DatePattern::parse(options.date_format.value_or(std::string(kDefaultDatePattern)));
      } catch (const std::invalid_argument& error) {
        throw UsageError(std::string("--date-format: ") + error.what());
      }
      if (options.regions) regions = requested_regions(*options.regions);
    }
  } catch (const UsageError& error) {
    err << kProgram << ": " << error.what() << "\n";
    return kExitBadInput;
  }

  try {
    if (options.format == OutputFormat::csv) {
      const std::vector<MinuteTimes> times = compute_schedule(reference.coordinates, days, options.profile);
      std::ostringstream text;
      text << kCsvHeading << "\n";
      const long first = days_from_civil(days.first);
      for (std::size_t i = 0; i < times.size(); ++i) {
        text << csv_line(civil_from_days(first + static_cast<long>(i)), times[i]) << "\n";
      }
      out << text.str() << std::flush;
      return out ? kExitDone : kExitFailed;
    }

    const TableFiles files = build_table_files(reference, days, options.profile, *pattern, regions);
    for (const RegionReport& region : files.regions) {
      err << kProgram << ": " << region.label << ": " << sign(region.offset_minutes)
          << " min, largest error " << region.largest_error_minutes << " min\n";
      if (region.largest_error_minutes > kLargestGoodRegionErrorMin) {
        err << kProgram << ": warning: " << region.label << " is off by up to " << region.largest_error_minutes
            << " min with a single offset; generate a table for that place instead\n";
      }
    }
    write_tables(options.out_dir.value_or(std::filesystem::path(".")), files, err);
    err << kProgram << ": " << days.count << " days from " << format_iso(days.first) << " for " << reference.label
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

}  // namespace dayglass::schedule
