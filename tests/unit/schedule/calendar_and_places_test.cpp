// The two calendars' fasting months and their look-ups, the gazetteer and code page 1251.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cp1251.h"
#include "fasting_months.h"
#include "generator.h"
#include "places.h"

namespace schedule {
namespace {

constexpr Calendar kCalendars[] = {Calendar::Unified, Calendar::UmmAlQura};
constexpr int kFirstHijriYear = 1440;
constexpr int kLastHijriYear = 1500;

// The months of the unified calendar that were announced and published, first and last days.
struct PublishedMonth {
    int hijriYear;
    CivilDate first, last;
    const char* source;
};
constexpr const char* kKyrgyzMuftiate = "the Kyrgyz Muftiate's announcement (fatwa council of the Turkic states)";
constexpr const char* kDiyanet = "Diyanet's published Hijri calendar";
constexpr PublishedMonth kPublished[] = {
    {1444, {2023, 3, 23}, {2023, 4, 20}, kKyrgyzMuftiate}, {1445, {2024, 3, 11}, {2024, 4, 9}, kKyrgyzMuftiate},
    {1446, {2025, 3, 1}, {2025, 3, 29}, kKyrgyzMuftiate},  {1447, {2026, 2, 19}, {2026, 3, 19}, kKyrgyzMuftiate},
    {1448, {2027, 2, 8}, {2027, 3, 8}, kDiyanet},          {1449, {2028, 1, 28}, {2028, 2, 25}, kDiyanet},
    {1450, {2029, 1, 16}, {2029, 2, 13}, kDiyanet},        {1451, {2030, 1, 5}, {2030, 2, 3}, kDiyanet},
    {1452, {2030, 12, 26}, {2031, 1, 23}, kDiyanet},       {1453, {2031, 12, 15}, {2032, 1, 13}, kDiyanet},
    {1454, {2032, 12, 4}, {2033, 1, 1}, kDiyanet},         {1455, {2033, 11, 23}, {2033, 12, 22}, kDiyanet},
    {1456, {2034, 11, 12}, {2034, 12, 11}, kDiyanet},      {1457, {2035, 11, 1}, {2035, 11, 30}, kDiyanet},
};

CivilDate LastDay(const RamadanMonth& month)
{
    return AddDays(month.firstDay, month.lengthDays - 1);
}

TEST(FastingMonths, TheUnifiedTableHoldsThePublishedMonths)
{
    for (const PublishedMonth& published : kPublished) {
        const auto month = RamadanOfHijriYear(Calendar::Unified, published.hijriYear);
        ASSERT_TRUE(month) << published.hijriYear;
        EXPECT_EQ(FormatIso(month->firstDay), FormatIso(published.first))
            << published.hijriYear << ": the first day, as in " << published.source;
        EXPECT_EQ(FormatIso(LastDay(*month)), FormatIso(published.last))
            << published.hijriYear << ": the last day, as in " << published.source;
    }
}

// The Umm al-Qura month starts of KACST, as the fixture holds them: Reduced Julian Day numbers
// by Hijri year, twelve months to a year.
std::map<int, std::vector<long>> UmmAlQuraMonthStarts()
{
    std::ifstream in(SCHEDULE_CALENDAR_FIXTURE);
    EXPECT_TRUE(in) << SCHEDULE_CALENDAR_FIXTURE;
    std::map<int, std::vector<long>> starts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int year = 0;
        fields >> year;
        for (long start = 0; fields >> start;) starts[year].push_back(start);
    }
    return starts;
}

constexpr long kReducedJulianDayOf1970 = 40588;  // 1970-01-01
constexpr std::size_t kMonthsPerYear = 12;
constexpr std::size_t kRamadanIndex = 8;

TEST(FastingMonths, TheUmmAlQuraTableIsKacstsMonths)
{
    const auto starts = UmmAlQuraMonthStarts();
    // The fixture itself: every month of every year, each 29 or 30 days, one after another.
    std::vector<long> all;
    for (int year = kFirstHijriYear; year <= kLastHijriYear; ++year) {
        ASSERT_EQ(starts.count(year), 1u) << year;
        ASSERT_EQ(starts.at(year).size(), kMonthsPerYear) << year;
        all.insert(all.end(), starts.at(year).begin(), starts.at(year).end());
    }
    ASSERT_FALSE(starts.at(kLastHijriYear + 1).empty());
    all.push_back(starts.at(kLastHijriYear + 1).front());
    for (std::size_t i = 1; i < all.size(); ++i)
        ASSERT_TRUE(all[i] - all[i - 1] == 29 || all[i] - all[i - 1] == 30) << "month " << i << " of the fixture";
    EXPECT_EQ(CivilFromDays(all.front() - kReducedJulianDayOf1970), (CivilDate{2018, 9, 11}));  // 1 Muharram 1440

    const auto table = RamadanTable(Calendar::UmmAlQura);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kLastHijriYear - kFirstHijriYear + 1));
    for (const RamadanMonth& month : table) {
        const std::size_t index =
            static_cast<std::size_t>(month.hijriYear - kFirstHijriYear) * kMonthsPerYear + kRamadanIndex;
        ASSERT_LT(index + 1, all.size()) << month.hijriYear;
        EXPECT_EQ(FormatIso(month.firstDay), FormatIso(CivilFromDays(all[index] - kReducedJulianDayOf1970)))
            << month.hijriYear;
        EXPECT_EQ(month.lengthDays, all[index + 1] - all[index]) << month.hijriYear;
    }
}

