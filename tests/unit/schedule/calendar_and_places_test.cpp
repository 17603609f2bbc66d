// The Umm al-Qura table's look-ups, the known places and code page 1251.

#include <gtest/gtest.h>

#include "cp1251.h"
#include "places.h"
#include "umm_al_qura.h"

namespace schedule {
namespace {

TEST(UmmAlQura, FindsTheMonthByHijriOrGregorianYear)
{
    const auto hijri = RamadanOfHijriYear(1448);
    ASSERT_TRUE(hijri);
    EXPECT_EQ(hijri->firstDay, (CivilDate{2027, 2, 8}));
    EXPECT_EQ(hijri->lengthDays, 29);
    const auto gregorian = RamadansBeginningIn(2027);
    ASSERT_EQ(gregorian.size(), 1u);
    EXPECT_EQ(gregorian[0].hijriYear, 1448);
    EXPECT_FALSE(RamadanOfHijriYear(1439));
    EXPECT_TRUE(RamadansBeginningIn(2090).empty());
}

TEST(UmmAlQura, KnowsTheYearWithTwoMonths)
{
    const auto months = RamadansBeginningIn(2030);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].hijriYear, 1451);
    EXPECT_EQ(months[0].firstDay, (CivilDate{2030, 1, 5}));
    EXPECT_EQ(months[1].hijriYear, 1452);
    EXPECT_EQ(months[1].firstDay.year, 2030);
}

TEST(UmmAlQura, TableIsContiguousAndCoversTheRequiredYears)
{
    const auto table = RamadanTable();
    ASSERT_LE(table.front().hijriYear, 1445);
    ASSERT_GE(table.back().hijriYear, 1470);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_TRUE(table[i].lengthDays == 29 || table[i].lengthDays == 30);
        if (i > 0) {
            EXPECT_EQ(table[i].hijriYear, table[i - 1].hijriYear + 1);
            const long gap = DaysFromCivil(table[i].firstDay) - DaysFromCivil(table[i - 1].firstDay);
            EXPECT_TRUE(gap == 354 || gap == 355) << table[i].hijriYear;
        }
    }
}

TEST(UmmAlQura, CurrentOrNextMonth)
{
    EXPECT_EQ(CurrentOrNextRamadan({2027, 1, 1})->hijriYear, 1448);
    EXPECT_EQ(CurrentOrNextRamadan({2027, 3, 8})->hijriYear, 1448);  // the 29th and last day
    EXPECT_EQ(CurrentOrNextRamadan({2027, 3, 9})->hijriYear, 1449);
}

TEST(Places, FindsRegionalCentresInLatinAndCyrillic)
{
    for (const char* name : {"Bishkek", "bishkek", "Бишкек", "БИШКЕК"}) {
        const auto place = FindPlace(name);
        ASSERT_TRUE(place) << name;
        EXPECT_STREQ(place->latin, "Bishkek");
    }
    EXPECT_STREQ(FindPlace("Jalalabad")->latin, "Jalal-Abad");
    EXPECT_STREQ(FindPlace("Жалал-Абад")->latin, "Jalal-Abad");
    EXPECT_STREQ(FindPlace("Өзгөн")->latin, "Uzgen");
    EXPECT_STREQ(FindPlace("Узген")->russian, "Узген");
    EXPECT_STREQ(FindPlace("kara suu")->latin, "Kara-Suu");
    EXPECT_FALSE(FindPlace("Almaty"));
    EXPECT_FALSE(FindPlace(""));
    EXPECT_EQ(KyrgyzPlaces().size(), 15u);
}

TEST(Places, EveryRussianNameFitsCodePage1251)
{
    for (const KnownPlace& place : KyrgyzPlaces()) {
        EXPECT_NO_THROW(Utf8ToCp1251(place.russian)) << place.latin;
        EXPECT_TRUE(FindPlace(place.latin)) << place.latin;
    }
}

TEST(Cp1251, EncodesCyrillicAndRefusesWhatItCannotHold)
{
    EXPECT_EQ(Utf8ToCp1251("Ош"), "\xCE\xF8");
    EXPECT_EQ(Utf8ToCp1251("Чолпон-Ата"), "\xD7\xEE\xEB\xEF\xEE\xED-\xC0\xF2\xE0");
    EXPECT_EQ(Utf8ToCp1251("Ёё№°"), "\xA8\xB8\xB9\xB0");
    EXPECT_EQ(Utf8ToCp1251("abc 1"), "abc 1");
    try {
        Utf8ToCp1251("Өзгөн");
        FAIL() << "no error";
    } catch (const EncodingError& error) {
        EXPECT_STREQ(error.what(), "\"Өзгөн\" cannot be written in code page 1251 (it has no \"Ө\")");
    }
    EXPECT_THROW(Utf8ToCp1251("\xD0"), EncodingError);          // cut short
    EXPECT_THROW(Utf8ToCp1251("\xC0\xAF"), EncodingError);      // overlong
    EXPECT_THROW(Utf8ToCp1251("\xED\xA0\x80"), EncodingError);  // surrogate
}

}  // namespace
}  // namespace schedule
