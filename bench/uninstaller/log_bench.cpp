// Collapsing backslashes and loading a large uninstall log.
//   1. ReplaceAll on runs of 1 MB and 8 MB backslashes: milliseconds, and their ratio
//      (about 8 when the work is linear; restarting the search would make it about 64).
//   2. Loading a 1,000,000-line log through the piece-wise line loader: throughput in
//      MB/s, and the growth of the peak resident memory as a multiple of the file's size
//      (judged against 3).
// Its figures are the FIGURE lines (figure.h).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "figure.h"
#include "rtl/string_list.h"
#include "rtl/text_reader.h"
#include "uninstall_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double CollapseMilliseconds(size_t size)
{
    // The best of five runs: the machine may be busy with other work.
    const std::string run(size, '\\');
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        const std::string collapsed = tidewipe::ReplaceAll(run, "\\\\", "\\");
        best = std::min(best, MillisecondsSince(start));
        if (collapsed != "\\") std::printf("wrong result\n");
    }
    return best;
}

class FileSource : public rtl::ByteSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    size_t Read(char* buffer, size_t size) override { return std::fread(buffer, 1, size, file_); }

private:
    std::FILE* file_;
};

}  // namespace

int main()
{
    const double oneMb = CollapseMilliseconds(1 << 20);
    const double eightMb = CollapseMilliseconds(8 << 20);
    std::printf("ReplaceAll, 1 MB of backslashes: %.2f ms; 8 MB: %.2f ms; ratio 8 MB / 1 MB: %.1f\n", oneMb, eightMb,
                eightMb / oneMb);
    bench::Figure("replaceall_8mb_over_1mb", eightMb / oneMb);

    constexpr int kLines = 1000000;
    const char* path = "tidewipe_bench_uninstall.log";
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return 1;
    long fileSize = 0;
    for (int i = 0; i < kLines; ++i)
        fileSize +=
            std::fprintf(out, "CreateFile::C:\\Program Files\\Packwend 2\\data\\sub%03d\\file%07d.dat\r\n", i % 500, i);
    if (std::fclose(out) != 0) return 1;

    const long residentBefore = PeakResidentKilobytes();
    std::FILE* in = std::fopen(path, "rb");
    FileSource source(in);
    rtl::TStringList lines;
    const auto start = Clock::now();
    rtl::AddLines(source, lines);
    const double ms = MillisecondsSince(start);
    (void)std::fclose(in);  // read only: nothing is lost when closing fails
    const long residentAfter = PeakResidentKilobytes();
    (void)std::remove(path);  // a leftover scratch file does not change the figures

    const double megabytes = static_cast<double>(fileSize) / 1e6;
    const double grownKb = static_cast<double>(residentAfter - residentBefore);
    const double growth = grownKb * 1024.0 / static_cast<double>(fileSize);
    std::printf("Loading %d lines (%.1f MB): %.1f ms, %.0f MB/s; lines held: %d\n", kLines, megabytes, ms,
                megabytes / (ms / 1000.0), lines.Count());
    std::printf("Peak resident growth while loading: %.1f MB = %.2f x the file's size\n", grownKb / 1024.0, growth);
    bench::Figure("log_load_mb_per_s", megabytes / (ms / 1000.0));
    bench::Figure("log_load_peak_growth_x_size", growth, 3.0);
    return 0;
}
