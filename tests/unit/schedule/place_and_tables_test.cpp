// dayglass-schedule's place list, its own clocks, ranges of months, near regions, the tables'
// encodings, diff.tbl beside a new region list, and the tables replaced all or none.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "command_line.h"
#include "cp1251.h"
#include "fasting_months.h"
#include "places.h"
#include "prayer_times.h"
#include "table_text.h"

namespace schedule {
namespace {

std::vector<std::string> SplitLines(const std::string& text, const std::string& end)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = text.find(end, at);
        if (next == std::string::npos) next = text.size();
        lines.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return lines;
}

TEST_F(CommandLine, ListPlacesPrintsOneTabSeparatedLineAPlace)
{
    ASSERT_EQ(Run({"--list-places"}, false), kExitDone);
    EXPECT_TRUE(err_.str().empty()) << err_.str();
    const std::string text = out_.str();
    ASSERT_TRUE(DecodeUtf8(text));
    const std::vector<std::string> lines = SplitLines(text, "\n");
    ASSERT_EQ(lines.size(), AllPlaces().size());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], "Bishkek\tБишкек\tБишкек\tKG\t42.8746\t74.5698\t360");
    EXPECT_NE(text.find("\nUzgen\tУзген\tӨзгөн\tKG\t40.7699\t73.3007\t360\n"), std::string::npos);
    EXPECT_NE(text.find("\nMoscow\tМосква\tМосква\tRU\t55.7522\t37.6156\t180\n"), std::string::npos);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KnownPlace& place = AllPlaces()[i];
        const std::vector<std::string> fields = SplitLines(lines[i], "\t");
        ASSERT_EQ(fields.size(), 7u) << lines[i];
        EXPECT_EQ(fields[0], place.latin);
        EXPECT_EQ(fields[1], place.russian);
        EXPECT_EQ(fields[2], place.kyrgyz);
        EXPECT_EQ(fields[3], place.country);
        for (const auto& [number, degrees] : {std::pair{fields[4], place.coordinates.latitudeDeg},
                                              std::pair{fields[5], place.coordinates.longitudeDeg}}) {
            ASSERT_GE(number.size(), 6u) << lines[i];
            EXPECT_EQ(number[number.size() - 5], '.') << lines[i];  // four decimals
            EXPECT_NEAR(std::stod(number), degrees, 0.00005) << lines[i];
        }
        EXPECT_EQ(fields[6], std::to_string(place.utcOffsetMinutes));
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(CommandLine, APlaceTakesItsOwnClockUnlessTheOffsetIsGiven)
{
    const std::vector<std::string> day = {"--format", "csv", "--from", "2027-02-08", "--days", "2"};
    auto csv = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), day.begin(), day.end());
        EXPECT_EQ(Run(arguments, false), kExitDone) << err_.str();
        return out_.str();
    };
    const std::string moscow = csv({"--place", "Moscow"});
    EXPECT_EQ(moscow, csv({"--lat", "55.7522", "--lon", "37.6156", "--utc-offset", "3"}));
    EXPECT_NE(moscow, csv({"--lat", "55.7522", "--lon", "37.6156"}));  // Kyrgyzstan's clock
    EXPECT_EQ(csv({"--place", "Москва", "--utc-offset", "6"}), csv({"--lat", "55.7522", "--lon", "37.6156"}));
    EXPECT_EQ(csv({"--place", "Seoul"}), csv({"--lat", "37.566", "--lon", "126.9784", "--utc-offset", "9"}));
}

TEST_F(CommandLine, ARangeOfYearsIsTheMonthsOneAfterAnother)
{
    std::string concatenated;
    for (int year = 1448; year <= 1458; ++year) {
        ASSERT_EQ(Run({"--ramadan", std::to_string(year), "--place", "Osh"}), kExitDone) << err_.str();
        concatenated += Read("new2010.tbl");
    }
    ASSERT_EQ(Run({"--ramadan", "1448-1458", "--place", "Osh"}), kExitDone) << err_.str();
    const std::string range = Read("new2010.tbl");
    EXPECT_EQ(range, concatenated);
    EXPECT_EQ(range.substr(0, 10), "07.02.2027");  // the first month's day before
    EXPECT_NE(range.find("\r\n08.02.2027 "), std::string::npos);
    EXPECT_NE(range.find("\r\n20.10.2036 "), std::string::npos);
    EXPECT_NE(err_.str().find("days in 11 months from 2027-02-08 for Osh"), std::string::npos) << err_.str();
    // The Gregorian years in which those months begin, both of 2030 among them.
    ASSERT_EQ(Run({"--ramadan", "2027-2036", "--place", "Osh"}), kExitDone) << err_.str();
    EXPECT_EQ(Read("new2010.tbl"), concatenated);
    ASSERT_EQ(Run({"--ramadan", "2030-2030", "--format", "csv"}, false), kExitDone);
    const auto lines = SplitLines(out_.str(), "\n");
    EXPECT_EQ(lines.size(), std::size_t{1} + 30 + 29);  // the heading, Hijri 1451 and 1452
    EXPECT_EQ(lines[1].substr(0, 10), "2030-01-05");
    EXPECT_EQ(lines[31].substr(0, 10), "2030-12-26");
}

