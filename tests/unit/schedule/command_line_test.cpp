// dayglass-schedule end to end in-process: arguments in, files, output and exit code out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_line.h"
#include "generator.h"
#include "options.h"
#include "places.h"

namespace schedule {
namespace {

const std::string kBishkekCp1251 = "\xC1\xE8\xF8\xEA\xE5\xEA";

TEST_F(CommandLine, RamadanWithKyrgyzRegionsWritesThreeTables)
{
    ASSERT_EQ(Run({"--ramadan", "2027", "--regions", "kg"}), kExitDone) << err_.str();
    const std::string schedule = Read("new2010.tbl");
    // The month's 29 days, between its day before and its day after, which are marked.
    EXPECT_EQ(schedule.substr(0, 46), "07.02.2027 6:34 18:28 before 1448\r\n08.02.2027 ");
    EXPECT_EQ(std::count(schedule.begin(), schedule.end(), '\n'), 1 + 29 + 1);
    EXPECT_NE(schedule.find("\r\n08.03.2027 "), std::string::npos);  // the 29th day
    EXPECT_EQ(schedule.substr(schedule.size() - 36), "\r\n09.03.2027 5:51 19:07 after 1448\r\n");
    EXPECT_EQ(std::count(schedule.begin(), schedule.end(), 'b'), 1) << "one mark of each kind";

    const std::string regions = Read("reagion.tbl");
    EXPECT_EQ(regions.substr(0, 9), "\xD0\xE5\xE3\xE8\xEE\xED\xFB\r\n");  // Регионы
    EXPECT_EQ(regions.substr(9, 11), kBishkekCp1251 + "\r\n0\r\n");
    EXPECT_EQ(std::count(regions.begin(), regions.end(), '\n'), 1 + 2 * 15);
    EXPECT_NE(regions.find("\xD3\xE7\xE3\xE5\xED\r\n"), std::string::npos);  // Узген

    EXPECT_EQ(Read("diff.tbl"), "0\r\n" + kBishkekCp1251 + "\r\n");
    EXPECT_NE(err_.str().find("Osh: +"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("largest error"), std::string::npos);
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(CommandLine, ReplacesTheScheduleAndLeavesNoTemporaryFile)
{
    Write("new2010.tbl", "old\r\n");
    ASSERT_EQ(Run({"--from", "2027-02-08", "--days", "3", "--regions", "kg"}), kExitDone) << err_.str();
    EXPECT_EQ(Read("new2010.tbl").substr(0, 10), "08.02.2027");
    EXPECT_EQ(Files().size(), 3u);  // no temporary file left, no old content kept
}

TEST_F(CommandLine, RegionsFromAFileWarnAboutARegionTooFarForOneOffset)
{
    Write("regions.csv", "name,latitude,longitude\nРядом,42.84,75.30\nДалеко,55.03,82.92\n");
    ASSERT_EQ(Run({"--ramadan", "1448", "--regions", (dir_ / "regions.csv").string()}), kExitDone) << err_.str();
    EXPECT_EQ(Read("reagion.tbl").substr(9, 7), "\xD0\xFF\xE4\xEE\xEC\r\n");  // Рядом
    const std::string messages = err_.str();
    EXPECT_NE(messages.find("Рядом: -3 min, largest error 1 min"), std::string::npos) << messages;
    EXPECT_NE(messages.find("warning: Далеко is off by up to"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("warning: Рядом"), std::string::npos) << messages;
}

TEST_F(CommandLine, FailedReplaceKeepsWhatWasThereAndLeavesNoTemporaryFile)
{
    fs::create_directories(dir_ / "new2010.tbl" / "inside");  // a folder cannot be replaced by a file
    EXPECT_EQ(Run({"--from", "2027-02-08"}), kExitFailed);
    EXPECT_TRUE(fs::is_directory(dir_ / "new2010.tbl" / "inside"));
    EXPECT_EQ(Files(), std::vector<std::string>{"new2010.tbl"});
    EXPECT_NE(err_.str().find("cannot replace"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("new2010.tbl"), std::string::npos) << err_.str();
}

TEST_F(CommandLine, CsvGoesToStandardOutput)
{
    ASSERT_EQ(Run({"--format", "csv", "--from", "2026-06-21", "--days", "2"}, false), kExitDone) << err_.str();
    EXPECT_EQ(out_.str(), "date,fajr,sunrise,maghrib\n2026-06-21,3:05,5:23,20:50\n2026-06-22,3:05,5:23,20:51\n");
    ASSERT_EQ(Run({"--format", "csv", "--place", "Ош", "--from", "2026-06-21", "--days", "1"}, false), kExitDone);
    EXPECT_EQ(out_.str(), "date,fajr,sunrise,maghrib\n2026-06-21,3:32,5:38,20:49\n");
}

TEST_F(CommandLine, WithoutDaysTakesTheComingFastingMonth)
{
    ASSERT_EQ(Run({}), kExitDone) << err_.str();
    const std::string schedule = Read("new2010.tbl");
    EXPECT_EQ(schedule.substr(0, 10), "07.02.2027");  // the day before
    EXPECT_EQ(std::count(schedule.begin(), schedule.end(), '\n'), 1 + 29 + 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"new2010.tbl"});
}

TEST_F(CommandLine, ProfileAndDateFormatOptions)
{
    ASSERT_EQ(Run({"--format", "csv", "--from", "2026-06-21", "--days", "1", "--maghrib-offset", "0", "--rounding",
                   "up", "--sunrise-offset=-7", "--fajr-angle", "15"},
                  false),
              kExitDone)
        << err_.str();
    EXPECT_EQ(out_.str(), "date,fajr,sunrise,maghrib\n2026-06-21,3:36,5:17,20:44\n");
    ASSERT_EQ(Run({"--from", "2027-02-08", "--days", "1", "--date-format", "yyyy-MM-dd"}), kExitDone);
    EXPECT_EQ(Read("new2010.tbl"), "2027-02-08 6:32 18:30\r\n");
}

TEST_F(CommandLine, TimesOutsideTheColumnsAreErrorsAndWriteNothing)
{
    // A short winter day on a clock far from the place's longitude.
    EXPECT_EQ(Run({"--lat", "60", "--lon", "80", "--utc-offset", "0", "--from", "2026-12-21", "--days", "1"}),
              kExitFailed);
    EXPECT_NE(err_.str().find("evening time of 2026-12-21"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"--lat", "60", "--lon", "-60", "--utc-offset", "0", "--from", "2026-12-21", "--days", "1"}),
              kExitFailed);
    EXPECT_NE(err_.str().find("morning time of 2026-12-21 is 10:"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"--lat", "78.2", "--lon", "15.6", "--utc-offset", "1", "--from", "2026-12-20", "--days", "3"}),
              kExitFailed);
    EXPECT_EQ(err_.str(), "dayglass-schedule: the sun does not rise at this latitude on 2026-12-20\n");
    EXPECT_TRUE(Files().empty());
}

TEST_F(CommandLine, BadInputIsOneLineExitTwoAndNothingWritten)
{
    Write("regions.csv", "name,latitude,longitude\nӨзгөн,40.77,73.30\n");
    const std::string regionsFile = (dir_ / "regions.csv").string();
    Write("columns.csv", "Ош,40.53,72.8,99\n");
    const std::string columnsFile = (dir_ / "columns.csv").string();
    std::string many = "name,latitude,longitude\n";
    for (std::size_t i = 0; i <= kMostRegions; ++i) many += "R" + std::to_string(i) + ",42,74\n";
    Write("many.csv", many);
    const std::string manyFile = (dir_ / "many.csv").string();
    Write("long.csv", "A,42,74\nB" + std::string(kLongestRegionLine, ' ') + ",42,74\n");
    const std::string longFile = (dir_ / "long.csv").string();
    std::string large = "A,42,74\n";
    while (large.size() <= kLargestRegionFile) large += "# a comment line\n";
    Write("large.csv", large);
    const std::string largeFile = (dir_ / "large.csv").string();
    fs::create_directory(dir_ / "folder");
    const std::string folder = (dir_ / "folder").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--lat", "91", "--lon", "0"}, "--lat: \"91\" is outside -90...90"},
        {{"--lat", "42"}, "--lat needs --lon"},
        {{"--from", "2027-02-30"}, "--from: \"2027-02-30\" is not a date YYYY-MM-DD"},
        {{"--from"}, "--from needs a value"},
        {{"--place", "--ramadan", "2027"}, "--place needs a value"},
        {{"--colour", "red"}, "unknown option --colour"},
        {{"extra"}, "unexpected argument \"extra\""},
        {{"--days", "5"}, "--days needs --from"},
        {{"--ramadan", "2030"}, "2030 has two fasting months, Hijri 1451 from 2030-01-05 and Hijri 1452 from "},
        {{"--ramadan", "1520"}, "Hijri year 1520 is outside the table"},
        {{"--ramadan", "2027", "--from", "2027-02-08"}, "either --ramadan or --from"},
        {{"--rounding", "down"}, "--rounding: \"down\" is not one of floor|nearest|up"},
        {{"--utc-offset", "15"}, "--utc-offset: \"15\" is outside -12...14 hours"},
        {{"--date-format", "d.M.yyyy"}, "--date-format: "},
        {{"--regions", "no-such-file.csv"}, "--regions: cannot read no-such-file.csv"},
        {{"--regions", regionsFile}, "line 2: region name \"Өзгөн\" cannot be written in code page 1251"},
        {{"--place", "Osh", "--place", "Naryn"}, "--place is given twice"},
        {{"--regions", folder}, "--regions: cannot read " + folder},
        {{"--regions", largeFile}, "--regions: " + largeFile + " is larger than 65536 bytes"},
#ifndef _WIN32
        {{"--regions", "/dev/zero"}, "--regions: /dev/zero is larger than 65536 bytes"},
#endif
        {{"--regions", manyFile}, "many.csv line 102: more than 100 regions, the most that the widget's menu lists"},
        {{"--regions", longFile}, "long.csv line 2: longer than 256 bytes"},
        {{"--regions", columnsFile}, "columns.csv line 1: expected name,latitude,longitude, found 4 fields"},
        {{"--from", "9999-12-30", "--days", "3"}, "--days: 3 days from 9999-12-30 go past 9999-12-31"},
        {{"--from", "9999-12-30"}, "--from: 30 days from 9999-12-30 go past 9999-12-31"},
        {{"--date-format", "0123456789"}, "--date-format: date format \"0123456789\" needs a day (dd) exactly once"},
        {{"--date-format", "dd.dd.yyyy"}, "--date-format: date format \"dd.dd.yyyy\" needs a day (dd) exactly once"},
        {{"--date-format", "dd.MM.yyMM"}, "--date-format: date format \"dd.MM.yyMM\" needs a month (MM) exactly once"},
        {{"--date-format", "----------"}, "--date-format: date format \"----------\" needs a day"},
        {{"--date-format", "dd.MM.yyyy", "--date-format"}, "--date-format is given twice"},
        {{"--ramadan", "1458-1448"}, "--ramadan: \"1458-1448\" ends before it begins"},
        {{"--ramadan", "1448-2036"}, "--ramadan: \"1448-2036\" mixes a Hijri and a Gregorian year"},
        {{"--ramadan", "1448-"}, "--ramadan: \"1448-\" is not a year or a range of years FIRST-LAST"},
        {{"--ramadan", "1448-14x8"}, "is not a year or a range"},
        {{"--ramadan", "0-5"}, "is not a year or a range"},
        {{"--ramadan", "1495-1505"}, "--ramadan: Hijri year 1501 is outside the table"},
        {{"--ramadan", "2070-2080"}, "--ramadan: 2078 is outside the table"},
        {{"--encoding", "utf-16"}, "--encoding: \"utf-16\" is not one of cp1251|utf8"},
        {{"--list-places", "--list-places"}, "--list-places is given twice"},
        {{"--place", "London"}, "unknown place \"London\"; give one of --list-places or --lat and --lon"},
        // A path that no system can hold is refused before the work, not after it.
        {{"--place", "Osh", "--regions", "near", "--out-dir",
          std::string("out\x01\0"
                      "49",
                      6)},
         "--out-dir: the path holds a control character"},
        {{"--regions", "r\x1F.csv"}, "--regions: the path holds a control character"},
        {{"--calendar", "islamic"}, "--calendar: \"islamic\" is not one of unified|umm-al-qura"},
        {{"--calendar", "unified", "--from", "2027-02-08"}, "--calendar gives the fasting months"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(Run(arguments), kExitBadInput) << message;
        const std::string error = err_.str();
        EXPECT_EQ(error.rfind("dayglass-schedule: ", 0), 0u) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
    EXPECT_EQ(Run({"--format", "csv", "--regions", "kg"}, false), kExitBadInput);
    EXPECT_EQ(Run({"--format", "csv", "--encoding", "utf8"}, false), kExitBadInput);
    std::vector<std::string> files = Files();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"columns.csv", "folder", "large.csv", "long.csv", "many.csv", "regions.csv"}));
}