TEST(FastingMonths, UmmAlQuraKeepsDiyanetsDaysIn2027To2035)
{
    for (const PublishedMonth& published : kPublished) {
        if (published.source != kDiyanet) continue;
        const auto month = RamadanOfHijriYear(Calendar::UmmAlQura, published.hijriYear);
        ASSERT_TRUE(month);
        EXPECT_EQ(month->firstDay, published.first) << published.hijriYear;
        EXPECT_EQ(LastDay(*month), published.last) << published.hijriYear;
    }
}

TEST(FastingMonths, FindsTheMonthByHijriOrGregorianYearInEitherCalendar)
{
    struct Case {
        Calendar calendar;
        int hijriYear;
        CivilDate first;
        int length;
    };
    // 1447 is where the two part: Umm al-Qura began a day earlier and kept 30 days.
    const Case cases[] = {
        {Calendar::UmmAlQura, 1447, {2026, 2, 18}, 30}, {Calendar::Unified, 1447, {2026, 2, 19}, 29},
        {Calendar::UmmAlQura, 1448, {2027, 2, 8}, 29},  {Calendar::Unified, 1448, {2027, 2, 8}, 29},
        {Calendar::UmmAlQura, 1462, {2040, 9, 7}, 30},  {Calendar::Unified, 1462, {2040, 9, 8}, 29},
    };
    for (const Case& c : cases) {
        const std::string name(CalendarName(c.calendar));
        const auto month = RamadanOfHijriYear(c.calendar, c.hijriYear);
        ASSERT_TRUE(month) << name << " " << c.hijriYear;
        EXPECT_EQ(FormatIso(month->firstDay), FormatIso(c.first)) << name << " " << c.hijriYear;
        EXPECT_EQ(month->lengthDays, c.length) << name << " " << c.hijriYear;
        const auto byGregorian = RamadansBeginningIn(c.calendar, c.first.year);
        ASSERT_EQ(byGregorian.size(), 1u) << name << " " << c.first.year;
        EXPECT_EQ(byGregorian[0].hijriYear, c.hijriYear) << name;
        EXPECT_EQ(FormatIso(byGregorian[0].firstDay), FormatIso(c.first)) << name;
    }
    for (const Calendar calendar : kCalendars) {
        EXPECT_FALSE(RamadanOfHijriYear(calendar, kFirstHijriYear - 1));
        EXPECT_FALSE(RamadanOfHijriYear(calendar, kLastHijriYear + 1));
        EXPECT_TRUE(RamadansBeginningIn(calendar, 2018).empty());
        EXPECT_TRUE(RamadansBeginningIn(calendar, 2078).empty());
    }
}

TEST(FastingMonths, KnowTheYearWithTwoMonths)
{
    for (const Calendar calendar : kCalendars) {
        const auto months = RamadansBeginningIn(calendar, 2030);
        ASSERT_EQ(months.size(), 2u) << CalendarName(calendar);
        EXPECT_EQ(months[0].hijriYear, 1451);
        EXPECT_EQ(months[0].firstDay, (CivilDate{2030, 1, 5}));
        EXPECT_EQ(months[1].hijriYear, 1452);
        EXPECT_EQ(months[1].firstDay, (CivilDate{2030, 12, 26}));
    }
}

TEST(FastingMonths, TablesAreContiguousAndCoverTheirYears)
{
    for (const Calendar calendar : kCalendars) {
        const auto table = RamadanTable(calendar);
        const std::string name(CalendarName(calendar));
        ASSERT_EQ(table.front().hijriYear, kFirstHijriYear) << name;
        ASSERT_EQ(table.back().hijriYear, kLastHijriYear) << name;
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_TRUE(table[i].lengthDays == 29 || table[i].lengthDays == 30) << name << " " << table[i].hijriYear;
            if (i == 0) continue;
            EXPECT_EQ(table[i].hijriYear, table[i - 1].hijriYear + 1) << name;
            // Twelve lunar months from one Ramadan to the next.
            const long gap = DaysFromCivil(table[i].firstDay) - DaysFromCivil(table[i - 1].firstDay);
            EXPECT_TRUE(gap == 354 || gap == 355) << name << " " << table[i].hijriYear << ": " << gap;
        }
    }
}

TEST(FastingMonths, CurrentOrNextMonth)
{
    struct Case {
        Calendar calendar;
        CivilDate today;
        std::optional<int> hijriYear;
    };
    const Case cases[] = {
        {Calendar::UmmAlQura, {2026, 2, 17}, 1447},  // the day before
        {Calendar::UmmAlQura, {2026, 2, 18}, 1447},  // the first day
        {Calendar::Unified, {2026, 2, 18}, 1447},    // a day before its first
        {Calendar::UmmAlQura, {2026, 3, 19}, 1447},  // the 30th and last day
        {Calendar::Unified, {2026, 3, 19}, 1447},    // the 29th and last day
        {Calendar::UmmAlQura, {2026, 3, 20}, 1448},
        {Calendar::Unified, {2026, 3, 20}, 1448},
        {Calendar::UmmAlQura, {2000, 1, 1}, 1440},   // before the table: its first month
        {Calendar::UmmAlQura, {2077, 8, 18}, 1500},  // the table's last day (29 days)
        {Calendar::UmmAlQura, {2077, 8, 19}, std::nullopt},
        {Calendar::Unified, {2077, 8, 19}, 1500},  // 30 days by the rule
        {Calendar::Unified, {2077, 8, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto month = CurrentOrNextRamadan(c.calendar, c.today);
        ASSERT_EQ(month.has_value(), c.hijriYear.has_value()) << CalendarName(c.calendar) << " " << FormatIso(c.today);
        if (month) {
            EXPECT_EQ(month->hijriYear, *c.hijriYear) << CalendarName(c.calendar) << " " << FormatIso(c.today);
        }
    }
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