// The region list of reagion.tbl in cp1251: names and offsets after the heading.
std::vector<RegionOffset> RegionList(const std::string& bytes)
{
    const auto lines = TableFileLines(bytes);
    std::vector<RegionOffset> list;
    for (std::size_t i = 1; lines && i + 1 < lines->size(); i += 2)
        list.push_back({(*lines)[i], std::stoi((*lines)[i + 1])});
    return list;
}

KnownPlace ByRussianName(const std::string& name)
{
    for (const KnownPlace& place : AllPlaces())
        if (name == place.russian) return place;
    ADD_FAILURE() << name << " is not a listed place";
    return AllPlaces()[0];
}

std::vector<MinuteTimes> OwnTimes(const KnownPlace& place, const std::vector<CivilDate>& dates)
{
    Profile profile;
    profile.utcOffsetMin = place.utcOffsetMinutes;
    std::vector<MinuteTimes> times;
    times.reserve(dates.size());
    for (const CivilDate date : dates) times.push_back(MinuteTimesOf(place.coordinates, date, profile));
    return times;
}

// Worked out here again from the times alone: every region listed is within a minute on every
// day with its offset, and every listed place left out is not, with any offset.
void CheckNearRegions(const std::string& referenceName, const std::vector<RegionOffset>& list,
                      const std::vector<CivilDate>& dates)
{
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].name, referenceName);
    EXPECT_EQ(list[0].offsetMinutes, 0);
    const KnownPlace reference = ByRussianName(referenceName);
    const std::vector<MinuteTimes> referenceTimes = OwnTimes(reference, dates);
    std::map<std::string, int> listed;
    for (const RegionOffset& region : list) listed[region.name] = region.offsetMinutes;
    double lastDistance = 0;
    for (const RegionOffset& region : list) {
        const KnownPlace place = ByRussianName(region.name);
        const double distance = DistanceKm(reference.coordinates, place.coordinates);
        EXPECT_LE(distance, kNearestRegionsKm) << region.name << " is no neighbour";
        EXPECT_GE(distance, lastDistance) << region.name << " is listed after a farther place";
        lastDistance = distance;
        const std::vector<MinuteTimes> own = OwnTimes(place, dates);
        for (std::size_t i = 0; i < dates.size(); ++i) {
            EXPECT_LE(std::abs(referenceTimes[i].fajr + region.offsetMinutes - own[i].fajr), 1)
                << region.name << " morning of " << FormatIso(dates[i]);
            EXPECT_LE(std::abs(referenceTimes[i].maghrib + region.offsetMinutes - own[i].maghrib), 1)
                << region.name << " evening of " << FormatIso(dates[i]);
        }
    }
    for (const KnownPlace& place : AllPlaces()) {
        if (listed.contains(place.russian) || DistanceKm(reference.coordinates, place.coordinates) > kNearestRegionsKm)
            continue;
        const std::vector<MinuteTimes> own = OwnTimes(place, dates);
        int smallest = own[0].fajr - referenceTimes[0].fajr, largest = smallest;
        for (std::size_t i = 0; i < dates.size(); ++i)
            for (const int difference :
                 {own[i].fajr - referenceTimes[i].fajr, own[i].maghrib - referenceTimes[i].maghrib}) {
                smallest = std::min(smallest, difference);
                largest = std::max(largest, difference);
            }
        EXPECT_GT(largest - smallest, 2) << place.latin << " could have been listed";
    }
}

std::vector<CivilDate> SetupDates()
{
    std::vector<CivilDate> dates;
    for (int year = 1448; year <= 1458; ++year) {
        const RamadanMonth month = *RamadanOfHijriYear(Calendar::Unified, year);
        for (int day = 0; day < month.lengthDays; ++day) dates.push_back(AddDays(month.firstDay, day));
    }
    return dates;
}

