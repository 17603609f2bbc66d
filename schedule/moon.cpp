#include "moon.h"

#include <cmath>
#include <cstdlib>

#include "angles.h"

namespace schedule {

namespace {

constexpr double kArcsecond = 1.0 / 3600.0;  // in degrees
constexpr double kSecondsPerDay = 86400.0;

double Normalized(double degrees)
{
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}
// Julian centuries of TT since J2000.0.
double CenturiesOf(double jde)
{
    return (jde - kJ2000) / kDaysPerCentury;
}

// --- Delta T -----------------------------------------------------------------------------

constexpr double kJulianDayOf2000January1 = 2451544.5;
constexpr double kDaysPerGregorianYear = 365.2425;
constexpr double kDeltaTFirstSplit = 2005.0;
constexpr double kDeltaTSecondSplit = 2050.0;
constexpr double kDeltaTEndYear = 2150.0;
constexpr double kDeltaTParabolaEpoch = 1820.0;

// --- The Moon, ch. 47 --------------------------------------------------------------------

// The multiples of D, M, M' and F in one periodic term, and its coefficient.
struct LongitudeDistanceTerm {
    int d, m, mPrime, f;
    double longitude;  // sine coefficient, 0.000001 degree
    double distance;   // cosine coefficient, 0.001 km
};
struct LatitudeTerm {
    int d, m, mPrime, f;
    double latitude;  // sine coefficient, 0.000001 degree
};

// Table 47.A.
constexpr LongitudeDistanceTerm kLongitudeDistanceTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
};

// Table 47.B.
constexpr LatitudeTerm kLatitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237}, {2, 0, -1, 1, 55413},
    {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},   {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},
    {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},  {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},
    {2, -1, 0, 1, 2211},   {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},   {0, 1, 1, -1, -1410},
    {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},
    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},
    {2, 0, -2, 1, -451},   {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},   {0, 0, 1, 3, -283},
    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},     {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},
    {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},  {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},
    {1, 0, 1, -1, -164},   {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};

constexpr double kMicroDegree = 1e-6;
constexpr double kMetreInKm = 1e-3;
constexpr double kMoonMeanDistanceKm = 385000.56;

// A polynomial in T, its coefficients from the constant term up.
template <std::size_t N>
double Polynomial(double t, const double (&coefficients)[N])
{
    double value = 0;
    for (std::size_t i = N; i-- > 0;) value = value * t + coefficients[i];
    return value;
}

// The Moon's mean longitude, the mean elongation, the Sun's and the Moon's mean anomalies and
// the Moon's argument of latitude (47.1-47.5).
struct MoonArguments {
    double meanLongitude, elongation, sunAnomaly, moonAnomaly, latitudeArgument;
};

MoonArguments MoonArgumentsAt(double t)
{
    constexpr double kMeanLongitude[] = {218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841, -1.0 / 65194000};
    constexpr double kElongation[] = {297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868, -1.0 / 113065000};
    constexpr double kSunAnomaly[] = {357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000};
    constexpr double kMoonAnomaly[] = {134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699, -1.0 / 14712000};
    constexpr double kLatitudeArgument[] = {93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000, 1.0 / 863310000};
    return {Normalized(Polynomial(t, kMeanLongitude)), Normalized(Polynomial(t, kElongation)),
            Normalized(Polynomial(t, kSunAnomaly)), Normalized(Polynomial(t, kMoonAnomaly)),
            Normalized(Polynomial(t, kLatitudeArgument))};
}

// The decrease of the Earth's orbital eccentricity (47.6): terms with M are multiplied by E,
// with 2M by E squared.
constexpr double kEccentricityDecrease[] = {1.0, -0.002516, -0.0000074};

double EccentricityFactor(int sunAnomalyMultiple, double e)
{
    const int multiple = std::abs(sunAnomalyMultiple);
    return multiple == 2 ? e * e : multiple == 1 ? e : 1.0;
}

// --- Nutation, ch. 22 ---------------------------------------------------------------------

constexpr double kNodeLongitude[] = {125.04452, -1934.136261, 0.0020708, 1.0 / 450000};
constexpr double kSunMeanLongitude[] = {280.4665, 36000.7698};
constexpr double kMoonMeanLongitude[] = {218.3165, 481267.8813};
// The mean obliquity (22.2), in arcseconds after 23 degrees 26 minutes.
constexpr double kObliquityDegrees = 23.0 + 26.0 / 60.0;
constexpr double kObliquityArcseconds[] = {21.448, -46.8150, -0.00059, 0.001813};

