// The unified calendar's rule computed again for every month of the table (natively only:
// the table in the code is what the program uses, and these results are of the host's
// floating point).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fasting_months.h"
#include "new_month_rule.h"

namespace schedule {
namespace {

constexpr int kRamadan = 9;
constexpr int kFirstPublishedYear = 1444;
constexpr int kLastPublishedYear = 1457;
constexpr double kAlongTheCoastDeg = 0.01;

// The published months that the rule would have begun or ended otherwise, each with why.
struct Disagreement {
    int hijriYear;
    const char* reason;
};
// None: the rule gives every published month of 1444-1457 as it was announced.
const std::vector<Disagreement> kDisagreements = {};

std::string Margins(const SunsetSighting& sighting)
{
    std::ostringstream text;
    text.precision(3);
    text << std::fixed << "altitude " << sighting.moonAltitudeDeg << ", elongation " << sighting.elongationDeg << " at "
         << sighting.place.latitudeDeg << ", " << sighting.place.longitudeDeg;
    return text.str();
}

std::string Evenings(const MonthStartByRule& start)
{
    std::ostringstream text;
    for (const EveningVerdict& evening : start.evenings) {
        text << "\n  evening " << FormatIso(evening.evening) << ": ";
        if (evening.anySunset) text << "before midnight " << Margins(evening.best);
        if (evening.anyAmericanSunset) text << "; Americas " << Margins(evening.bestAmerican);
        text << (evening.conjunctionBeforeNewZealandDawn ? "" : "; conjunction after New Zealand's dawn")
             << (evening.Qualifies() ? " -> begins" : " -> not yet");
    }
    return text.str();
}

TEST(UnifiedRule, GivesEveryComputedMonthOfTheTableAndTheKnownDisagreementsOnly)
{
    std::vector<int> disagreeing;
    for (const RamadanMonth& month : RamadanTable(Calendar::Unified)) {
        const int lunation = LunationOfHijriMonth(month.hijriYear, kRamadan);
        const MonthStartByRule ramadan = MonthStartByUnifiedRule(lunation);
        const MonthStartByRule shawwal = MonthStartByUnifiedRule(lunation + 1);
        const long length = DaysFromCivil(shawwal.firstDay) - DaysFromCivil(ramadan.firstDay);
        if (ramadan.firstDay == month.firstDay && length == month.lengthDays) continue;
        const bool published = month.hijriYear >= kFirstPublishedYear && month.hijriYear <= kLastPublishedYear;
        const bool known = std::any_of(kDisagreements.begin(), kDisagreements.end(),
                                       [&](const Disagreement& d) { return d.hijriYear == month.hijriYear; });
        if (published) disagreeing.push_back(month.hijriYear);
        EXPECT_TRUE(published && known) << month.hijriYear << ": the rule begins Ramadan on "
                                        << FormatIso(ramadan.firstDay) << " for " << length << " days, the table on "
                                        << FormatIso(month.firstDay) << " for " << month.lengthDays
                                        << "\nRamadan:" << Evenings(ramadan) << "\nShawwal:" << Evenings(shawwal);
    }
    for (const Disagreement& d : kDisagreements)
        EXPECT_NE(std::find(disagreeing.begin(), disagreeing.end(), d.hijriYear), disagreeing.end())
            << d.hijriYear << " is listed as a disagreement (" << d.reason << ") but the rule agrees";
}

TEST(UnifiedRule, Ramadan1447WaitedForTheSecondEvening)
{
    // The conjunction came at 12:01 UT on 2026-02-17; that evening the crescent reached
    // 8 degrees from the Sun only over the Americas, and there stood just short of 5 degrees.
    const MonthStartByRule start = MonthStartByUnifiedRule(LunationOfHijriMonth(1447, kRamadan));
    ASSERT_EQ(start.evenings.size(), 2u) << Evenings(start);
    const EveningVerdict& first = start.evenings[0];
    EXPECT_EQ(first.evening, (CivilDate{2026, 2, 17}));
    EXPECT_FALSE(first.Qualifies()) << Evenings(start);
    EXPECT_LT(first.best.ElongationMargin(), -1.0) << Evenings(start);
    ASSERT_TRUE(first.anyAmericanSunset);
    EXPECT_TRUE(first.conjunctionBeforeNewZealandDawn);
    // The best of a latitude's sunsets is its last one on land: on the west coast.
    const Coordinates coast = first.bestAmerican.place;
    EXPECT_TRUE(OnAmericanMainland({coast.latitudeDeg, coast.longitudeDeg + kAlongTheCoastDeg}));
    EXPECT_FALSE(OnAmericanMainland({coast.latitudeDeg, coast.longitudeDeg - kAlongTheCoastDeg}));
    EXPECT_GT(first.bestAmerican.ElongationMargin(), 0.0) << Evenings(start);
    EXPECT_NEAR(first.bestAmerican.AltitudeMargin(), -0.2, 0.1) << Evenings(start);
    EXPECT_TRUE(start.evenings[1].QualifiesBeforeMidnight());
    EXPECT_EQ(start.firstDay, (CivilDate{2026, 2, 19}));
}

TEST(UnifiedRule, TheAmericasDecideOnlyWhenTheConjunctionCameBeforeNewZealandsDawn)
{
    // Shawwal 1446: on 2025-03-29 the crescent was short of 8 degrees at every sunset before
    // midnight, and well clear of both limits over the Americas afterwards; the conjunction
    // (10:58 UT) came before dawn of 03-30 in New Zealand. The feast was on 2025-03-30.
    const MonthStartByRule shawwal = MonthStartByUnifiedRule(LunationOfHijriMonth(1446, kRamadan + 1));
    ASSERT_EQ(shawwal.evenings.size(), 1u) << Evenings(shawwal);
    const EveningVerdict& evening = shawwal.evenings[0];
    EXPECT_FALSE(evening.QualifiesBeforeMidnight()) << Evenings(shawwal);
    EXPECT_TRUE(evening.QualifiesInTheAmericas()) << Evenings(shawwal);
    EXPECT_EQ(shawwal.firstDay, (CivilDate{2025, 3, 30}));

    // The same sky with a conjunction a minute after that dawn: the Americas no longer count.
    const double lateConjunction = evening.newZealandDawnJulianDay + 1.0 / (24 * 60);
    const EveningVerdict late = JudgeEvening(evening.evening, lateConjunction);
    EXPECT_FALSE(late.conjunctionBeforeNewZealandDawn);
    EXPECT_TRUE(late.anyAmericanSunset && late.bestAmerican.Qualifies());
    EXPECT_FALSE(late.Qualifies());
}

}  // namespace
}  // namespace schedule
