#include "fasting_months.h"

namespace schedule {

namespace {

// Ramadan (month 9) of the Umm al-Qura calendar: its first day and its length.
// Produced once from ICU's "islamic-umalqura" calendar (ICU 72);
// tests/unit/schedule checks every row against ICU again.
constexpr RamadanMonth kRamadanMonths[] = {
    {1440, {2019, 5, 6}, 29},   {1441, {2020, 4, 24}, 30},  {1442, {2021, 4, 13}, 30},  {1443, {2022, 4, 2}, 30},
    {1444, {2023, 3, 23}, 29},  {1445, {2024, 3, 11}, 30},  {1446, {2025, 3, 1}, 29},   {1447, {2026, 2, 18}, 30},
    {1448, {2027, 2, 8}, 29},   {1449, {2028, 1, 28}, 29},  {1450, {2029, 1, 16}, 29},  {1451, {2030, 1, 5}, 30},
    {1452, {2030, 12, 26}, 29}, {1453, {2031, 12, 16}, 29}, {1454, {2032, 12, 4}, 30},  {1455, {2033, 11, 23}, 30},
    {1456, {2034, 11, 12}, 30}, {1457, {2035, 11, 1}, 30},  {1458, {2036, 10, 21}, 29}, {1459, {2037, 10, 10}, 30},
    {1460, {2038, 9, 30}, 29},  {1461, {2039, 9, 19}, 30},  {1462, {2040, 9, 8}, 29},   {1463, {2041, 8, 28}, 30},
    {1464, {2042, 8, 17}, 30},  {1465, {2043, 8, 6}, 30},   {1466, {2044, 7, 26}, 29},  {1467, {2045, 7, 16}, 29},
    {1468, {2046, 7, 5}, 30},   {1469, {2047, 6, 25}, 29},  {1470, {2048, 6, 13}, 30},  {1471, {2049, 6, 2}, 30},
    {1472, {2050, 5, 22}, 30},  {1473, {2051, 5, 12}, 29},  {1474, {2052, 4, 30}, 30},  {1475, {2053, 4, 20}, 29},
    {1476, {2054, 4, 9}, 30},   {1477, {2055, 3, 30}, 29},  {1478, {2056, 3, 18}, 29},  {1479, {2057, 3, 7}, 29},
    {1480, {2058, 2, 24}, 30},  {1481, {2059, 2, 14}, 29},  {1482, {2060, 2, 4}, 29},   {1483, {2061, 1, 23}, 30},
    {1484, {2062, 1, 12}, 30},  {1485, {2063, 1, 1}, 30},   {1486, {2063, 12, 21}, 30}, {1487, {2064, 12, 10}, 29},
    {1488, {2065, 11, 29}, 30}, {1489, {2066, 11, 19}, 29}, {1490, {2067, 11, 9}, 29},  {1491, {2068, 10, 28}, 29},
    {1492, {2069, 10, 17}, 29}, {1493, {2070, 10, 6}, 29},  {1494, {2071, 9, 25}, 29},  {1495, {2072, 9, 14}, 29},
    {1496, {2073, 9, 3}, 30},   {1497, {2074, 8, 24}, 29},  {1498, {2075, 8, 13}, 30},  {1499, {2076, 8, 1}, 30},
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

std::span<const RamadanMonth> RamadanTable(Calendar)
{
    return kRamadanMonths;
}

std::optional<RamadanMonth> RamadanOfHijriYear(Calendar, int hijriYear)
{
    for (const RamadanMonth& month : kRamadanMonths)
        if (month.hijriYear == hijriYear) return month;
    return std::nullopt;
}

std::vector<RamadanMonth> RamadansBeginningIn(Calendar, int gregorianYear)
{
    std::vector<RamadanMonth> months;
    for (const RamadanMonth& month : kRamadanMonths)
        if (month.firstDay.year == gregorianYear) months.push_back(month);
    return months;
}

std::optional<RamadanMonth> CurrentOrNextRamadan(Calendar, CivilDate today)
{
    const long day = DaysFromCivil(today);
    for (const RamadanMonth& month : kRamadanMonths)
        if (DaysFromCivil(month.firstDay) + month.lengthDays > day) return month;
    return std::nullopt;
}

}  // namespace schedule
