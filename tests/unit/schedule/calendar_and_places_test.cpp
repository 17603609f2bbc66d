// The Umm al-Qura table's look-ups, the gazetteer and code page 1251.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "cp1251.h"
#include "fasting_months.h"
#include "generator.h"
#include "places.h"

namespace schedule {
namespace {

TEST(UmmAlQura, FindsTheMonthByHijriOrGregorianYear)
{
    const auto hijri = RamadanOfHijriYear(Calendar::UmmAlQura, 1448);
    ASSERT_TRUE(hijri);
    EXPECT_EQ(hijri->firstDay, (CivilDate{2027, 2, 8}));
    EXPECT_EQ(hijri->lengthDays, 29);
    const auto gregorian = RamadansBeginningIn(Calendar::UmmAlQura, 2027);
    ASSERT_EQ(gregorian.size(), 1u);
    EXPECT_EQ(gregorian[0].hijriYear, 1448);
    EXPECT_FALSE(RamadanOfHijriYear(Calendar::UmmAlQura, 1439));
    EXPECT_TRUE(RamadansBeginningIn(Calendar::UmmAlQura, 2090).empty());
}

TEST(UmmAlQura, KnowsTheYearWithTwoMonths)
{
    const auto months = RamadansBeginningIn(Calendar::UmmAlQura, 2030);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].hijriYear, 1451);
    EXPECT_EQ(months[0].firstDay, (CivilDate{2030, 1, 5}));
    EXPECT_EQ(months[1].hijriYear, 1452);
    EXPECT_EQ(months[1].firstDay.year, 2030);
}

TEST(UmmAlQura, TableIsContiguousAndCoversTheRequiredYears)
{
    const auto table = RamadanTable(Calendar::UmmAlQura);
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
    EXPECT_EQ(CurrentOrNextRamadan(Calendar::UmmAlQura, {2027, 1, 1})->hijriYear, 1448);
    EXPECT_EQ(CurrentOrNextRamadan(Calendar::UmmAlQura, {2027, 3, 8})->hijriYear, 1448);  // the 29th and last day
    EXPECT_EQ(CurrentOrNextRamadan(Calendar::UmmAlQura, {2027, 3, 9})->hijriYear, 1449);
}

TEST(Places, FindsPlacesByAnyOfTheirNames)
{
    for (const char* name : {"Bishkek", "bishkek", "Бишкек", "БИШКЕК", "Frunze"}) {
        const auto place = FindPlace(name);
        ASSERT_TRUE(place) << name;
        EXPECT_STREQ(place->latin, "Bishkek");
    }
    EXPECT_STREQ(FindPlace("Jalalabad")->latin, "Jalal-Abad");
    EXPECT_STREQ(FindPlace("Жалал-Абад")->latin, "Jalal-Abad");
    EXPECT_STREQ(FindPlace("Өзгөн")->latin, "Uzgen");
    EXPECT_STREQ(FindPlace("Узген")->russian, "Узген");
    EXPECT_STREQ(FindPlace("kara suu")->latin, "Kara-Suu");
    EXPECT_STREQ(FindPlace("ТАШ-КӨМҮР")->latin, "Tash-Kumyr");
    EXPECT_STREQ(FindPlace("st. petersburg")->latin, "Saint Petersburg");
    EXPECT_STREQ(FindPlace("Алма-Ата")->latin, "Almaty");
    EXPECT_STREQ(FindPlace("Ürümqi")->latin, "Urumqi");
    EXPECT_EQ(FindPlace("Almaty")->utcOffsetMinutes, 300);
    EXPECT_EQ(FindPlace("Москва")->utcOffsetMinutes, 180);
    EXPECT_FALSE(FindPlace("London"));  // its clocks change for summer: not listed
    EXPECT_FALSE(FindPlace(""));
    EXPECT_FALSE(FindPlace("--"));
}

// Rough bounds per country: a place outside its country's box has a coordinate typed wrong.
struct CountryBox {
    const char* country;
    double south, north, west, east;
    int smallestOffset, largestOffset;  // the country's clocks, in minutes
};
constexpr CountryBox kCountryBoxes[] = {
    {"KG", 39.1, 43.3, 69.2, 80.3, 360, 360},   {"KZ", 40.5, 55.5, 46.4, 87.4, 300, 300},
    {"UZ", 37.1, 45.6, 55.9, 73.2, 300, 300},   {"TJ", 36.6, 41.1, 67.3, 75.2, 300, 300},
    {"RU", 41.1, 82.0, 19.6, 180.0, 120, 720},  {"TR", 35.8, 42.2, 25.6, 44.9, 180, 180},
    {"KR", 33.0, 38.7, 124.5, 131.0, 540, 540}, {"JP", 24.0, 45.6, 122.9, 146.0, 540, 540},
    {"AE", 22.6, 26.1, 51.5, 56.4, 240, 240},   {"SA", 16.3, 32.2, 34.5, 55.7, 180, 180},
    {"QA", 24.4, 26.2, 50.7, 51.7, 180, 180},   {"CN", 18.1, 53.6, 73.5, 134.8, 480, 480},
};