TEST_F(CommandLine, NearRegionsAreThoseOneOffsetServesWithinAMinute)
{
    const std::vector<CivilDate> dates = SetupDates();
    for (const char* place : {"Osh", "Bishkek"}) {
        ASSERT_EQ(Run({"--place", place, "--ramadan", "1448-1458", "--regions", "near"}), kExitDone) << err_.str();
        const std::vector<RegionOffset> list = RegionList(Read("reagion.tbl"));
        CheckNearRegions(FindPlace(place)->russian, list, dates);
        EXPECT_GE(list.size(), 5u) << place;
        EXPECT_NE(err_.str().find(std::string(place) + ": 0 min, largest error 0 min"), std::string::npos);
        EXPECT_EQ(Read("diff.tbl"), TableFileBytes({"0", FindPlace(place)->russian}));
        if (std::string_view(place) == "Osh") {
            // Across the border, on Uzbekistan's clock an hour behind.
            const auto andijan = std::find_if(list.begin(), list.end(),
                                              [](const RegionOffset& region) { return region.name == "Андижан"; });
            ASSERT_NE(andijan, list.end());
            EXPECT_GT(andijan->offsetMinutes, -70);
            EXPECT_LT(andijan->offsetMinutes, -50);
        }
        if (std::string_view(place) == "Bishkek") {
            std::vector<std::string> names;
            names.reserve(list.size());
            for (const RegionOffset& region : list) names.push_back(region.name);
            EXPECT_NE(std::find(names.begin(), names.end(), "Кант"), names.end());
            EXPECT_EQ(std::find(names.begin(), names.end(), "Баткен"), names.end());
            EXPECT_EQ(std::find(names.begin(), names.end(), "Ош"), names.end());
        }
        fs::remove(dir_ / "diff.tbl");
    }
}

TEST(NearRegions, TheMenuHoldsAHundredAtMost)
{
    TableRequest request;
    request.reference = {"Ош", "Osh", {40.5283, 72.7985}, 360};
    request.profile.utcOffsetMin = 360;
    request.days = {{{2027, 2, 8}, 3}};
    request.regions = std::vector<Region>(150, Region{"Рядом", "near", {40.53, 72.80}, 360});
    request.nearRegionsOnly = true;
    const TableFiles files = BuildTables(request);
    EXPECT_EQ(files.regionOffsets.size(), kMostRegions);
    EXPECT_EQ(files.regionOffsets[0].name, "Ош");
    EXPECT_EQ(files.regionOffsets[99].name, "Рядом");
}

TEST_F(CommandLine, NearRegionsOfAPlaceGivenByCoordinates)
{
    ASSERT_EQ(
        Run({"--lat", "40.5283", "--lon", "72.7985", "--from", "2027-02-08", "--days", "29", "--regions", "near"}),
        kExitDone)
        << err_.str();
    const std::vector<RegionOffset> list = RegionList(Read("reagion.tbl"));
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].name, "40.5283, 72.7985");
    EXPECT_EQ(list[1].name, "Ош");  // the same place, listed by its name
    EXPECT_EQ(list[1].offsetMinutes, 0);
    EXPECT_EQ(Read("diff.tbl"), "0\r\n40.5283, 72.7985\r\n");

    // A coordinate that four decimals show as zero is named 0.0000, whatever its sign.
    for (const char* zero : {"-0", "-0.00001", "0"}) {
        ASSERT_EQ(Run({"--lat", zero, "--lon", "74.59", "--from", "2027-03-20", "--days", "1", "--regions", "near"}),
                  kExitDone)
            << err_.str();
        EXPECT_EQ(Read("diff.tbl"), "0\r\n0.0000, 74.5900\r\n") << zero;
    }
}

TEST_F(CommandLine, Utf8TablesBeginWithTheMarkAndHoldKyrgyzNames)
{
    Write("regions.csv", "Өзгөн,40.77,73.30\nОш,40.53,72.80\n");
    ASSERT_EQ(Run({"--from", "2027-02-08", "--days", "2", "--regions", (dir_ / "regions.csv").string(), "--encoding",
                   "utf8"}),
              kExitDone)
        << err_.str();
    EXPECT_EQ(Read("new2010.tbl"), "\xEF\xBB\xBF"
                                   "08.02.2027 6:32 18:30\r\n09.02.2027 6:31 18:31\r\n");
    const std::string regions = Read("reagion.tbl");
    EXPECT_EQ(regions.rfind("\xEF\xBB\xBFРегионы\r\nӨзгөн\r\n", 0), 0u) << regions;
    EXPECT_EQ(SplitLines(regions, "\r\n").size(), 5u);
    EXPECT_EQ(Read("diff.tbl"), "\xEF\xBB\xBF"
                                "0\r\nБишкек\r\n");
    // cp1251, the default, still has no room for them.
    EXPECT_EQ(Run({"--from", "2027-02-08", "--regions", (dir_ / "regions.csv").string()}), kExitBadInput);
}

