#include "new_month_rule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "angles.h"
#include "moon.h"
#include "solar_position.h"

namespace schedule {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerDay = 1440.0;

// The Sun's centre at sunset: refraction at the horizon and the Sun's semidiameter.
constexpr double kSunsetAltitudeDeg = -0.833;
constexpr double kSouthernmostLatitudeDeg = -60.0;
constexpr double kNorthernmostLatitudeDeg = 60.0;

// The search runs over latitudes: a coarse grid, then a pattern search from the best few
// latitudes of the grid until the step is this fine.
constexpr double kCoarseLatitudeStepDeg = 1.0;
constexpr double kFinestLatitudeStepDeg = 0.01;
constexpr int kStartingLatitudes = 3;
// Starting latitudes nearer than this to one already taken climb the same hill.
constexpr double kStartSeparationDeg = 10.0;
constexpr int kMostPatternSteps = 200;
// On one latitude, a later sunset finds an older Moon, higher and further from the Sun: the
// last sunset of a stretch of them is its best. Where the stretch's first or middle sunset
// beats the last, the stretch is sampled this often and the best sample refined to the
// finest step by golden section.
constexpr double kStretchSampleDays = 10.0 / kMinutesPerDay;
constexpr double kFinestTimeStepDays = 2.0 / kSecondsPerDay;
// The Sun's sunset line sweeps west at the rate of sidereal time less the Sun's own motion;
// the moment it reaches a longitude is found in a few steps at this rate.
constexpr double kSunsetSweepDegPerDay = 360.0;
constexpr int kSweepIterations = 4;

// "Before 00:00 UTC": the last sunset that counts is this much before midnight.
constexpr double kBeforeMidnightDays = 1.0 / kSecondsPerDay;
// The American sunsets that count for evening D: from 00:00 to 12:00 UTC of D+1. The
// mainland's sunsets of its local date D+1 come after 17:00 UTC.
constexpr double kAmericanEveningDays = 0.5;

// Wellington; its dawn by the Sun 18 degrees below the horizon, on New Zealand's standard
// clock (the date is what the clock decides; the moment of dawn is the same on any clock).
constexpr Coordinates kWellington{-41.2865, 174.7762};
constexpr int kNewZealandStandardOffsetMinutes = 12 * 60;
constexpr double kDawnAltitudeDeg = -18.0;

// After the third evening from the conjunction the crescent has always been far above 5 degrees.
constexpr int kMostEvenings = 3;

// Ramadan 1447 (the ninth month) is Meeus's lunation 323.
constexpr int kRamadan1447Lunation = 323;
constexpr int kRamadan1447 = 1447;
constexpr int kRamadanMonth = 9;
constexpr int kMonthsPerYear = 12;

// The continental land of the Americas as one outline (longitude, latitude), from the Bering
// Strait down the Pacific coast to the Strait of Magellan and back up the Atlantic coast,
// closed through the Arctic; Hudson Bay and the Gulf of California are left out, the islands
// off the coasts too (the Aleutians and Unimak, Kodiak, Vancouver Island, Chiloé, Tierra del
// Fuego, the Caribbean). Drawn to a few tenths of a degree on the Pacific side, where the
// latest sunsets of a latitude are; coarser elsewhere. Coastline points after Natural Earth
// and the places named.
struct Vertex {
    double longitudeDeg, latitudeDeg;
};
// clang-format off
constexpr Vertex kAmericanMainland[] = {
    // Alaska, the Bering Sea side and the Alaska Peninsula.
    {-166.0, 68.9}, {-168.1, 65.6}, {-165.0, 62.0}, {-162.3, 59.8}, {-162.2, 58.6}, {-157.0, 58.7},
    {-160.5, 56.0}, {-163.4, 54.9},
    // The peninsula's Pacific side, Cook Inlet's mouth, the Gulf of Alaska.
    {-159.0, 55.8}, {-156.5, 57.0}, {-154.5, 58.0}, {-153.3, 59.0}, {-151.9, 59.2}, {-148.0, 60.0},
    {-146.0, 60.8}, {-144.0, 60.0}, {-141.0, 60.0}, {-139.7, 59.5}, {-136.6, 58.2},
    // Behind the Alexander Archipelago, British Columbia behind its islands.
    {-134.4, 58.3}, {-133.0, 57.0}, {-132.0, 56.0}, {-130.7, 55.0}, {-130.3, 54.3}, {-129.0, 53.0},
    {-127.8, 51.5}, {-127.8, 51.2}, {-125.0, 50.3}, {-124.0, 49.7}, {-123.2, 49.3}, {-122.8, 49.0},
    // Washington, Oregon, California.
    {-123.4, 48.1}, {-124.7, 48.4}, {-124.2, 47.0}, {-124.05, 46.25}, {-124.0, 45.0}, {-124.56, 42.84},
    {-124.2, 41.7}, {-124.41, 40.44}, {-123.74, 38.95}, {-123.02, 38.0}, {-122.5, 37.7}, {-121.9, 36.6},
    {-121.9, 36.3}, {-120.47, 34.45}, {-118.5, 34.0}, {-117.25, 32.7},
    // Baja California round to the head of the Gulf of California.
    {-117.1, 32.53}, {-116.7, 31.8}, {-115.9, 29.95}, {-115.08, 27.84}, {-114.0, 26.7}, {-112.3, 24.8},
    {-109.95, 22.88}, {-110.3, 24.15}, {-111.35, 26.0}, {-112.3, 27.3}, {-113.55, 28.95}, {-114.84, 31.0},
    {-114.8, 31.8},
    // Mexico's Pacific coast and Central America.
    {-113.55, 31.3}, {-111.95, 28.8}, {-110.9, 27.9}, {-109.05, 25.6}, {-106.4, 23.2}, {-105.3, 21.5},
    {-105.7, 20.4}, {-104.3, 19.05}, {-102.2, 17.95}, {-99.9, 16.85}, {-96.5, 15.65}, {-95.2, 16.15},
    {-92.3, 14.55}, {-90.5, 13.9}, {-89.0, 13.4}, {-87.8, 13.1}, {-87.0, 12.3}, {-86.0, 11.5},
    {-85.9, 10.9}, {-85.8, 9.9}, {-84.8, 9.6}, {-83.6, 8.4}, {-82.9, 8.05}, {-80.4, 7.25},
    {-80.0, 8.2}, {-79.5, 8.95}, {-78.5, 8.5}, {-78.1, 7.6},
    // Colombia, Ecuador, Peru, Chile.
    {-77.8, 6.8}, {-77.55, 5.5}, {-77.2, 3.9}, {-78.8, 1.8}, {-80.1, 0.65}, {-80.9, -0.95},
    {-81.0, -2.2}, {-80.0, -2.7}, {-80.3, -3.4}, {-81.33, -4.67}, {-81.1, -5.1}, {-81.2, -5.8},
    {-79.9, -6.8}, {-79.05, -8.1}, {-78.6, -9.1}, {-77.15, -12.05}, {-76.3, -13.85}, {-75.2, -15.4},
    {-72.5, -16.6}, {-71.35, -17.65}, {-70.35, -18.5}, {-70.15, -20.2}, {-70.45, -23.6}, {-70.5, -25.4},
    {-70.85, -27.1}, {-71.4, -29.95}, {-71.65, -33.0}, {-72.1, -34.5}, {-73.15, -36.8}, {-73.6, -37.15},
    {-73.4, -38.5}, {-73.45, -39.85}, {-73.9, -41.0}, {-73.6, -41.8},
    // Behind Chiloé, the Taitao Peninsula, the fjords behind the western islands, Magellan.
    {-72.9, -41.5}, {-72.6, -42.5}, {-73.0, -44.0}, {-73.6, -45.5}, {-75.6, -46.6}, {-74.5, -47.5},
    {-73.8, -48.5}, {-73.5, -50.0}, {-73.5, -51.5}, {-72.8, -52.5}, {-71.3, -53.9}, {-70.9, -53.15},
    {-69.5, -52.5}, {-68.35, -52.35},
    // Patagonia, the River Plate, Brazil.
    {-69.0, -51.6}, {-69.2, -50.0}, {-65.9, -47.75}, {-65.7, -47.1}, {-67.5, -46.0}, {-67.5, -45.85},
    {-65.5, -44.9}, {-63.6, -42.6}, {-65.0, -41.0}, {-62.2, -40.6}, {-62.1, -38.9}, {-60.5, -38.8},
    {-57.55, -38.0}, {-56.7, -36.3}, {-57.5, -35.5}, {-58.3, -34.5}, {-56.2, -34.9}, {-54.95, -34.95},
    {-53.4, -33.75}, {-52.1, -32.1}, {-50.2, -30.0}, {-49.7, -29.3}, {-48.6, -28.2}, {-48.5, -26.0},
    {-48.0, -25.2}, {-46.3, -24.0}, {-44.5, -23.2}, {-43.2, -23.0}, {-42.0, -22.9}, {-41.0, -22.0},
    {-40.3, -20.3}, {-39.2, -17.7}, {-38.9, -15.0}, {-38.5, -13.0}, {-37.0, -11.0}, {-35.7, -9.65},
    {-34.9, -8.05}, {-34.8, -7.15}, {-35.25, -5.45}, {-38.5, -3.7}, {-41.0, -2.9}, {-44.3, -2.5},
    {-46.5, -0.9}, {-48.5, -1.4}, {-50.0, -0.5}, {-50.0, 1.7},
    // The Guianas, Venezuela, Colombia's and Central America's Caribbean coast.
    {-51.5, 4.4}, {-52.3, 4.95}, {-55.2, 5.9}, {-58.15, 6.8}, {-60.5, 8.6}, {-62.0, 10.7},
    {-64.2, 10.5}, {-67.0, 10.6}, {-68.5, 11.5}, {-70.2, 12.1}, {-71.5, 11.0}, {-71.7, 12.45},
    {-72.9, 11.55}, {-74.2, 11.25}, {-74.8, 11.0}, {-75.55, 10.4}, {-76.8, 8.0}, {-77.4, 8.7},
    {-79.9, 9.35}, {-81.2, 8.8}, {-82.2, 9.2}, {-83.0, 10.0}, {-83.7, 10.9}, {-83.75, 12.0},
    {-83.4, 14.0}, {-83.2, 15.0}, {-84.5, 15.9}, {-86.8, 15.8}, {-87.95, 15.85}, {-88.2, 17.5},
    {-88.3, 18.5},
    // Yucatán, the Gulf of Mexico, Florida, the Atlantic coast of the United States.
    {-86.8, 21.2}, {-87.1, 21.6}, {-89.65, 21.3}, {-90.4, 20.9}, {-90.55, 19.85}, {-91.8, 18.65},
    {-94.45, 18.15}, {-96.1, 19.2}, {-97.85, 22.25}, {-97.7, 24.5}, {-97.15, 25.95}, {-97.3, 27.8},
    {-94.8, 29.3}, {-92.0, 29.6}, {-89.2, 29.0}, {-88.0, 30.6}, {-87.2, 30.35}, {-85.0, 29.7},
    {-83.0, 29.0}, {-82.75, 27.7}, {-81.1, 25.1}, {-80.15, 25.75}, {-80.6, 28.45}, {-81.4, 30.35},
    {-80.9, 32.0}, {-79.9, 32.75}, {-77.95, 33.85}, {-75.5, 35.25}, {-75.95, 36.9}, {-74.95, 38.95},
    {-74.0, 40.5}, {-72.9, 41.25}, {-70.0, 41.7}, {-70.9, 42.35}, {-70.2, 43.65}, {-68.0, 44.4},
    {-67.0, 44.9},
    // Nova Scotia, the Gulf of St. Lawrence, Labrador.
    {-65.9, 45.3}, {-66.2, 44.4}, {-65.5, 43.5}, {-63.5, 44.6}, {-61.0, 45.3}, {-62.0, 45.8},
    {-64.8, 47.0}, {-64.2, 48.8}, {-66.5, 49.2}, {-67.5, 49.3}, {-66.4, 50.2}, {-61.0, 50.2},
    {-57.1, 51.4}, {-55.7, 52.3}, {-57.0, 54.0}, {-61.7, 56.55}, {-62.5, 58.0}, {-64.4, 60.4},
    // Round Hudson Bay and James Bay, then closed through the Arctic.
    {-69.5, 61.0}, {-78.0, 62.3}, {-77.5, 60.0}, {-76.8, 58.0}, {-77.75, 55.28}, {-78.8, 54.5},
    {-78.9, 52.0}, {-79.5, 51.3}, {-81.5, 52.5}, {-82.3, 55.15}, {-85.0, 55.3}, {-88.0, 56.5},
    {-94.2, 58.8}, {-94.8, 60.0}, {-94.0, 62.0}, {-95.0, 70.0}, {-140.0, 70.0}, {-156.0, 71.3},
};
// clang-format on

double JulianDayOfMidnight(CivilDate date)
{
    return JulianDayAtMidnight(DaysFromCivil(date));
}

// The longitude on the given latitude where the Sun sets at the moment.
double SunsetLongitude(const SunSky& sky, double latitudeDeg)
{
    const double latitude = latitudeDeg * kDegree, declination = sky.sun.declinationDeg * kDegree;
    // Within 60 degrees of the equator the Sun always sets: the cosine stays within -1..1.
    const double cosine = (std::sin(kSunsetAltitudeDeg * kDegree) - std::sin(latitude) * std::sin(declination)) /
                          (std::cos(latitude) * std::cos(declination));
    // The Sun's hour angle there is the sunset's (west of the meridian, so positive).
    const double hourAngle = std::acos(std::clamp(cosine, -1.0, 1.0)) / kDegree;
    return std::remainder(hourAngle + sky.sun.rightAscensionDeg - sky.apparentSiderealDeg, 360.0);
}

// How far west of `from` a longitude lies, 0..360.
double WestwardDeg(double from, double to)
{
    const double distance = std::fmod(from - to, 360.0);
    return distance < 0 ? distance + 360.0 : distance;
}

// Ordered by how far the nearer of the two limits is met (or missed), then by altitude:
// where the elongation decides, the highest Moon among the moments of equal elongation.
bool IsBetter(const SunsetSighting& a, const SunsetSighting& b)
{
    const double aMargin = std::min(a.AltitudeMargin(), a.ElongationMargin());
    const double bMargin = std::min(b.AltitudeMargin(), b.ElongationMargin());
    if (aMargin != bMargin) return aMargin > bMargin;
    return a.moonAltitudeDeg > b.moonAltitudeDeg;
}

void KeepBetter(std::optional<SunsetSighting>& best, const std::optional<SunsetSighting>& candidate)
{
    if (candidate && (!best || IsBetter(*candidate, *best))) best = candidate;
}

// The longitudes of the American mainland on a latitude, as (west, east) pairs: where the
// outline's edges cross the latitude, taken two by two from the west.
std::vector<std::pair<double, double>> AmericanLandOn(double latitudeDeg)
{
    std::vector<double> crossings;
    const std::size_t count = std::size(kAmericanMainland);
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vertex& a = kAmericanMainland[i];
        const Vertex& b = kAmericanMainland[j];
        if ((a.latitudeDeg > latitudeDeg) == (b.latitudeDeg > latitudeDeg)) continue;
        crossings.push_back(a.longitudeDeg + (latitudeDeg - a.latitudeDeg) / (b.latitudeDeg - a.latitudeDeg) *
                                                 (b.longitudeDeg - a.longitudeDeg));
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<std::pair<double, double>> land;
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) land.emplace_back(crossings[i], crossings[i + 1]);
    return land;
}