// --- The Sun, ch. 25 ----------------------------------------------------------------------

constexpr double kSunGeometricLongitude[] = {280.46646, 36000.76983, 0.0003032};
constexpr double kSunAnomalyLowPrecision[] = {357.52911, 35999.05029, -0.0001537};
constexpr double kEarthEccentricity[] = {0.016708634, -0.000042037, -0.0000001267};
constexpr double kSunCentreFirst[] = {1.914602, -0.004817, -0.000014};
constexpr double kSunCentreSecond[] = {0.019993, -0.000101};
constexpr double kSunCentreThird = 0.000289;
constexpr double kSunDistanceScale = 1.000001018;  // AU
constexpr double kAberrationArcsecondsAtOneAu = 20.4898;
constexpr double kAstronomicalUnitKm = 149597870.0;

// --- Sidereal time, ch. 12 ----------------------------------------------------------------

constexpr double kSiderealAtJ2000 = 280.46061837;
constexpr double kSiderealDegreesPerDay = 360.98564736629;
constexpr double kSiderealSquare = 0.000387933;
constexpr double kSiderealCubeDivisor = 38710000.0;

// --- The true new moon, ch. 49 ------------------------------------------------------------

constexpr double kLunationsPerCentury = 1236.85;
constexpr double kNewMoonMeanJde[] = {2451550.09766, 29.530588861};  // constant and k
constexpr double kNewMoonMeanJdeT[] = {0.0, 0.0, 0.00015437, -0.000000150, 0.00000000073};

struct NewMoonTerm {
    double coefficient;
    int eccentricityPower;
    int sunAnomaly, moonAnomaly, latitudeArgument;  // multiples of M, M' and F
};
// The corrections of the new moon (the first group of 49.4) that take M, M' and F.
constexpr NewMoonTerm kNewMoonTerms[] = {
    {-0.40720, 0, 0, 1, 0}, {0.17241, 1, 1, 0, 0},    {0.01608, 0, 0, 2, 0},  {0.01039, 0, 0, 0, 2},
    {0.00739, 1, -1, 1, 0}, {-0.00514, 1, 1, 1, 0},   {0.00208, 2, 2, 0, 0},  {-0.00111, 0, 0, 1, -2},
    {-0.00057, 0, 0, 1, 2}, {0.00056, 1, 1, 2, 0},    {-0.00042, 0, 0, 3, 0}, {0.00042, 1, 1, 0, 2},
    {0.00038, 1, 1, 0, -2}, {-0.00024, 1, -1, 2, 0},  {-0.00007, 0, 2, 1, 0}, {0.00004, 0, 0, 2, -2},
    {0.00004, 0, 3, 0, 0},  {0.00003, 0, 1, 1, -2},   {0.00003, 0, 0, 2, 2},  {-0.00003, 0, 1, 1, 2},
    {0.00003, 0, -1, 1, 2}, {-0.00002, 0, -1, 1, -2}, {-0.00002, 0, 1, 3, 0}, {0.00002, 0, 0, 4, 0},
};
constexpr double kNewMoonNodeCoefficient = -0.00017;

// The additional corrections for the planetary arguments A1..A14: A = start + perLunation * k,
// sine coefficient in days. A1 also has a T squared term.
struct PlanetaryTerm {
    double start, perLunation, coefficient;
};
constexpr PlanetaryTerm kPlanetaryTerms[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};
constexpr double kPlanetaryFirstSquare = -0.009173;

// --- The observer, ch. 11 and 40 ----------------------------------------------------------

constexpr double kEarthEquatorialRadiusKm = 6378.14;
constexpr double kEarthPolarToEquatorial = 0.99664719;  // b/a, flattening 1/298.257
constexpr double kMetresPerKm = 1000.0;
constexpr double kEarthEquatorialRadiusM = kEarthEquatorialRadiusKm * kMetresPerKm;

}  // namespace

