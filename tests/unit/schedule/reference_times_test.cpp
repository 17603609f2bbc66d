// Published timetables, one test per file of tests/fixtures/reference: every row
// within the file's tolerance, with the method that its header names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "civil_date.hpp"
#include "prayer_times.hpp"

namespace dayglass::schedule {
namespace {

struct PublishedRow {
  std::string place;
  Coordinates coordinates;
  CivilDate date;
  int fajr = 0, sunrise = 0, maghrib = 0;  // minutes after midnight
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

int minutes_of(const std::string& clock) {
  const std::size_t colon = clock.find(':');
  return std::stoi(clock.substr(0, colon)) * 60 + std::stoi(clock.substr(colon + 1));
}

// Rows of "date,fajr,sunrise,maghrib" (at `place`) or of "place,latitude,longitude,date,...".
std::vector<PublishedRow> read_rows(const std::string& file, Coordinates place) {
  std::ifstream in(std::string(SCHEDULE_FIXTURES) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<PublishedRow> rows;
  std::vector<std::string> heading;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = split(line);
    if (heading.empty()) {
      heading = fields;
      continue;
    }
    PublishedRow row;
    std::size_t i = 0;
    row.coordinates = place;
    if (heading[0] == "place") {
      row.place = fields[0];
      row.coordinates = {std::stod(fields[1]), std::stod(fields[2])};
      i = 3;
    }
    const auto date = parse_iso_date(fields.at(i));
    EXPECT_TRUE(date) << line;
    row.date = date.value_or(CivilDate{});
    row.fajr = minutes_of(fields.at(i + 1));
    row.sunrise = minutes_of(fields.at(i + 2));
    row.maghrib = minutes_of(fields.at(i + 3));
    rows.push_back(row);
  }
  return rows;
}

void expect_all_within(const std::string& file, Coordinates place, const Profile& profile, int tolerance_min,
                       std::size_t expected_rows) {
  const std::vector<PublishedRow> rows = read_rows(file, place);
  ASSERT_EQ(rows.size(), expected_rows) << file;
  for (const PublishedRow& row : rows) {
    const MinuteTimes ours = minute_times(row.coordinates, row.date, profile);
    const std::string where = file + " " + row.place + " " + format_iso(row.date);
    EXPECT_LE(std::abs(ours.fajr - row.fajr), tolerance_min) << where << " fajr";
    EXPECT_LE(std::abs(ours.sunrise - row.sunrise), tolerance_min) << where << " sunrise";
    EXPECT_LE(std::abs(ours.maghrib - row.maghrib), tolerance_min) << where << " maghrib";
  }
}

TEST(ReferenceTimes, KyrgyzMuftiateWithinOneMinuteByDefault) {
  expect_all_within("kyrgyzstan-muftiate.csv", {}, Profile{}, 1, 3);
}

TEST(ReferenceTimes, AnkaraDiyanet) {
  Profile profile;
  profile.fajr_angle_deg = 18;
  profile.sunrise_offset_min = -7;
  profile.maghrib_offset_min = 7;
  profile.rounding = Rounding::nearest;
  profile.utc_offset_min = 3 * 60;
  expect_all_within("ankara-turkey.csv", {39.939382, 32.819713}, profile, 2, 24);
}

TEST(ReferenceTimes, MakkahUmmAlQura) {
  Profile profile;
  profile.fajr_angle_deg = 18.5;
  profile.maghrib_offset_min = 0;
  profile.rounding = Rounding::nearest;
  profile.utc_offset_min = 3 * 60;
  expect_all_within("makkah-ummalqura.csv", {21.427009, 39.828685}, profile, 2, 12);
}

TEST(ReferenceTimes, SingaporeMuis) {
  Profile profile;
  profile.fajr_angle_deg = 20;
  profile.maghrib_offset_min = 0;
  profile.rounding = Rounding::up;
  profile.utc_offset_min = 8 * 60;
  expect_all_within("singapore-singapore.csv", {1.370844612058886, 103.80145644060552}, profile, 2, 366);
}

}  // namespace
}  // namespace dayglass::schedule