// The best sunset for the crescent between two moments (UT), anywhere or on the American mainland.
class SunsetSearch {
public:
    SunsetSearch(double first, double last, bool americasOnly) : first_(first), last_(last), americasOnly_(americasOnly)
    {
    }

    std::optional<SunsetSighting> Best()
    {
        if (last_ < first_) return std::nullopt;
        std::vector<SunsetSighting> grid;
        const int latitudes = static_cast<int>(
            std::lround((kNorthernmostLatitudeDeg - kSouthernmostLatitudeDeg) / kCoarseLatitudeStepDeg));
        for (int i = 0; i <= latitudes; ++i)
            if (const auto sighting = BestOn(kSouthernmostLatitudeDeg + i * kCoarseLatitudeStepDeg))
                grid.push_back(*sighting);
        std::sort(grid.begin(), grid.end(), IsBetter);

        std::optional<SunsetSighting> best;
        std::vector<double> starts;
        for (const SunsetSighting& candidate : grid) {
            if (static_cast<int>(starts.size()) == kStartingLatitudes) break;
            const double latitude = candidate.place.latitudeDeg;
            if (std::any_of(starts.begin(), starts.end(),
                            [&](double start) { return std::abs(start - latitude) < kStartSeparationDeg; }))
                continue;
            starts.push_back(latitude);
            KeepBetter(best, Climb(candidate));
        }
        return best;
    }

private:
    // The stretches of sunsets that count on a latitude: [earliest, latest] moments.
    std::vector<std::pair<double, double>> StretchesOn(double latitudeDeg)
    {
        if (!americasOnly_) return {{first_, last_}};
        std::vector<std::pair<double, double>> stretches;
        const double startLongitude = SunsetLongitude(SunSkyAt(first_), latitudeDeg);
        for (const auto& [west, east] : AmericanLandOn(latitudeDeg)) {
            // The sunset line may stand on this land already at the window's start.
            const bool inside = WestwardDeg(startLongitude, west) < WestwardDeg(startLongitude, east);
            const double earliest = inside ? first_ : ReachesLongitude(latitudeDeg, east);
            const double latest = std::min(last_, ReachesLongitude(latitudeDeg, west));
            if (earliest <= latest) stretches.emplace_back(earliest, latest);
        }
        return stretches;
    }

