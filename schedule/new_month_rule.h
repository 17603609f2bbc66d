// The rule of the unified Hijri calendar (the International Hijri Calendar Union Congress,
// Istanbul 2016), which Türkiye's Presidency of Religious Affairs (Diyanet) and the muftiates
// of the Turkic states keep: a month begins on the day after the evening (Gregorian date D,
// the day of the conjunction or later) on which, somewhere on the Earth before 00:00 UTC of
// D+1, the Moon at local sunset stands at least 5 degrees above the horizon and at least
// 8 degrees from the Sun. When that happens only after 00:00 UTC, the month still begins on
// D+1 if it happens on the American mainland and the conjunction came before dawn in New
// Zealand on D+1. Otherwise the month begins a day later, the next evening decided the same
// way.
//
// How this code reads it:
// - The Moon's altitude is topocentric, of its centre, without refraction, at sea level;
//   the elongation is geocentric; both at the moment of sunset, when the Sun's centre is
//   0.833 degree below the horizon (refraction and the Sun's semidiameter).
// - The crescent is sought between latitudes 60 south and 60 north, over land and sea alike.
// - Sunsets count from the conjunction on; "before 00:00 UTC of D+1" takes every sunset
//   from 00:00 UTC of D to then (an evening that an earlier sunset would have decided was
//   decided the day before).
// - The American exception looks at the sunsets of the continental land of the two
//   Americas (no island: not Hawaii, the Aleutians, the Caribbean or Tierra del Fuego)
//   from 00:00 to 12:00 UTC of D+1, all of them on the local date D there.
// - Dawn in New Zealand is the Sun 18 degrees below the horizon at Wellington, on the
//   local date D+1.
//
// The search: at any moment the Sun sets along one line on the Earth, one place on each
// latitude. On a latitude, each later sunset finds the Moon older, so higher and further
// from the Sun: the best of a stretch of sunsets is its last one (before midnight, or on
// the Americas' west coast), which is checked against the stretch's first and middle
// sunsets and, were either better, the stretch searched through. Latitudes are tried a
// degree apart, and from the best three the best latitude is found to a hundredth of a
// degree.
#pragma once

#include <vector>

#include "civil_date.h"
#include "fasting_months.h"
#include "sun_events.h"

namespace schedule {

constexpr double kCrescentMinimumAltitudeDeg = 5.0;
constexpr double kCrescentMinimumElongationDeg = 8.0;

// The best place found for the crescent among the sunsets of a span of time.
struct SunsetSighting {
    double julianDayUt = 0;  // the sunset's moment
    Coordinates place;
    double moonAltitudeDeg = 0;
    double elongationDeg = 0;

    double AltitudeMargin() const { return moonAltitudeDeg - kCrescentMinimumAltitudeDeg; }
    double ElongationMargin() const { return elongationDeg - kCrescentMinimumElongationDeg; }
    bool Qualifies() const { return AltitudeMargin() >= 0 && ElongationMargin() >= 0; }
};

struct EveningVerdict {
    CivilDate evening;                   // D
    bool anySunset = false;              // any sunset after the conjunction before 00:00 UTC of D+1
    SunsetSighting best;                 // the best of them, where anySunset
    bool anyAmericanSunset = false;      // after 00:00 UTC of D+1 (and after the conjunction)
    SunsetSighting bestAmerican;         // the best of those, where anyAmericanSunset
    double newZealandDawnJulianDay = 0;  // dawn of D+1 at Wellington, UT
    bool conjunctionBeforeNewZealandDawn = false;

    bool QualifiesBeforeMidnight() const { return anySunset && best.Qualifies(); }
    bool QualifiesInTheAmericas() const
    {
        return anyAmericanSunset && bestAmerican.Qualifies() && conjunctionBeforeNewZealandDawn;
    }
    bool Qualifies() const { return QualifiesBeforeMidnight() || QualifiesInTheAmericas(); }
};

struct MonthStartByRule {
    int lunation = 0;
    double conjunctionJulianDayUt = 0;
    CivilDate firstDay;
    // Every evening looked at, from the conjunction's date; the last one decided.
    std::vector<EveningVerdict> evenings;
};

// Meeus's lunation number k (0: the new moon of 2000 January 6) of a Hijri month (1..12):
// Ramadan 1447 is lunation 323, the conjunction of 2026 February 17.
int LunationOfHijriMonth(int hijriYear, int month);

// Whether a place is on the continental land of North, Central or South America.
bool OnAmericanMainland(Coordinates place);

// The evening of Gregorian date D for a conjunction at the given moment (UT).
EveningVerdict JudgeEvening(CivilDate evening, double conjunctionJulianDayUt);

MonthStartByRule MonthStartByUnifiedRule(int lunation);

// Ramadan of a Hijri year by the rule: its first day and, from Shawwal's, its length.
RamadanMonth RamadanByUnifiedRule(int hijriYear);

}  // namespace schedule