double DeltaTSeconds(double julianDayUt)
{
    const double year = 2000.0 + (julianDayUt - kJulianDayOf2000January1) / kDaysPerGregorianYear;
    const double t = year - 2000.0;
    if (year < kDeltaTFirstSplit) {
        constexpr double kBefore2005[] = {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599};
        return Polynomial(t, kBefore2005);
    }
    if (year < kDeltaTSecondSplit) {
        constexpr double kBefore2050[] = {62.92, 0.32217, 0.005589};
        return Polynomial(t, kBefore2050);
    }
    // -20 + 32 u^2 - 0.5628 (2150 - y), u in centuries from 1820.
    constexpr double kAfter2050[] = {-20.0, 32.0, 0.5628};
    const double u = (year - kDeltaTParabolaEpoch) / 100.0;
    return kAfter2050[0] + kAfter2050[1] * u * u - kAfter2050[2] * (kDeltaTEndYear - year);
}

double EphemerisDayOf(double julianDayUt)
{
    return julianDayUt + DeltaTSeconds(julianDayUt) / kSecondsPerDay;
}

Nutation NutationAt(double jde)
{
    const double t = CenturiesOf(jde);
    const double node = Polynomial(t, kNodeLongitude);
    const double sun = 2 * Polynomial(t, kSunMeanLongitude);
    const double moon = 2 * Polynomial(t, kMoonMeanLongitude);
    const double longitude = -17.20 * SinDeg(node) - 1.32 * SinDeg(sun) - 0.23 * SinDeg(moon) + 0.21 * SinDeg(2 * node);
    const double obliquity = 9.20 * CosDeg(node) + 0.57 * CosDeg(sun) + 0.10 * CosDeg(moon) - 0.09 * CosDeg(2 * node);
    const double mean = kObliquityDegrees + Polynomial(t, kObliquityArcseconds) * kArcsecond;
    return {longitude * kArcsecond, mean + obliquity * kArcsecond};
}

EclipticPlace MoonGeometric(double jde)
{
    const double t = CenturiesOf(jde);
    const MoonArguments a = MoonArgumentsAt(t);
    const double e = Polynomial(t, kEccentricityDecrease);
    double longitude = 0, distance = 0, latitude = 0;
    for (const LongitudeDistanceTerm& term : kLongitudeDistanceTerms) {
        const double argument =
            term.d * a.elongation + term.m * a.sunAnomaly + term.mPrime * a.moonAnomaly + term.f * a.latitudeArgument;
        const double factor = EccentricityFactor(term.m, e);
        longitude += term.longitude * factor * SinDeg(argument);
        distance += term.distance * factor * CosDeg(argument);
    }
    for (const LatitudeTerm& term : kLatitudeTerms) {
        const double argument =
            term.d * a.elongation + term.m * a.sunAnomaly + term.mPrime * a.moonAnomaly + term.f * a.latitudeArgument;
        latitude += term.latitude * EccentricityFactor(term.m, e) * SinDeg(argument);
    }
    // The actions of Venus (A1), Jupiter (A2) and the flattening of the Earth (L' terms).
    constexpr double kVenus[] = {119.75, 131.849};
    constexpr double kJupiter[] = {53.09, 479264.290};
    constexpr double kLatitudeA3[] = {313.45, 481266.484};
    const double a1 = Polynomial(t, kVenus), a2 = Polynomial(t, kJupiter), a3 = Polynomial(t, kLatitudeA3);
    longitude += 3958 * SinDeg(a1) + 1962 * SinDeg(a.meanLongitude - a.latitudeArgument) + 318 * SinDeg(a2);
    latitude += -2235 * SinDeg(a.meanLongitude) + 382 * SinDeg(a3) + 175 * SinDeg(a1 - a.latitudeArgument) +
                175 * SinDeg(a1 + a.latitudeArgument) + 127 * SinDeg(a.meanLongitude - a.moonAnomaly) -
                115 * SinDeg(a.meanLongitude + a.moonAnomaly);
    return {Normalized(a.meanLongitude + longitude * kMicroDegree), latitude * kMicroDegree,
            kMoonMeanDistanceKm + distance * kMetreInKm};
}

EclipticPlace MoonApparent(double jde)
{
    EclipticPlace place = MoonGeometric(jde);
    place.longitudeDeg = Normalized(place.longitudeDeg + NutationAt(jde).longitudeDeg);
    return place;
}