TEST_F(CommandLine, HelpExplainsRoundingAndTheCalendars)
{
    ASSERT_EQ(Run({"--help"}, false), kExitDone);
    const std::string help = out_.str();
    for (const char* words :
         {"--place",         "--lat",        "--utc-offset",     "--ramadan",           "--from",
          "--days",          "--fajr-angle", "--sunrise-offset", "--maghrib-offset",    "--rounding",
          "--high-latitude", "--format",     "--date-format",    "--regions",           "--out-dir",
          "safe side",       "--calendar",   "9999-12-31",       "at most 100 regions", "256 bytes a line",
          "64 KiB",          "each once",    "random name",      "--list-places",       "--encoding",
          "FIRST-LAST",      "near",         "all or none",      "CC BY 4.0",           "EF BB BF"})
        EXPECT_NE(help.find(words), std::string::npos) << words;
}

TEST(RegionCsv, ReadsNamesAndCoordinates)
{
    const auto regions = ParseRegionCsv(
        "\xEF\xBB\xBFname,latitude,longitude\r\n# comment\r\n\r\nКаракол, 42.49, 78.39\r\n\"Село, Центр\",41.5,-75\n",
        "r.csv");
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].name, "Каракол");
    EXPECT_DOUBLE_EQ(regions[0].coordinates.latitudeDeg, 42.49);
    EXPECT_EQ(regions[1].name, "Село, Центр");
    EXPECT_DOUBLE_EQ(regions[1].coordinates.longitudeDeg, -75);
    EXPECT_THROW(ParseRegionCsv("A,1\n", "r.csv"), UsageError);
    EXPECT_THROW(ParseRegionCsv("A,1,x\n", "r.csv"), UsageError);
    EXPECT_THROW(ParseRegionCsv("A,95,1\n", "r.csv"), UsageError);
    EXPECT_THROW(ParseRegionCsv("", "r.csv"), UsageError);
}