    // When the sunset line on a latitude, going west from the window's start, reaches a longitude.
    double ReachesLongitude(double latitudeDeg, double longitudeDeg)
    {
        double moment =
            first_ + WestwardDeg(SunsetLongitude(SunSkyAt(first_), latitudeDeg), longitudeDeg) / kSunsetSweepDegPerDay;
        for (int i = 0; i < kSweepIterations; ++i)
            moment += std::remainder(SunsetLongitude(SunSkyAt(moment), latitudeDeg) - longitudeDeg, 360.0) /
                      kSunsetSweepDegPerDay;
        return moment;
    }

    SunsetSighting SightingAt(double latitudeDeg, double julianDayUt)
    {
        const SkyAt& sky = Sky(julianDayUt);
        const Coordinates place{latitudeDeg, SunsetLongitude(sky, latitudeDeg)};
        return {julianDayUt, place, MoonTopocentricAltitudeDeg(sky, place), sky.elongationDeg};
    }

    // The best sunset on one latitude.
    std::optional<SunsetSighting> BestOn(double latitudeDeg)
    {
        latitudeDeg = std::clamp(latitudeDeg, kSouthernmostLatitudeDeg, kNorthernmostLatitudeDeg);
        std::optional<SunsetSighting> best;
        for (const auto& [earliest, latest] : StretchesOn(latitudeDeg)) {
            const SunsetSighting last = SightingAt(latitudeDeg, latest);
            const bool lastIsBest = !IsBetter(SightingAt(latitudeDeg, earliest), last) &&
                                    !IsBetter(SightingAt(latitudeDeg, (earliest + latest) / 2), last);
            KeepBetter(best, lastIsBest ? last : BestWithin(latitudeDeg, earliest, latest));
        }
        return best;
    }

