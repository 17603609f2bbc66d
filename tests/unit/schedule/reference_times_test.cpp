// Published timetables, one test per file of tests/fixtures/reference: every row
// within the file's tolerance, with the method that its header names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "civil_date.h"
#include "prayer_times.h"

namespace schedule {
namespace {

struct PublishedRow {
    std::string place;
    Coordinates coordinates;
    CivilDate date;
    int fajr = 0, sunrise = 0, maghrib = 0;  // minutes after midnight
};

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
}

int MinutesOf(const std::string& clock)
{
    const std::size_t colon = clock.find(':');
    return std::stoi(clock.substr(0, colon)) * 60 + std::stoi(clock.substr(colon + 1));
}

// Rows of "date,fajr,sunrise,maghrib" (at `place`) or of "place,latitude,longitude,date,...".
std::vector<PublishedRow> ReadRows(const std::string& file, Coordinates place)
{
    std::ifstream in(std::string(SCHEDULE_FIXTURES) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::vector<PublishedRow> rows;
    std::vector<std::string> heading;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Split(line);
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
        const auto date = ParseIsoDate(fields.at(i));
        EXPECT_TRUE(date) << line;
        row.date = date.value_or(CivilDate{});
        row.fajr = MinutesOf(fields.at(i + 1));
        row.sunrise = MinutesOf(fields.at(i + 2));
        row.maghrib = MinutesOf(fields.at(i + 3));
        rows.push_back(row);
    }
    return rows;
}

void ExpectAllWithin(const std::string& file, Coordinates place, const Profile& profile, int toleranceMin,
                     std::size_t expectedRows)
{
    const std::vector<PublishedRow> rows = ReadRows(file, place);
    ASSERT_EQ(rows.size(), expectedRows) << file;
    for (const PublishedRow& row : rows) {
        const MinuteTimes ours = MinuteTimesOf(row.coordinates, row.date, profile);
        const std::string where = file + " " + row.place + " " + FormatIso(row.date);
        EXPECT_LE(std::abs(ours.fajr - row.fajr), toleranceMin) << where << " fajr";
        EXPECT_LE(std::abs(ours.sunrise - row.sunrise), toleranceMin) << where << " sunrise";
        EXPECT_LE(std::abs(ours.maghrib - row.maghrib), toleranceMin) << where << " maghrib";
    }
}

TEST(ReferenceTimes, KyrgyzMuftiateWithinOneMinuteByDefault)
{
    ExpectAllWithin("kyrgyzstan-muftiate.csv", {}, Profile{}, 1, 3);
}

TEST(ReferenceTimes, AnkaraDiyanet)
{
    Profile profile;
    profile.fajrAngleDeg = 18;
    profile.sunriseOffsetMin = -7;
    profile.maghribOffsetMin = 7;
    profile.rounding = Rounding::Nearest;
    profile.utcOffsetMin = 3 * 60;
    ExpectAllWithin("ankara-turkey.csv", {39.939382, 32.819713}, profile, 2, 24);
}

TEST(ReferenceTimes, MakkahUmmAlQura)
{
    Profile profile;
    profile.fajrAngleDeg = 18.5;
    profile.maghribOffsetMin = 0;
    profile.rounding = Rounding::Nearest;
    profile.utcOffsetMin = 3 * 60;
    ExpectAllWithin("makkah-ummalqura.csv", {21.427009, 39.828685}, profile, 2, 12);
}

TEST(ReferenceTimes, SingaporeMuis)
{
    Profile profile;
    profile.fajrAngleDeg = 20;
    profile.maghribOffsetMin = 0;
    profile.rounding = Rounding::Up;
    profile.utcOffsetMin = 8 * 60;
    ExpectAllWithin("singapore-singapore.csv", {1.370844612058886, 103.80145644060552}, profile, 2, 366);
}

}  // namespace
}  // namespace schedule