EclipticPlace SunApparent(double jde)
{
    const double t = CenturiesOf(jde);
    const double anomaly = Polynomial(t, kSunAnomalyLowPrecision);
    const double centre = Polynomial(t, kSunCentreFirst) * SinDeg(anomaly) +
                          Polynomial(t, kSunCentreSecond) * SinDeg(2 * anomaly) + kSunCentreThird * SinDeg(3 * anomaly);
    const double trueLongitude = Polynomial(t, kSunGeometricLongitude) + centre;
    const double eccentricity = Polynomial(t, kEarthEccentricity);
    const double distanceAu =
        kSunDistanceScale * (1 - eccentricity * eccentricity) / (1 + eccentricity * CosDeg(anomaly + centre));
    const double aberration = -kAberrationArcsecondsAtOneAu / distanceAu * kArcsecond;
    return {Normalized(trueLongitude + NutationAt(jde).longitudeDeg + aberration), 0.0,
            distanceAu * kAstronomicalUnitKm};
}

EquatorialPlace EquatorialOf(const EclipticPlace& place, double obliquityDeg)
{
    const double lambda = place.longitudeDeg * kDegree, beta = place.latitudeDeg * kDegree;
    const double epsilon = obliquityDeg * kDegree;
    const double rightAscension =
        std::atan2(std::sin(lambda) * std::cos(epsilon) - std::tan(beta) * std::sin(epsilon), std::cos(lambda));
    const double declination =
        std::asin(std::sin(beta) * std::cos(epsilon) + std::cos(beta) * std::sin(epsilon) * std::sin(lambda));
    return {Normalized(rightAscension / kDegree), declination / kDegree};
}

double MeanSiderealTimeDeg(double julianDayUt)
{
    const double t = CenturiesOf(julianDayUt);
    return Normalized(kSiderealAtJ2000 + kSiderealDegreesPerDay * (julianDayUt - kJ2000) + kSiderealSquare * t * t -
                      t * t * t / kSiderealCubeDivisor);
}

double NewMoonJde(int lunation)
{
    const double k = lunation;
    const double t = k / kLunationsPerCentury;
    const double mean = Polynomial(k, kNewMoonMeanJde) + Polynomial(t, kNewMoonMeanJdeT);
    const double e = Polynomial(t, kEccentricityDecrease);
    constexpr double kSunAnomaly[] = {2.5534, 29.10535670};
    constexpr double kSunAnomalyT[] = {0.0, 0.0, -0.0000014, -0.00000011};
    constexpr double kMoonAnomaly[] = {201.5643, 385.81693528};
    constexpr double kMoonAnomalyT[] = {0.0, 0.0, 0.0107582, 0.00001238, -0.000000058};
    constexpr double kLatitudeArgument[] = {160.7108, 390.67050284};
    constexpr double kLatitudeArgumentT[] = {0.0, 0.0, -0.0016118, -0.00000227, 0.000000011};
    constexpr double kNode[] = {124.7746, -1.56375588};
    constexpr double kNodeT[] = {0.0, 0.0, 0.0020672, 0.00000215};
    const double m = Normalized(Polynomial(k, kSunAnomaly) + Polynomial(t, kSunAnomalyT));
    const double mPrime = Normalized(Polynomial(k, kMoonAnomaly) + Polynomial(t, kMoonAnomalyT));
    const double f = Normalized(Polynomial(k, kLatitudeArgument) + Polynomial(t, kLatitudeArgumentT));
    const double node = Normalized(Polynomial(k, kNode) + Polynomial(t, kNodeT));

    double correction = kNewMoonNodeCoefficient * SinDeg(node);
    for (const NewMoonTerm& term : kNewMoonTerms) {
        const double factor = term.eccentricityPower == 2 ? e * e : term.eccentricityPower == 1 ? e : 1.0;
        correction += term.coefficient * factor *
                      SinDeg(term.sunAnomaly * m + term.moonAnomaly * mPrime + term.latitudeArgument * f);
    }
    for (std::size_t i = 0; i < std::size(kPlanetaryTerms); ++i) {
        const PlanetaryTerm& term = kPlanetaryTerms[i];
        const double argument = term.start + term.perLunation * k + (i == 0 ? kPlanetaryFirstSquare * t * t : 0.0);
        correction += term.coefficient * SinDeg(argument);
    }
    return mean + correction;
}