    SunsetSighting BestWithin(double latitudeDeg, double earliest, double latest)
    {
        const int samples = std::max(1, static_cast<int>(std::ceil((latest - earliest) / kStretchSampleDays)));
        double bestMoment = earliest;
        SunsetSighting best = SightingAt(latitudeDeg, earliest);
        for (int i = 1; i <= samples; ++i) {
            const double moment = earliest + (latest - earliest) * i / samples;
            const SunsetSighting sample = SightingAt(latitudeDeg, moment);
            if (IsBetter(sample, best)) best = sample, bestMoment = moment;
        }
        // Golden section around the best sample.
        const double golden = (std::sqrt(5.0) - 1) / 2;
        double low = std::max(earliest, bestMoment - kStretchSampleDays);
        double high = std::min(latest, bestMoment + kStretchSampleDays);
        while (high - low > kFinestTimeStepDays) {
            const double left = high - golden * (high - low), right = low + golden * (high - low);
            const SunsetSighting a = SightingAt(latitudeDeg, left), b = SightingAt(latitudeDeg, right);
            if (IsBetter(a, b))
                high = right;
            else
                low = left;
            for (const SunsetSighting& sample : {a, b})
                if (IsBetter(sample, best)) best = sample;
        }
        return best;
    }

    const SkyAt& Sky(double julianDayUt)
    {
        auto found = skies_.find(julianDayUt);
        if (found == skies_.end()) found = skies_.emplace(julianDayUt, SkyAtMoment(julianDayUt)).first;
        return found->second;
    }

