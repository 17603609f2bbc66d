// The Moon and the Sun in the sky, by Jean Meeus, Astronomical Algorithms (2nd ed., 1998):
// the Moon's place by the full periodic terms of ch. 47, the true new moon of ch. 49, the
// Sun of ch. 25, nutation (ch. 22, its low-precision terms), sidereal time (ch. 12), the
// observer's place on the Earth's ellipsoid (ch. 11), parallax (ch. 40) and horizontal
// coordinates (ch. 13). Times in UT are Julian days of Universal Time; times in TT ("JDE")
// are Julian Ephemeris Days of Terrestrial (Dynamical) Time.
#pragma once

#include "sun_events.h"

namespace schedule {

// TT - UT in seconds by Espenak and Meeus's polynomials (2006; the years 1986-2150).
double DeltaTSeconds(double julianDayUt);
double EphemerisDayOf(double julianDayUt);

struct EclipticPlace {
    double longitudeDeg = 0;  // 0..360
    double latitudeDeg = 0;
    double distanceKm = 0;
};

struct EquatorialPlace {
    double rightAscensionDeg = 0;  // 0..360
    double declinationDeg = 0;
};

struct Nutation {
    double longitudeDeg = 0;  // delta psi
    double obliquityDeg = 0;  // the true obliquity of the ecliptic: mean plus delta epsilon
};

// Nutation by the four largest terms of ch. 22 (0.5" in longitude, 0.1" in obliquity).
Nutation NutationAt(double jde);
// The Moon's geocentric place referred to the mean equinox of the date (ch. 47).
EclipticPlace MoonGeometric(double jde);
// ... and with nutation in longitude added, as seen.
EclipticPlace MoonApparent(double jde);
// The Sun's apparent geocentric place, aberration and nutation included (ch. 25, about 0.01 degree).
EclipticPlace SunApparent(double jde);
EquatorialPlace EquatorialOf(const EclipticPlace& place, double obliquityDeg);

// Greenwich mean sidereal time in degrees, 0..360 (ch. 12).
double MeanSiderealTimeDeg(double julianDayUt);

// The true new moon (conjunction in longitude) of lunation k, counted from the new moon of
// 2000 January 6 (k = 0), as a JDE (ch. 49).
double NewMoonJde(int lunation);

// rho sin phi' and rho cos phi': the observer's geocentric place in equatorial radii (ch. 11).
struct GeocentricObserver {
    double rhoSinLatitude = 0;
    double rhoCosLatitude = 0;
};
GeocentricObserver ObserverOnEllipsoid(double latitudeDeg, double heightM);

// The place seen from the observer instead of the Earth's centre (ch. 40, the rigorous
// formulas); hourAngleDeg is the geocentric local hour angle, west of the meridian.
EquatorialPlace Topocentric(const EquatorialPlace& geocentric, double distanceKm, const GeocentricObserver& observer,
                            double hourAngleDeg);
// The altitude of a place above the horizon, no refraction (ch. 13).
double AltitudeDeg(const EquatorialPlace& place, double latitudeDeg, double hourAngleDeg);

// The Sun and the sidereal time at one moment: where on the Earth the Sun sets then.
struct SunSky {
    double julianDayUt = 0;
    EquatorialPlace sun;
    double apparentSiderealDeg = 0;  // at Greenwich
};
SunSky SunSkyAt(double julianDayUt);

// ... and the Moon, for any number of places on the Earth.
struct SkyAt : SunSky {
    EquatorialPlace moon;  // geocentric
    double moonDistanceKm = 0;
    double elongationDeg = 0;  // geocentric, Moon from Sun
};
SkyAt SkyAtMoment(double julianDayUt);

// The Moon's centre above the place's sea-level horizon, parallax included, no refraction.
double MoonTopocentricAltitudeDeg(const SkyAt& sky, Coordinates place);

}  // namespace schedule