bool IsCyrillicName(std::string_view utf8)
{
    const auto text = DecodeUtf8(utf8);
    if (!text || text->empty()) return false;
    bool letter = false;
    for (const char32_t c : *text) {
        if (c >= 0x0400 && c <= 0x04FF)
            letter = true;
        else if (c != U'-' && c != U' ')
            return false;
    }
    return letter;
}

TEST(Places, EveryPlaceIsInItsCountryWithItsCountrysClockAndCyrillicNames)
{
    for (const KnownPlace& place : AllPlaces()) {
        const CountryBox* box = nullptr;
        for (const CountryBox& candidate : kCountryBoxes)
            if (std::string_view(candidate.country) == place.country) box = &candidate;
        ASSERT_NE(box, nullptr) << place.latin << " in " << place.country << ", a country without a box";
        EXPECT_TRUE(place.coordinates.latitudeDeg >= box->south && place.coordinates.latitudeDeg <= box->north &&
                    place.coordinates.longitudeDeg >= box->west && place.coordinates.longitudeDeg <= box->east)
            << place.latin;
        EXPECT_TRUE(place.utcOffsetMinutes >= box->smallestOffset && place.utcOffsetMinutes <= box->largestOffset)
            << place.latin;
        // A clock within three hours of the sun's: a sign or an hour typed wrong shows here.
        EXPECT_LT(std::abs(place.utcOffsetMinutes - place.coordinates.longitudeDeg * 4), 180) << place.latin;
        EXPECT_TRUE(IsCyrillicName(place.russian)) << place.latin;
        EXPECT_TRUE(IsCyrillicName(place.kyrgyz)) << place.latin;
        EXPECT_NO_THROW(Utf8ToCp1251(place.russian)) << place.latin;  // the name the cp1251 tables get
    }
}

TEST(Places, EveryNameFindsItsOwnPlaceAndNoNameIsTwoPlaces)
{
    std::set<std::string> latin, russian;
    for (const KnownPlace& place : AllPlaces()) {
        EXPECT_TRUE(latin.insert(place.latin).second) << place.latin;
        EXPECT_TRUE(russian.insert(place.russian).second) << place.russian;
        for (const char* name : {place.latin, place.russian, place.kyrgyz}) {
            const auto found = FindPlace(name);
            ASSERT_TRUE(found) << name;
            EXPECT_STREQ(found->latin, place.latin) << name;
        }
    }
    for (const PlaceAlias& alias : PlaceAliases()) {
        const auto found = FindPlace(alias.alias);
        ASSERT_TRUE(found) << alias.alias;
        EXPECT_STREQ(found->latin, alias.latin) << alias.alias;
    }
}

TEST(Places, TheListsOrderAndSize)
{
    const auto all = AllPlaces();
    const auto kg = KgRegions();
    ASSERT_EQ(kg.size(), 15u);
    EXPECT_STREQ(kg[0].latin, "Bishkek");
    EXPECT_STREQ(kg[14].latin, "Kara-Suu");
    EXPECT_EQ(kg.data(), all.data());
    std::map<std::string, int> perCountry;
    for (const KnownPlace& place : all) ++perCountry[place.country];
    EXPECT_GE(perCountry["KG"], 55);
    EXPECT_GE(perCountry.size(), 10u);
    // After the regional centres: Kyrgyzstan's other places, then abroad, each by name.
    auto key = [](const KnownPlace& place) {
        return std::make_tuple(std::string_view(place.country) != "KG", std::string_view(place.country),
                               *DecodeUtf8(place.russian));
    };
    for (std::size_t i = kg.size() + 1; i < all.size(); ++i)
        EXPECT_LT(key(all[i - 1]), key(all[i])) << all[i - 1].latin << " before " << all[i].latin;
}

// The setup computes these tables on the user's PC: every place must give them.
TEST(Places, EveryPlaceGivesTheSetupsTablesOnItsOwnClock)
{
    std::vector<DayRange> days;
    for (int year = 1448; year <= 1458; ++year)
        days.push_back({RamadanOfHijriYear(Calendar::UmmAlQura, year)->firstDay, 30});
    for (const KnownPlace& place : AllPlaces()) {
        TableRequest request;
        request.reference = {place.russian, place.latin, place.coordinates, place.utcOffsetMinutes};
        request.profile.utcOffsetMin = place.utcOffsetMinutes;
        request.days = days;
        EXPECT_NO_THROW(BuildTables(request)) << place.latin;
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
