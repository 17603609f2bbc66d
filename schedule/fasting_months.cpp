#include "fasting_months.h"

namespace schedule {

namespace {

// Ramadan (month 9) of the official Umm al-Qura calendar: its first day and its length, from
// the month starts that KACST (King Abdulaziz City for Science and Technology) computes for
// Saudi Arabia, as the hijridate project keeps them (github.com/dralshehri/hijridate,
// src/hijridate/ummalqura.py, MIT licence). tests/fixtures/umm_al_qura_month_starts.txt holds
// every month of 1440-1500 from there, and a test derives these rows from it.
constexpr RamadanMonth kUmmAlQura[] = {
    {1440, {2019, 5, 6}, 29},   {1441, {2020, 4, 24}, 30},  {1442, {2021, 4, 13}, 30},  {1443, {2022, 4, 2}, 30},
    {1444, {2023, 3, 23}, 29},  {1445, {2024, 3, 11}, 30},  {1446, {2025, 3, 1}, 29},   {1447, {2026, 2, 18}, 30},
    {1448, {2027, 2, 8}, 29},   {1449, {2028, 1, 28}, 29},  {1450, {2029, 1, 16}, 29},  {1451, {2030, 1, 5}, 30},
    {1452, {2030, 12, 26}, 29}, {1453, {2031, 12, 15}, 30}, {1454, {2032, 12, 4}, 29},  {1455, {2033, 11, 23}, 30},
    {1456, {2034, 11, 12}, 30}, {1457, {2035, 11, 1}, 30},  {1458, {2036, 10, 20}, 30}, {1459, {2037, 10, 10}, 29},
    {1460, {2038, 9, 30}, 29},  {1461, {2039, 9, 19}, 30},  {1462, {2040, 9, 7}, 30},   {1463, {2041, 8, 28}, 29},
    {1464, {2042, 8, 17}, 29},  {1465, {2043, 8, 6}, 29},   {1466, {2044, 7, 26}, 29},  {1467, {2045, 7, 15}, 30},
    {1468, {2046, 7, 5}, 29},   {1469, {2047, 6, 24}, 30},  {1470, {2048, 6, 12}, 30},  {1471, {2049, 6, 2}, 29},
    {1472, {2050, 5, 22}, 29},  {1473, {2051, 5, 11}, 30},  {1474, {2052, 4, 30}, 29},  {1475, {2053, 4, 20}, 29},
    {1476, {2054, 4, 9}, 30},   {1477, {2055, 3, 29}, 30},  {1478, {2056, 3, 17}, 30},  {1479, {2057, 3, 6}, 30},
    {1480, {2058, 2, 24}, 29},  {1481, {2059, 2, 14}, 29},  {1482, {2060, 2, 3}, 30},   {1483, {2061, 1, 23}, 29},
    {1484, {2062, 1, 12}, 29},  {1485, {2063, 1, 1}, 29},   {1486, {2063, 12, 21}, 30}, {1487, {2064, 12, 9}, 30},
    {1488, {2065, 11, 29}, 29}, {1489, {2066, 11, 19}, 29}, {1490, {2067, 11, 8}, 30},  {1491, {2068, 10, 27}, 30},
    {1492, {2069, 10, 16}, 30}, {1493, {2070, 10, 5}, 30},  {1494, {2071, 9, 25}, 29},  {1495, {2072, 9, 13}, 30},
    {1496, {2073, 9, 3}, 29},   {1497, {2074, 8, 23}, 30},  {1498, {2075, 8, 13}, 29},  {1499, {2076, 8, 1}, 29},
    {1500, {2077, 7, 21}, 29},
};

// Ramadan of the unified Hijri calendar. The months of 1444-1457 are the ones announced and
// published, and they stand whatever the rule says:
// - 1444-1447 as the Spiritual Administration of Muslims of Kyrgyzstan (the Muftiate)
//   announced them, applying the decisions of the fatwa council of the Turkic states'
//   muftiates: 2023-03-23..04-20, 2024-03-11..04-09, 2025-03-01..03-29, 2026-02-19..03-19
//   (Umm al-Qura began 1447 on 02-18);
// - 1448-1457 from the Hijri calendar that Türkiye's Presidency of Religious Affairs
//   (Diyanet İşleri Başkanlığı) publishes, its first and last days.
// The other years are computed by the congress's rule (new_month_rule.h), written here as
// constants so that the program never depends on the floating point of the machine it runs
// on; a host test computes every year again and compares.
constexpr RamadanMonth kUnified[] = {
    // Computed.
    {1440, {2019, 5, 6}, 29},
    {1441, {2020, 4, 24}, 30},
    {1442, {2021, 4, 13}, 30},
    {1443, {2022, 4, 2}, 30},
    // The Kyrgyz Muftiate's.
    {1444, {2023, 3, 23}, 29},
    {1445, {2024, 3, 11}, 30},
    {1446, {2025, 3, 1}, 29},
    {1447, {2026, 2, 19}, 29},
    // Diyanet's.
    {1448, {2027, 2, 8}, 29},
    {1449, {2028, 1, 28}, 29},
    {1450, {2029, 1, 16}, 29},
    {1451, {2030, 1, 5}, 30},
    {1452, {2030, 12, 26}, 29},
    {1453, {2031, 12, 15}, 30},
    {1454, {2032, 12, 4}, 29},
    {1455, {2033, 11, 23}, 30},
    {1456, {2034, 11, 12}, 30},
    {1457, {2035, 11, 1}, 30},
    // Computed.
    {1458, {2036, 10, 20}, 30},
    {1459, {2037, 10, 10}, 29},
    {1460, {2038, 9, 30}, 29},
    {1461, {2039, 9, 19}, 30},
    {1462, {2040, 9, 8}, 29},
    {1463, {2041, 8, 28}, 30},
    {1464, {2042, 8, 17}, 30},
    {1465, {2043, 8, 6}, 30},
    {1466, {2044, 7, 26}, 29},
    {1467, {2045, 7, 15}, 30},
    {1468, {2046, 7, 5}, 30},
    {1469, {2047, 6, 25}, 29},
    {1470, {2048, 6, 13}, 29},
    {1471, {2049, 6, 2}, 29},
    {1472, {2050, 5, 22}, 29},
    {1473, {2051, 5, 11}, 30},
    {1474, {2052, 4, 30}, 29},
    {1475, {2053, 4, 20}, 29},
    {1476, {2054, 4, 9}, 30},
    {1477, {2055, 3, 29}, 30},
    {1478, {2056, 3, 17}, 30},
    {1479, {2057, 3, 6}, 30},
    {1480, {2058, 2, 24}, 29},
    {1481, {2059, 2, 14}, 29},
    {1482, {2060, 2, 3}, 30},
    {1483, {2061, 1, 23}, 29},
    {1484, {2062, 1, 12}, 30},
    {1485, {2063, 1, 1}, 30},
    {1486, {2063, 12, 21}, 30},
    {1487, {2064, 12, 9}, 30},
    {1488, {2065, 11, 29}, 29},
    {1489, {2066, 11, 19}, 29},
    {1490, {2067, 11, 8}, 30},
    {1491, {2068, 10, 27}, 30},
    {1492, {2069, 10, 16}, 30},
    {1493, {2070, 10, 5}, 30},
    {1494, {2071, 9, 25}, 29},
    {1495, {2072, 9, 13}, 30},
    {1496, {2073, 9, 3}, 29},
    {1497, {2074, 8, 24}, 29},
    {1498, {2075, 8, 13}, 29},
    {1499, {2076, 8, 1}, 30},
    {1500, {2077, 7, 21}, 30},
};

}  // namespace

std::string_view CalendarName(Calendar calendar)
{
    return calendar == Calendar::UmmAlQura ? "umm-al-qura" : "unified";
}

std::optional<Calendar> CalendarNamed(std::string_view name)
{
    for (const Calendar calendar : {Calendar::Unified, Calendar::UmmAlQura})
        if (name == CalendarName(calendar)) return calendar;
    return std::nullopt;
}

Calendar CalendarOfCountry(std::string_view country)
{
    return country == "SA" || country == "AE" || country == "QA" ? Calendar::UmmAlQura : Calendar::Unified;
}

std::span<const RamadanMonth> RamadanTable(Calendar calendar)
{
    if (calendar == Calendar::UmmAlQura) return kUmmAlQura;
    return kUnified;
}

std::optional<RamadanMonth> RamadanOfHijriYear(Calendar calendar, int hijriYear)
{
    for (const RamadanMonth& month : RamadanTable(calendar))
        if (month.hijriYear == hijriYear) return month;
    return std::nullopt;
}

std::vector<RamadanMonth> RamadansBeginningIn(Calendar calendar, int gregorianYear)
{
    std::vector<RamadanMonth> months;
    for (const RamadanMonth& month : RamadanTable(calendar))
        if (month.firstDay.year == gregorianYear) months.push_back(month);
    return months;
}

std::optional<RamadanMonth> CurrentOrNextRamadan(Calendar calendar, CivilDate today)
{
    const long day = DaysFromCivil(today);
    for (const RamadanMonth& month : RamadanTable(calendar))
        if (DaysFromCivil(month.firstDay) + month.lengthDays > day) return month;
    return std::nullopt;
}

}  // namespace schedule
