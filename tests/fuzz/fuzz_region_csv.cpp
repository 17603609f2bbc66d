// The regions CSV of dayglass-schedule --regions, from any bytes: a refusal names the file and
// the line, what is accepted stays within the limits and reads the same once written back, and
// CR LF line ends read as LF ones do.

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "options.h"
#include "region_csv.h"

namespace {

constexpr std::string_view kFile = "fuzz.csv";

std::string Quoted(const std::string& name)
{
    std::string text = "\"";
    for (const char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string Shortest(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// The regions as a spreadsheet would save them: every name quoted, numbers in full precision.
std::vector<std::string> WrittenLines(const std::vector<schedule::Region>& regions)
{
    std::vector<std::string> lines;
    for (const auto& region : regions)
        lines.push_back(Quoted(region.name) + "," + Shortest(region.coordinates.latitudeDeg) + "," +
                        Shortest(region.coordinates.longitudeDeg));
    return lines;
}

bool Same(const std::vector<schedule::Region>& a, const std::vector<schedule::Region>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].label != b[i].label ||
            a[i].coordinates.latitudeDeg != b[i].coordinates.latitudeDeg ||
            a[i].coordinates.longitudeDeg != b[i].coordinates.longitudeDeg)
            return false;
    return true;
}

// The regions of a text, or the refusal's message.
struct Outcome {
    std::vector<schedule::Region> regions;
    std::string refusal;
};

Outcome Read(std::string_view text)
{
    try {
        return {schedule::ParseRegionCsv(text, kFile), {}};
    } catch (const schedule::UsageError& error) {
        return {{}, error.what()};
    }
}

// The same lines with CR LF ends, for a text that has no CR of its own.
std::optional<std::string> WithCrLf(std::string_view text)
{
    if (text.find('\r') != std::string_view::npos) return std::nullopt;
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome outcome = Read(text);
    if (const auto crlf = WithCrLf(text)) {
        const Outcome other = Read(*crlf);
        fuzz::Require(other.refusal == outcome.refusal && Same(other.regions, outcome.regions),
                      "CR LF line ends read as LF ones do");
    }
    if (!outcome.refusal.empty()) {
        const std::string& message = outcome.refusal;
        fuzz::Require(message.rfind("fuzz.csv line ", 0) == 0 || message == "fuzz.csv: no regions",
                      "a refusal names the file and the line");
        fuzz::Require(message.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    const std::vector<schedule::Region>& regions = outcome.regions;
    fuzz::Require(!regions.empty() && regions.size() <= schedule::kMostRegions, "the region count is within limits");
    for (const auto& region : regions) {
        fuzz::Require(!region.name.empty(), "every region has a name");
        for (const char c : region.name)
            fuzz::Require(static_cast<unsigned char>(c) >= 0x20, "no control character in a name");
        fuzz::Require(region.coordinates.latitudeDeg >= -90 && region.coordinates.latitudeDeg <= 90 &&
                          region.coordinates.longitudeDeg >= -180 && region.coordinates.longitudeDeg <= 180,
                      "coordinates are within their ranges");
    }

    // Written back, the same regions again; unless a number's shortest form made a line
    // longer than the limit (1e9 is written 1e+09).
    std::string written = "name,latitude,longitude\r\n";
    for (const std::string& line : WrittenLines(regions)) {
        if (line.size() > schedule::kLongestRegionLine) return 0;
        written += line + "\r\n";
    }
    fuzz::Require(Same(schedule::ParseRegionCsv(written, kFile), regions), "written back, the regions read the same");
    return 0;
}
