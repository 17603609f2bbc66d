// The Umm al-Qura table's look-ups, the known places and code page 1251.

#include <gtest/gtest.h>

#include "cp1251.hpp"
#include "places.hpp"
#include "umm_al_qura.hpp"

namespace dayglass::schedule {
namespace {

TEST(UmmAlQura, FindsTheMonthByHijriOrGregorianYear) {
  const auto hijri = ramadan_of_hijri_year(1448);
  ASSERT_TRUE(hijri);
  EXPECT_EQ(hijri->first_day, (CivilDate{2027, 2, 8}));
  EXPECT_EQ(hijri->length_days, 29);
  const auto gregorian = ramadans_beginning_in(2027);
  ASSERT_EQ(gregorian.size(), 1u);
  EXPECT_EQ(gregorian[0].hijri_year, 1448);
  EXPECT_FALSE(ramadan_of_hijri_year(1439));
  EXPECT_TRUE(ramadans_beginning_in(2090).empty());
}

TEST(UmmAlQura, KnowsTheYearWithTwoMonths) {
  const auto months = ramadans_beginning_in(2030);
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0].hijri_year, 1451);
  EXPECT_EQ(months[0].first_day, (CivilDate{2030, 1, 5}));
  EXPECT_EQ(months[1].hijri_year, 1452);
  EXPECT_EQ(months[1].first_day.year, 2030);
}

TEST(UmmAlQura, TableIsContiguousAndCoversTheRequiredYears) {
  const auto table = ramadan_table();
  ASSERT_LE(table.front().hijri_year, 1445);
  ASSERT_GE(table.back().hijri_year, 1470);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_TRUE(table[i].length_days == 29 || table[i].length_days == 30);
    if (i > 0) {
      EXPECT_EQ(table[i].hijri_year, table[i - 1].hijri_year + 1);
      const long gap = days_from_civil(table[i].first_day) - days_from_civil(table[i - 1].first_day);
      EXPECT_TRUE(gap == 354 || gap == 355) << table[i].hijri_year;
    }
  }
}

TEST(UmmAlQura, CurrentOrNextMonth) {
  EXPECT_EQ(current_or_next_ramadan({2027, 1, 1})->hijri_year, 1448);
  EXPECT_EQ(current_or_next_ramadan({2027, 3, 8})->hijri_year, 1448);  // the 29th and last day
  EXPECT_EQ(current_or_next_ramadan({2027, 3, 9})->hijri_year, 1449);
}

TEST(Places, FindsRegionalCentresInLatinAndCyrillic) {
  for (const char* name : {"Bishkek", "bishkek", "Бишкек", "БИШКЕК"}) {
    const auto place = find_place(name);
    ASSERT_TRUE(place) << name;
    EXPECT_STREQ(place->latin, "Bishkek");
  }
  EXPECT_STREQ(find_place("Jalalabad")->latin, "Jalal-Abad");
  EXPECT_STREQ(find_place("Жалал-Абад")->latin, "Jalal-Abad");
  EXPECT_STREQ(find_place("Өзгөн")->latin, "Uzgen");
  EXPECT_STREQ(find_place("Узген")->russian, "Узген");
  EXPECT_STREQ(find_place("kara suu")->latin, "Kara-Suu");
  EXPECT_FALSE(find_place("Almaty"));
  EXPECT_FALSE(find_place(""));
  EXPECT_EQ(kyrgyz_places().size(), 15u);
}

TEST(Places, EveryRussianNameFitsCodePage1251) {
  for (const KnownPlace& place : kyrgyz_places()) {
    EXPECT_NO_THROW(utf8_to_cp1251(place.russian)) << place.latin;
    EXPECT_TRUE(find_place(place.latin)) << place.latin;
  }
}

TEST(Cp1251, EncodesCyrillicAndRefusesWhatItCannotHold) {
  EXPECT_EQ(utf8_to_cp1251("Ош"), "\xCE\xF8");
  EXPECT_EQ(utf8_to_cp1251("Чолпон-Ата"), "\xD7\xEE\xEB\xEF\xEE\xED-\xC0\xF2\xE0");
  EXPECT_EQ(utf8_to_cp1251("Ёё№°"), "\xA8\xB8\xB9\xB0");
  EXPECT_EQ(utf8_to_cp1251("abc 1"), "abc 1");
  try {
    utf8_to_cp1251("Өзгөн");
    FAIL() << "no error";
  } catch (const EncodingError& error) {
    EXPECT_STREQ(error.what(), "\"Өзгөн\" cannot be written in code page 1251 (it has no \"Ө\")");
  }
  EXPECT_THROW(utf8_to_cp1251("\xD0"), EncodingError);       // cut short
  EXPECT_THROW(utf8_to_cp1251("\xC0\xAF"), EncodingError);   // overlong
  EXPECT_THROW(utf8_to_cp1251("\xED\xA0\x80"), EncodingError);  // surrogate
}

}  // namespace
}  // namespace dayglass::schedule