TEST(RegionCsv, QuotesAsSpreadsheetsWriteThem)
{
    const auto regions = ParseRegionCsv("\"Село \"\"Ак\"\"\" , 41,75\n \"\"\"\",\"1\",\"2\"\n", "r.csv");
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].name, "Село \"Ак\"");
    EXPECT_EQ(regions[1].name, "\"");
    EXPECT_DOUBLE_EQ(regions[1].coordinates.longitudeDeg, 2);
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"A,1,2\n\"B,1,2\n", "r.csv line 2: a quoted field has no closing quote"},
             {"\"B\"x,1,2\n", "r.csv line 1: text after a closing quote"},
             {"B\"x\",1,2\n", "r.csv line 1: a quote in a field without quotes"},
             {"B,1,2,\n", "r.csv line 1: expected name,latitude,longitude, found 4 fields"},
         }) {
        try {
            ParseRegionCsv(text, "r.csv");
            ADD_FAILURE() << "accepted " << text;
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

TEST(RegionCsv, TheLimitsThemselvesAreAccepted)
{
    std::string text;
    for (std::size_t i = 0; i < kMostRegions; ++i) text += "R" + std::to_string(i) + ",42,74\n";
    text += "B" + std::string(kLongestRegionLine - 7, ' ') + ",42,74\n";
    EXPECT_THROW(ParseRegionCsv(text, "r.csv"), UsageError);  // one region too many
    text.erase(0, text.find('\n') + 1);
    const auto regions = ParseRegionCsv(text, "r.csv");
    EXPECT_EQ(regions.size(), kMostRegions);
    EXPECT_EQ(regions.back().name, "B");
}

// The line end is not part of the line: a line of the longest length reads the same with LF,
// with CR LF and at the end of the file; one byte more is refused with any of them.
TEST(RegionCsv, TheLineEndDoesNotCountTowardTheLimit)
{
    const std::string longest = "B" + std::string(kLongestRegionLine - 7, ' ') + ",42,74";
    ASSERT_EQ(longest.size(), kLongestRegionLine);
    for (const std::string_view end : {"\n", "\r\n"}) {
        std::string twice = longest;
        twice.append(end).append(longest).append(end);
        EXPECT_EQ(ParseRegionCsv(twice, "r.csv").size(), 2u) << end;
        std::string longer = "A,41,73";
        longer.append(end).append(" ").append(longest).append(end);
        EXPECT_THROW(ParseRegionCsv(longer, "r.csv"), UsageError) << end;
    }
    EXPECT_EQ(ParseRegionCsv(longest, "r.csv").size(), 1u);  // the last line, without a line end
}

}  // namespace
}  // namespace schedule