TEST_F(CommandLine, DiffFollowsTheNewRegionList)
{
    ASSERT_EQ(Run({"--from", "2027-02-08", "--days", "3", "--regions", "kg"}), kExitDone);
    int oshOffset = 1000;
    for (const RegionOffset& region : RegionList(Read("reagion.tbl")))
        if (region.name == "Ош") oshOffset = region.offsetMinutes;
    ASSERT_NE(oshOffset, 1000);
    const std::string osh = std::to_string(oshOffset);
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string old;
        const char* encoding;
        std::string expected;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"-99\r\n\xCE\xF8\r\n", "cp1251", osh + "\r\n\xCE\xF8\r\n", "kept the region chosen in the widget, Ош"},
        {"-99\r\n\xCE\xF8\r\n", "utf8", bom + osh + "\r\nОш\r\n", "kept the region chosen in the widget, Ош"},
        {bom + "7\r\nОш\r\n", "cp1251", osh + "\r\n\xCE\xF8\r\n", "with its new offset"},
        {bom + "7\nОш", "utf8", bom + osh + "\r\nОш\r\n", "with its new offset"},
        {"-7\r\nOsh\r\n", "cp1251", "0\r\n\xC1\xE8\xF8\xEA\xE5\xEA\r\n", "\"Osh\", is not in the new list"},
        {bom + "3\r\nӨзгөн\r\n", "utf8", bom + "0\r\nБишкек\r\n", "\"Өзгөн\", is not in the new list"},
        {"", "cp1251", "0\r\n\xC1\xE8\xF8\xEA\xE5\xEA\r\n", "replaced by the reference place, Бишкек"},
    };
    for (const Case& c : cases) {
        Write("diff.tbl", c.old);
        ASSERT_EQ(Run({"--from", "2027-02-08", "--days", "3", "--regions", "kg", "--encoding", c.encoding}), kExitDone)
            << err_.str();
        EXPECT_EQ(Read("diff.tbl"), c.expected) << c.old << " " << c.encoding;
        EXPECT_NE(err_.str().find(c.said), std::string::npos) << err_.str();
    }
    fs::remove(dir_ / "diff.tbl");
    ASSERT_EQ(Run({"--from", "2027-02-08", "--days", "3", "--regions", "kg"}), kExitDone);
    EXPECT_NE(err_.str().find("diff.tbl: the reference place, Бишкек, offset 0"), std::string::npos) << err_.str();
}

// A folder stands for a table that cannot be replaced (a locked file on Windows).
TEST_F(CommandLine, TheTablesAreReplacedAllOrNone)
{
    for (const char* blocked : {"new2010.tbl", "reagion.tbl", "diff.tbl"}) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::vector<std::string> before;
        for (const char* name : {"new2010.tbl", "reagion.tbl", "diff.tbl"}) {
            if (std::string_view(name) == blocked) {
                fs::create_directories(dir_ / name / "inside");
            } else if (std::string_view(name) != "reagion.tbl") {  // one table not there before
                Write(name, std::string("old ") + name);
            }
        }
        EXPECT_EQ(Run({"--place", "Osh", "--from", "2027-02-08", "--days", "3", "--regions", "near"}), kExitFailed)
            << blocked;
        const std::string error = err_.str();
        EXPECT_NE(error.find("cannot replace " + (dir_ / blocked).string()), std::string::npos) << error;
        EXPECT_EQ(error.find("wrote"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_directory(dir_ / blocked / "inside"));
        for (const char* name : {"new2010.tbl", "diff.tbl"}) {
            if (std::string_view(name) != blocked) {
                EXPECT_EQ(Read(name), std::string("old ") + name) << blocked;
            }
        }
        if (std::string_view(blocked) != "reagion.tbl") {
            EXPECT_FALSE(fs::exists(dir_ / "reagion.tbl")) << blocked;
        }
        EXPECT_EQ(Files().size(), 3u - (std::string_view(blocked) == "reagion.tbl" ? 0 : 1)) << blocked;
    }
}

}  // namespace
}  // namespace schedule
