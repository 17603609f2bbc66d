// How long dayglass-schedule's work takes: one place for a whole year, 100 places for a
// month with the region fitting and the table files' formatting, and the setup's tables on
// the user's PC (eleven months and the near regions among every listed place).
// Prints the median of repeated runs against its target, as FIGURE lines (figure.h).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "fasting_months.h"
#include "figure.h"
#include "generator.h"
#include "places.h"

namespace {

using namespace schedule;
using Clock = std::chrono::steady_clock;

double MedianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* name, const char* what, double measuredMs, double targetMs)
{
    std::printf("%s: %.3f ms\n", what, measuredMs);
    bench::Figure(name, measuredMs, targetMs);
}

}  // namespace

int main()
{
    const Profile profile;
    const Region bishkek{"Бишкек", "Bishkek", {42.8746, 74.5698}, std::nullopt};

    std::size_t sink = 0;
    const double yearMs = MedianMs(51, [&] {
        sink += ComputeSchedule(bishkek.coordinates, {{2027, 1, 1}, 365}, profile).size();
    });

    // 100 places on a grid over Kyrgyzstan.
    constexpr int kGridSide = 10;
    std::vector<Region> places;
    places.reserve(std::size_t{kGridSide} * kGridSide);
    for (int row = 0; row < kGridSide; ++row)
        for (int column = 0; column < kGridSide; ++column)
            places.push_back({"Место", "place", {39.5 + 0.3 * row, 70.0 + 0.9 * column}, std::nullopt});
    const std::optional<std::vector<Region>> regions = places;
    const DatePattern pattern = DatePattern::Parse(kDefaultDatePattern);
    const double monthMs = MedianMs(21, [&] {
        sink += BuildTableFiles(bishkek, {{2027, 2, 8}, 30}, profile, pattern, regions).regionList.size();
    });

    // What the setup runs: --place Osh --ramadan 1448-1458 --regions near --encoding utf8.
    TableRequest setup;
    setup.reference = {"Ош", "Osh", {40.5283, 72.7985}, 360};
    for (int year = 1448; year <= 1458; ++year) {
        const RamadanMonth month = *RamadanOfHijriYear(Calendar::Unified, year);
        setup.days.push_back({month.firstDay, month.lengthDays, month.hijriYear});
    }
    std::vector<Region> candidates;
    for (const KnownPlace& place : AllPlaces())
        if (std::string_view(place.latin) != "Osh")
            candidates.push_back({place.russian, place.latin, place.coordinates, place.utcOffsetMinutes});
    setup.regions = candidates;
    setup.nearRegionsOnly = true;
    setup.encoding = TableEncoding::Utf8;
    const double setupMs = MedianMs(21, [&] { sink += BuildTables(setup).regionList.size(); });

    Report("schedule_year_one_place_ms", "one place, a whole year (365 days, 3 times a day)", yearMs, 1.0);
    Report("schedule_month_100_places_ms", "100 places, a month, fitted and formatted", monthMs, 50.0);
    Report("schedule_setup_tables_ms", "the setup's tables: 11 months, near regions", setupMs, 250.0);
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