GeocentricObserver ObserverOnEllipsoid(double latitudeDeg, double heightM)
{
    const double latitude = latitudeDeg * kDegree;
    const double u = std::atan(kEarthPolarToEquatorial * std::tan(latitude));
    const double height = heightM / kEarthEquatorialRadiusM;
    return {kEarthPolarToEquatorial * std::sin(u) + height * std::sin(latitude),
            std::cos(u) + height * std::cos(latitude)};
}

EquatorialPlace Topocentric(const EquatorialPlace& geocentric, double distanceKm, const GeocentricObserver& observer,
                            double hourAngleDeg)
{
    const double sinParallax = kEarthEquatorialRadiusKm / distanceKm;
    const double hourAngle = hourAngleDeg * kDegree;
    const double declination = geocentric.declinationDeg * kDegree;
    const double denominator = std::cos(declination) - observer.rhoCosLatitude * sinParallax * std::cos(hourAngle);
    const double shift = std::atan2(-observer.rhoCosLatitude * sinParallax * std::sin(hourAngle), denominator);
    const double topocentricDeclination =
        std::atan2((std::sin(declination) - observer.rhoSinLatitude * sinParallax) * std::cos(shift), denominator);
    return {Normalized(geocentric.rightAscensionDeg + shift / kDegree), topocentricDeclination / kDegree};
}

double AltitudeDeg(const EquatorialPlace& place, double latitudeDeg, double hourAngleDeg)
{
    const double latitude = latitudeDeg * kDegree, declination = place.declinationDeg * kDegree;
    return std::asin(std::sin(latitude) * std::sin(declination) +
                     std::cos(latitude) * std::cos(declination) * CosDeg(hourAngleDeg)) /
           kDegree;
}

namespace {

// The apparent sidereal time: the equation of the equinoxes added to the mean.
double ApparentSiderealDeg(double julianDayUt, const Nutation& nutation)
{
    return Normalized(MeanSiderealTimeDeg(julianDayUt) + nutation.longitudeDeg * CosDeg(nutation.obliquityDeg));
}

}  // namespace

SunSky SunSkyAt(double julianDayUt)
{
    const double jde = EphemerisDayOf(julianDayUt);
    const Nutation nutation = NutationAt(jde);
    return {julianDayUt, EquatorialOf(SunApparent(jde), nutation.obliquityDeg),
            ApparentSiderealDeg(julianDayUt, nutation)};
}

SkyAt SkyAtMoment(double julianDayUt)
{
    const double jde = EphemerisDayOf(julianDayUt);
    const Nutation nutation = NutationAt(jde);
    EclipticPlace moon = MoonGeometric(jde);
    moon.longitudeDeg = Normalized(moon.longitudeDeg + nutation.longitudeDeg);
    const EclipticPlace sun = SunApparent(jde);

    SkyAt sky;
    sky.julianDayUt = julianDayUt;
    sky.sun = EquatorialOf(sun, nutation.obliquityDeg);
    sky.apparentSiderealDeg = ApparentSiderealDeg(julianDayUt, nutation);
    sky.moon = EquatorialOf(moon, nutation.obliquityDeg);
    sky.moonDistanceKm = moon.distanceKm;
    const double cosine =
        SinDeg(moon.latitudeDeg) * SinDeg(sun.latitudeDeg) +
        CosDeg(moon.latitudeDeg) * CosDeg(sun.latitudeDeg) * CosDeg(moon.longitudeDeg - sun.longitudeDeg);
    sky.elongationDeg = std::acos(std::fmin(1.0, std::fmax(-1.0, cosine))) / kDegree;
    return sky;
}

double MoonTopocentricAltitudeDeg(const SkyAt& sky, Coordinates place)
{
    const double hourAngle = sky.apparentSiderealDeg + place.longitudeDeg - sky.moon.rightAscensionDeg;
    const EquatorialPlace seen =
        Topocentric(sky.moon, sky.moonDistanceKm, ObserverOnEllipsoid(place.latitudeDeg, 0.0), hourAngle);
    const double topocentricHourAngle = sky.apparentSiderealDeg + place.longitudeDeg - seen.rightAscensionDeg;
    return AltitudeDeg(seen, place.latitudeDeg, topocentricHourAngle);
}

}  // namespace schedule
