#include "region_csv.h"

#include <filesystem>
#include <fstream>
#include <ios>
#include <optional>

#include "cp1251.h"
#include "options.h"
#include "utf8_path.h"

namespace schedule {

namespace {

constexpr std::string_view kRegionCsvHeading = "name,latitude,longitude";
constexpr std::size_t kRegionFields = 3;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// One field from the start of `line`, which is left after the field's comma (or empty).
// Blanks around a field are dropped; inside quotes everything is kept.
std::string NextField(std::string_view& line, bool& last)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    std::string field;
    if (!line.empty() && line.front() == '"') {
        std::size_t i = 1;
        for (;; ++i) {
            if (i >= line.size()) throw std::invalid_argument("a quoted field has no closing quote");
            if (line[i] != '"') {
                field.push_back(line[i]);
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                break;
            }
        }
        line.remove_prefix(i + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty() && line.front() != ',')
            throw std::invalid_argument("text after a closing quote; write a quote inside quotes as \"\"");
    } else {
        const std::size_t comma = line.find(',');
        field = Trimmed(line.substr(0, comma));
        if (field.find('"') != std::string::npos)
            throw std::invalid_argument("a quote in a field without quotes; put the field in quotes and double it");
        line.remove_prefix(comma == std::string_view::npos ? line.size() : comma);
    }
    last = line.empty();
    if (!last) line.remove_prefix(1);  // the comma
    return field;
}

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    bool last = false;
    while (!last) fields.push_back(NextField(line, last));
    return fields;
}

// The name must go into a table file of the encoding and onto one line.
void CheckRegionName(const std::string& name, const std::string& where, TableEncoding encoding)
{
    if (name.empty()) throw UsageError(where + ": the region has no name");
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20) throw UsageError(where + ": the region name has a control character");
    try {
        TableFileBytes({name}, encoding);
    } catch (const EncodingError& error) {
        throw UsageError(where + ": region name " + error.what());
    }
}

Region RegionOfLine(std::string_view line, const std::string& where, TableEncoding encoding)
{
    std::vector<std::string> fields;
    try {
        fields = Fields(line);
    } catch (const std::invalid_argument& error) {
        throw UsageError(where + ": " + error.what());
    }
    if (fields.size() != kRegionFields)
        throw UsageError(where + ": expected name,latitude,longitude, found " + std::to_string(fields.size()) +
                         " fields (a name with a comma goes in quotes)");
    Coordinates coordinates;
    try {
        coordinates.latitudeDeg = ParseNumberIn("latitude", fields[1], -90, 90);
        coordinates.longitudeDeg = ParseNumberIn("longitude", fields[2], -180, 180);
    } catch (const UsageError& error) {
        throw UsageError(where + ": " + error.what());
    }
    CheckRegionName(fields[0], where, encoding);
    return {fields[0], fields[0], coordinates, std::nullopt};
}

}  // namespace

std::vector<Region> ParseRegionCsv(std::string_view text, std::string_view fileName, TableEncoding encoding)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Region> regions;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        if (raw.ends_with('\r')) raw.remove_suffix(1);  // the line end is LF or CR LF
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const std::string where = std::string(fileName) + " line " + std::to_string(lineNumber);
        if (raw.size() > kLongestRegionLine)
            throw UsageError(where + ": longer than " + std::to_string(kLongestRegionLine) +
                             " bytes, the limit for a region line");
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.starts_with("#")) continue;
        if (regions.empty() && line == kRegionCsvHeading) continue;
        if (regions.size() == kMostRegions)
            throw UsageError(where + ": more than " + std::to_string(kMostRegions) +
                             " regions, the most that the widget's menu lists");
        regions.push_back(RegionOfLine(line, where, encoding));
    }
    if (regions.empty()) throw UsageError(std::string(fileName) + ": no regions");
    return regions;
}

std::string ReadRegionFile(const std::string& path)
{
    const std::string cannotRead = "--regions: cannot read " + path;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw UsageError(cannotRead + ": it is a folder");
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) throw UsageError(cannotRead);
    // Read one byte past the limit, so that an endless source (a device) ends too.
    std::string bytes(kLargestRegionFile + 1, '\0');
    try {
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } catch (const std::ios_base::failure&) {
        throw UsageError(cannotRead);
    }
    if (in.bad()) throw UsageError(cannotRead);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestRegionFile)
        throw UsageError("--regions: " + path + " is larger than " + std::to_string(kLargestRegionFile) +
                         " bytes, the limit for a region list");
    return bytes;
}

}  // namespace schedule
