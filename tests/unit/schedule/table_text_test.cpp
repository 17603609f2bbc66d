// The bytes of the widget's table files and the CSV lines.

#include <gtest/gtest.h>

#include "cp1251.h"
#include "table_text.h"

namespace schedule {
namespace {

const DatePattern kDefault = DatePattern::Parse(kDefaultDatePattern);

TEST(DatePattern, RendersTheShortDate)
{
    EXPECT_EQ(kDefault.Render({2027, 2, 8}), "08.02.2027");
    EXPECT_EQ(DatePattern::Parse("yyyy-MM-dd").Render({2027, 2, 8}), "2027-02-08");
    EXPECT_EQ(DatePattern::Parse("MM/dd/yyyy").Render({2027, 12, 31}), "12/31/2027");
    EXPECT_EQ(DatePattern::Parse("dd.MM.yy  ").Render({2027, 2, 8}), "08.02.27  ");
}

TEST(DatePattern, RefusesPatternsTheWidgetCannotMatch)
{
    for (const char* bad : {"d.M.yyyy", "dd.MM.yy", "DD.MM.YYYY", "dd.MMM.yyyy", "dd.MM.yyyyy", "", "dd\tMM.yyyy",
                            "0123456789", "dd.dd.yyyy", "dd.MM.yyMM", "MM.yy.yyyy", "----------", "yyyy-MM-00"})
        EXPECT_THROW(DatePattern::Parse(bad), std::invalid_argument) << bad;
}

TEST(ScheduleLine, PutsTheTimesInTheWidgetsColumns)
{
    const std::string line = ScheduleLine(kDefault, {2011, 8, 1}, 3 * 60 + 41, 19 * 60 + 52);
    EXPECT_EQ(line, "01.08.2011 3:41 19:52");
    EXPECT_EQ(line.substr(0, 10), "01.08.2011");  // columns 1-10
    EXPECT_EQ(line.substr(11, 4), "3:41");        // columns 12-15
    EXPECT_EQ(line.substr(16, 5), "19:52");       // columns 17-21
    EXPECT_EQ(ScheduleLine(kDefault, {2027, 2, 8}, 0, 23 * 60 + 59), "08.02.2027 0:00 23:59");
}

TEST(ScheduleLine, RefusesTimesThatDoNotFitTheirColumns)
{
    try {
        ScheduleLine(kDefault, {2027, 2, 8}, 10 * 60 + 5, 19 * 60);
        FAIL() << "no error";
    } catch (const ColumnError& error) {
        EXPECT_NE(std::string(error.what()).find("2027-02-08 is 10:05"), std::string::npos) << error.what();
    }
    EXPECT_THROW(ScheduleLine(kDefault, {2027, 2, 8}, 5 * 60, 9 * 60 + 59), ColumnError);
}

TEST(CsvLine, IsoDateAndThreeTimes)
{
    EXPECT_EQ(CsvLine({2026, 6, 21}, {185, 323, 1250}), "2026-06-21,3:05,5:23,20:50");
    EXPECT_EQ(kCsvHeading, "date,fajr,sunrise,maghrib");
}

TEST(TableFiles, RegionListAndCurrentRegionInCodePage1251WithCrLf)
{
    const std::vector<RegionOffset> regions = {{"Бишкек", 0}, {"Ош", -7}, {"Каракол", 12}};
    EXPECT_EQ(TableFileBytes(RegionListLines(regions)),
              "\xD0\xE5\xE3\xE8\xEE\xED\xFB\r\n"          // Регионы
              "\xC1\xE8\xF8\xEA\xE5\xEA\r\n0\r\n"         // Бишкек
              "\xCE\xF8\r\n-7\r\n"                        // Ош
              "\xCA\xE0\xF0\xE0\xEA\xEE\xEB\r\n12\r\n");  // Каракол
    EXPECT_EQ(TableFileBytes(CurrentRegionLines({"Ош", -7})), "-7\r\n\xCE\xF8\r\n");
}

TEST(TableFiles, Utf8WithTheByteOrderMarkHoldsKyrgyzLetters)
{
    EXPECT_EQ(TableFileBytes(CurrentRegionLines({"Өзгөн", 3}), TableEncoding::Utf8),
              "\xEF\xBB\xBF"
              "3\r\n\xD3\xA8\xD0\xB7\xD0\xB3\xD3\xA9\xD0\xBD\r\n");
    EXPECT_THROW(TableFileBytes({"Өзгөн"}, TableEncoding::Cp1251), EncodingError);
    EXPECT_THROW(TableFileBytes({"\xD0"}, TableEncoding::Utf8), EncodingError);
}

TEST(TableFiles, LinesReadBackInEitherEncoding)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(TableFileLines("-7\r\n\xCE\xF8\r\n"), (Lines{"-7", "Ош"}));
    EXPECT_EQ(TableFileLines("\xEF\xBB\xBF"
                             "5\r\nОш\r\n"),
              (Lines{"5", "Ош"}));
    EXPECT_EQ(TableFileLines("\xEF\xBB\xBF"
                             "5\nӨзгөн"),
              (Lines{"5", "Өзгөн"}));
    EXPECT_EQ(TableFileLines("\x98"), (Lines{"\xEF\xBF\xBD"}));       // the one byte code page 1251 lacks
    EXPECT_EQ(TableFileLines("\xEF\xBB\xBF\xCE\xF8"), std::nullopt);  // the mark, then no UTF-8
    EXPECT_EQ(TableFileLines(""), Lines{});
}

}  // namespace
}  // namespace schedule