    // A pattern search over latitude: the two neighbours at the current step; the better that
    // improves is taken, else the step is halved.
    SunsetSighting Climb(SunsetSighting current)
    {
        double step = kCoarseLatitudeStepDeg / 2;
        for (int i = 0; i < kMostPatternSteps && step >= kFinestLatitudeStepDeg; ++i) {
            std::optional<SunsetSighting> next;
            for (const int direction : {-1, 1}) {
                const auto neighbour = BestOn(current.place.latitudeDeg + direction * step);
                if (neighbour && IsBetter(*neighbour, next ? *next : current)) next = neighbour;
            }
            if (next)
                current = *next;
            else
                step /= 2;
        }
        return current;
    }

    double first_, last_;
    bool americasOnly_;
    std::map<double, SkyAt> skies_;
};

double NewZealandDawn(CivilDate localDate)
{
    const CrossingTime dawn =
        SunCrossing(kWellington, localDate, kNewZealandStandardOffsetMinutes, kDawnAltitudeDeg, Crossing::Rising);
    // Wellington always has its dawn; were it ever to lack one, the local midnight stands for it.
    const double seconds = dawn.kind == CrossingTime::Kind::Crosses ? dawn.seconds : 0.0;
    return JulianDayOfMidnight(localDate) + (seconds - kNewZealandStandardOffsetMinutes * 60.0) / kSecondsPerDay;
}

}  // namespace

