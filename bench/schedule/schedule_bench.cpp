// How long dayglass-schedule's work takes: one place for a whole year, and 100
// places for a month with the region fitting and the table files' formatting.
// Prints the median of repeated runs and its ratio to the target (under 1 means
// within the target).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "generator.hpp"

namespace {

using namespace dayglass::schedule;
using Clock = std::chrono::steady_clock;

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void report(const char* what, double measured_ms, double target_ms) {
  std::printf("%-52s %8.3f ms  target < %5.1f ms  ratio %.3f %s\n", what, measured_ms, target_ms,
              measured_ms / target_ms, measured_ms < target_ms ? "ok" : "OVER");
}

}  // namespace

int main() {
  const Profile profile;
  const Region bishkek{"Бишкек", "Bishkek", {42.8746, 74.5698}};

  std::size_t sink = 0;
  const double year_ms = median_ms(51, [&] {
    sink += compute_schedule(bishkek.coordinates, {{2027, 1, 1}, 365}, profile).size();
  });

  // 100 places on a grid over Kyrgyzstan.
  constexpr int kGridSide = 10;
  std::vector<Region> places;
  places.reserve(std::size_t{kGridSide} * kGridSide);
  for (int row = 0; row < kGridSide; ++row) {
    for (int column = 0; column < kGridSide; ++column) {
      places.push_back({"Место", "place", {39.5 + 0.3 * row, 70.0 + 0.9 * column}});
    }
  }
  const std::optional<std::vector<Region>> regions = places;
  const DatePattern pattern = DatePattern::parse(kDefaultDatePattern);
  const double month_ms = median_ms(21, [&] {
    sink += build_table_files(bishkek, {{2027, 2, 8}, 30}, profile, pattern, regions).region_list.size();
  });

  report("one place, a whole year (365 days, 3 times a day)", year_ms, 1.0);
  report("100 places, a month, fitted and formatted", month_ms, 50.0);
  std::printf("(checksum %zu)\n", sink);
  return 0;
}
