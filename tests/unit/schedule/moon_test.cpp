// The Moon, the Sun and the observer by Meeus's worked examples, and the American mainland.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "civil_date.h"
#include "moon.h"
#include "new_month_rule.h"
#include "solar_position.h"

namespace schedule {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kAstronomicalUnitKm = 149597870.0;
constexpr double kEarthEquatorialRadiusKm = 6378.14;

double Hours(double h, double m, double s)
{
    return h + m / 60 + s / 3600;
}
double TimeDegrees(double h, double m, double s)
{
    return Hours(h, m, s) * 15;
}

TEST(Moon, MeeusExample47a)
{
    // 1992 April 12, 0h TD.
    constexpr double jde = 2448724.5;
    const EclipticPlace geometric = MoonGeometric(jde);
    EXPECT_NEAR(geometric.longitudeDeg, 133.162655, 2e-6);
    EXPECT_NEAR(geometric.latitudeDeg, -3.229126, 2e-6);
    EXPECT_NEAR(geometric.distanceKm, 368409.7, 0.1);

    // The book takes the full nutation; its four largest terms are good to 0.5".
    constexpr double kLowPrecisionNutation = 0.5 / 3600;
    const Nutation nutation = NutationAt(jde);
    EXPECT_NEAR(nutation.longitudeDeg, 0.004610, kLowPrecisionNutation);
    EXPECT_NEAR(nutation.obliquityDeg, 23.440636, kLowPrecisionNutation);
    const EclipticPlace apparent = MoonApparent(jde);
    EXPECT_NEAR(apparent.longitudeDeg, 133.167265, kLowPrecisionNutation);
    const EquatorialPlace equatorial = EquatorialOf(apparent, nutation.obliquityDeg);
    EXPECT_NEAR(equatorial.rightAscensionDeg, 134.688470, kLowPrecisionNutation);
    EXPECT_NEAR(equatorial.declinationDeg, 13.768368, kLowPrecisionNutation);
}

TEST(Moon, TrueNewMoons)
{
    // Meeus, example 49.a: the new moon of 1977 February, k = -283.
    EXPECT_NEAR(NewMoonJde(-283), 2443192.65118, 1e-5);
    // The new moon of the annular eclipse of 2026 February 17, 12:01 UT: Ramadan 1447's.
    const int lunation = LunationOfHijriMonth(1447, 9);
    const double jde = NewMoonJde(lunation);
    const double ut = jde - DeltaTSeconds(jde) / kSecondsPerDay;
    const double expected = JulianDayAtMidnight(DaysFromCivil({2026, 2, 17})) + Hours(12, 1, 0) / 24;
    EXPECT_NEAR((ut - expected) * kSecondsPerDay / 60, 0.0, 1.0) << "minutes";
    // Consecutive lunations are a synodic month apart, give or take the Moon's unevenness.
    for (int k = lunation; k < lunation + 24; ++k) {
        const double month = NewMoonJde(k + 1) - NewMoonJde(k);
        EXPECT_GT(month, 29.2);
        EXPECT_LT(month, 29.9);
    }
}

TEST(Moon, DeltaTPiecesMeet)
{
    // Espenak and Meeus's polynomials join at 2005 and 2050 to within a fraction of a second.
    for (const CivilDate join : {CivilDate{2005, 1, 1}, CivilDate{2050, 1, 1}}) {
        const double day = JulianDayAtMidnight(DaysFromCivil(join));
        EXPECT_NEAR(DeltaTSeconds(day - 1), DeltaTSeconds(day + 1), 0.5) << FormatIso(join);
    }
    EXPECT_NEAR(DeltaTSeconds(JulianDayAtMidnight(DaysFromCivil({2000, 1, 1}))), 63.86, 0.1);
}

TEST(Sun, MeeusExample25a)
{
    // 1992 October 13, 0h TD.
    constexpr double jde = 2448908.5;
    const EclipticPlace sun = SunApparent(jde);
    EXPECT_NEAR(sun.longitudeDeg, 199.90895, 0.001);
    EXPECT_NEAR(sun.distanceKm / kAstronomicalUnitKm, 0.99766, 0.00001);
    const EquatorialPlace equatorial = EquatorialOf(sun, NutationAt(jde).obliquityDeg);
    EXPECT_NEAR(equatorial.rightAscensionDeg, 198.38083, 0.001);
    EXPECT_NEAR(equatorial.declinationDeg, -7.78507, 0.001);
}

TEST(Observer, MeeusExamples12a11aAnd40a)
{
    // 12.a: mean sidereal time at Greenwich, 1987 April 10, 0h UT.
    EXPECT_NEAR(MeanSiderealTimeDeg(2446895.5), TimeDegrees(13, 10, 46.3668), 1e-5);

    // 11.a: Palomar Observatory.
    const double latitude = 33 + 21.0 / 60 + 22.0 / 3600;
    const GeocentricObserver palomar = ObserverOnEllipsoid(latitude, 1706);
    EXPECT_NEAR(palomar.rhoSinLatitude, 0.546861, 1e-6);
    EXPECT_NEAR(palomar.rhoCosLatitude, 0.836339, 1e-6);

    // 40.a: Mars from Palomar, 2003 August 28, 3h17m UT.
    const EquatorialPlace mars{339.530208, -15.771083};
    const double hourAngle = TimeDegrees(1, 40, 45) - TimeDegrees(7, 47, 27) - mars.rightAscensionDeg;
    const EquatorialPlace seen = Topocentric(mars, 0.37276 * kAstronomicalUnitKm, palomar, hourAngle);
    EXPECT_NEAR(seen.rightAscensionDeg, TimeDegrees(22, 38, 8.54), TimeDegrees(0, 0, 0.01));
    EXPECT_NEAR(seen.declinationDeg, -(15 + 46.0 / 60 + 30.0 / 3600), 0.1 / 3600);
}

TEST(Observer, TheMoonSeenFromTheSurfaceStandsLowerByItsParallax)
{
    const SkyAt sky = SkyAtMoment(JulianDayAtMidnight(DaysFromCivil({2026, 2, 18})) + 0.75);
    const double parallax = std::asin(kEarthEquatorialRadiusKm / sky.moonDistanceKm);
    for (const Coordinates place : {Coordinates{40, -30}, Coordinates{-35, -100}, Coordinates{10, 170}}) {
        const double hourAngle = sky.apparentSiderealDeg + place.longitudeDeg - sky.moon.rightAscensionDeg;
        const double geocentric = AltitudeDeg(sky.moon, place.latitudeDeg, hourAngle);
        const double topocentric = MoonTopocentricAltitudeDeg(sky, place);
        // sin p = sin(pi) cos h' on a sphere; the ellipsoid moves it by a hundredth of a degree at most.
        const double expected = std::asin(std::sin(parallax) * std::cos(topocentric * std::numbers::pi / 180));
        EXPECT_NEAR((geocentric - topocentric) * std::numbers::pi / 180, expected, 0.01 * std::numbers::pi / 180)
            << place.latitudeDeg << ", " << place.longitudeDeg;
    }
    // Under the Moon it stands in the zenith either way.
    const double subLunarLongitude = std::remainder(sky.moon.rightAscensionDeg - sky.apparentSiderealDeg, 360.0);
    EXPECT_GT(MoonTopocentricAltitudeDeg(sky, {sky.moon.declinationDeg, subLunarLongitude}), 89.5);
}

TEST(AmericanMainland, HoldsTheContinentsLandAndNoIsland)
{
    struct Case {
        const char* name;
        Coordinates place;
        bool mainland;
    };
    const Case cases[] = {
        {"Lima", {-12.05, -77.04}, true},
        {"Los Angeles", {34.05, -118.24}, true},
        {"Mexico City", {19.43, -99.13}, true},
        {"Guerrero Negro, Baja California", {27.96, -114.06}, true},
        {"Puerto San Carlos, Baja California Sur", {24.79, -112.11}, true},
        {"the Gulf of California", {27.5, -111.5}, false},
        {"Chicago", {41.88, -87.63}, true},
        {"Bogotá", {4.71, -74.07}, true},
        {"Buenos Aires", {-34.6, -58.38}, true},
        {"Puerto Natales", {-51.73, -72.5}, true},
        {"Anchorage", {61.22, -149.9}, true},
        {"Honolulu", {21.31, -157.86}, false},
        {"Havana", {23.11, -82.37}, false},
        {"Galápagos", {-0.9, -89.6}, false},
        {"Kodiak", {57.79, -152.41}, false},
        {"Victoria, Vancouver Island", {48.43, -123.37}, false},
        {"Castro, Chiloé", {-42.48, -73.76}, false},
        {"Ushuaia, Tierra del Fuego", {-54.8, -68.3}, false},
        {"Hudson Bay", {58.0, -85.0}, false},
        {"the open Pacific", {-30, -100}, false},
        {"Madrid", {40.42, -3.7}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OnAmericanMainland(c.place), c.mainland) << c.name;
}

}  // namespace
}  // namespace schedule