int LunationOfHijriMonth(int hijriYear, int month)
{
    return kRamadan1447Lunation + (hijriYear - kRamadan1447) * kMonthsPerYear + (month - kRamadanMonth);
}

bool OnAmericanMainland(Coordinates place)
{
    const auto land = AmericanLandOn(place.latitudeDeg);
    return std::any_of(land.begin(), land.end(), [&](const std::pair<double, double>& stretch) {
        return place.longitudeDeg > stretch.first && place.longitudeDeg < stretch.second;
    });
}

EveningVerdict JudgeEvening(CivilDate evening, double conjunctionJulianDayUt)
{
    const double midnight = JulianDayOfMidnight(AddDays(evening, 1));
    EveningVerdict verdict;
    verdict.evening = evening;
    const double firstToday = std::max(conjunctionJulianDayUt, JulianDayOfMidnight(evening));
    if (const auto best = SunsetSearch(firstToday, midnight - kBeforeMidnightDays, false).Best()) {
        verdict.anySunset = true;
        verdict.best = *best;
    }
    const double firstAfterMidnight = std::max(conjunctionJulianDayUt, midnight);
    if (const auto best = SunsetSearch(firstAfterMidnight, midnight + kAmericanEveningDays, true).Best()) {
        verdict.anyAmericanSunset = true;
        verdict.bestAmerican = *best;
    }
    verdict.newZealandDawnJulianDay = NewZealandDawn(AddDays(evening, 1));
    verdict.conjunctionBeforeNewZealandDawn = conjunctionJulianDayUt < verdict.newZealandDawnJulianDay;
    return verdict;
}

MonthStartByRule MonthStartByUnifiedRule(int lunation)
{
    MonthStartByRule start;
    start.lunation = lunation;
    const double jde = NewMoonJde(lunation);
    start.conjunctionJulianDayUt = jde - DeltaTSeconds(jde) / kSecondsPerDay;
    CivilDate evening =
        CivilFromDays(static_cast<long>(std::floor(start.conjunctionJulianDayUt - JulianDayAtMidnight(0))));
    for (int i = 0; i < kMostEvenings; ++i) {
        start.evenings.push_back(JudgeEvening(evening, start.conjunctionJulianDayUt));
        if (start.evenings.back().Qualifies()) break;
        evening = AddDays(evening, 1);
    }
    start.firstDay = AddDays(start.evenings.back().evening, 1);
    return start;
}

RamadanMonth RamadanByUnifiedRule(int hijriYear)
{
    const int lunation = LunationOfHijriMonth(hijriYear, kRamadanMonth);
    const CivilDate first = MonthStartByUnifiedRule(lunation).firstDay;
    const CivilDate next = MonthStartByUnifiedRule(lunation + 1).firstDay;
    return {hijriYear, first, static_cast<int>(DaysFromCivil(next) - DaysFromCivil(first))};
}

}  // namespace schedule
