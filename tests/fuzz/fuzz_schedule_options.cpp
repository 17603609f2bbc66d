// dayglass-schedule's command line from any bytes (one argument a line), its paths moved
// into a scratch folder. A refusal or a failure leaves no file behind; an
// accepted --date-format renders dates that read back; a written table lists its days in
// order, each date in that format.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fasting_months.h"
#include "fuzz_support.h"
#include "generator.h"
#include "options.h"
#include "table_text.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t k2027January1 = 1798761600;

struct ReadDate {
    int day = 0;
    int month = 0;
    int year = 0;
    bool twoDigitYear = false;
};

int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The pattern read another way than DatePattern does: its fields give the digits at their
// places, and everything else must stand as written.
std::optional<ReadDate> ReadBack(std::string_view pattern, std::string_view text)
{
    ReadDate date;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == pattern[i]) ++run;
        const std::string_view piece = pattern.substr(i, run);
        int* field = piece == "dd"             ? &date.day
                     : piece == "MM"           ? &date.month
                     : piece.starts_with("yy") ? &date.year
                                               : nullptr;
        if (field) {
            *field = Digits(text, at, run);
            if (*field < 0) return std::nullopt;
            if (piece == "yy") date.twoDigitYear = true;
            at += run;
        } else {
            if (text.substr(at, run) != piece) return std::nullopt;
            at += run;
        }
        i += run;
    }
    if (at != text.size()) return std::nullopt;
    return date;
}

bool Reads(const ReadDate& read, schedule::CivilDate date)
{
    return read.day == date.day && read.month == date.month &&
           read.year == (read.twoDigitYear ? date.year % 100 : date.year);
}

// The day before the first day of the calendar's first fasting month that begins after `day`
// and its day before (a range of months goes on there with that marked day), or an impossible
// day when there is none.
schedule::CivilDate NextMonthsDayBefore(schedule::Calendar calendar, schedule::CivilDate day)
{
    for (const schedule::RamadanMonth& month : schedule::RamadanTable(calendar)) {
        const schedule::CivilDate before = schedule::AddDays(month.firstDay, -1);
        if (schedule::DaysFromCivil(before) > schedule::DaysFromCivil(day)) return before;
    }
    return {0, 0, 0};
}

std::vector<std::string> Arguments(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    return arguments;
}

std::vector<fs::path> FilesUnder(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(entry.path());
    return files;
}

std::vector<std::string> Lines(const fs::path& file, bool utf8)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (utf8) bytes.erase(0, schedule::kUtf8ByteOrderMark.size());
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        fuzz::Require(end != std::string::npos, "every table line ends with CR LF");
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Made for each input and removed after it, so that nothing stays behind the process.
const fs::path& Scratch()
{
    static const fs::path folder = fs::temp_directory_path() / ("fuzz_schedule_options-" + std::to_string(::getpid()));
    return folder;
}

struct ScratchFolder {
    ScratchFolder() { fs::create_directories(Scratch()); }
    ~ScratchFolder() { fs::remove_all(Scratch()); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The paths that the arguments name, moved into the scratch folder ("--out-dir x" writes into
// its x); "kg", "near" and empty values stay as they are.
std::vector<std::string> InScratch(std::vector<std::string> arguments)
{
    for (const char* option : {"--out-dir", "--regions"}) {
        const std::string withValue = std::string(option) + "=";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            std::string* value = nullptr;
            std::string prefix;
            if (arguments[i] == option && i + 1 < arguments.size()) {
                value = &arguments[i + 1];
            } else if (arguments[i].rfind(withValue, 0) == 0) {
                value = &arguments[i];
                prefix = withValue;
            }
            if (!value) continue;
            const std::string path = value->substr(prefix.size());
            if (!path.empty() && path != schedule::kKgRegions && path != schedule::kNearRegions)
                *value = prefix + (Scratch() / path).string();
        }
    }
    return arguments;
}

void CheckDatePattern(const std::string& pattern)
{
    try {
        const auto parsed = schedule::DatePattern::Parse(pattern);
        for (const schedule::CivilDate date : {schedule::CivilDate{1, 1, 1}, schedule::CivilDate{2027, 2, 8},
                                               schedule::CivilDate{1999, 12, 31}, schedule::CivilDate{9999, 12, 31}}) {
            const std::string text = parsed.Render(date);
            fuzz::Require(text.size() == schedule::kScheduleDateColumns, "a date takes the ten date columns");
            const auto read = ReadBack(pattern, text);
            fuzz::Require(read && Reads(*read, date), "a rendered date reads back");
        }
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> arguments = Arguments(data, size);
    // The command may only ever touch the scratch folder: no paths out of it.
    for (const std::string& argument : arguments)
        if (argument.find('/') != std::string::npos || argument.find('\\') != std::string::npos ||
            argument.find("..") != std::string::npos)
            return 0;
    const fs::path& scratch = Scratch();
    const ScratchFolder made;

    std::vector<std::string> run = InScratch(arguments);
    std::optional<schedule::Options> options;
    try {
        options = schedule::ParseOptions(run);
        if (options->dateFormat) CheckDatePattern(*options->dateFormat);
        if (!options->help && !options->listPlaces && options->format == schedule::OutputFormat::Tbl &&
            !options->outDir) {
            run.emplace_back("--out-dir");
            run.push_back(scratch.string());
            options->outDir = scratch;
        }
    } catch (const schedule::UsageError&) {
    }

    std::ostringstream out, err;
    const int code = schedule::RunSchedule(run, k2027January1, out, err);
    const std::vector<fs::path> files = FilesUnder(scratch);
    if (code != schedule::kExitDone) {
        fuzz::Require(code == schedule::kExitFailed || code == schedule::kExitBadInput, "exit code 1 or 2");
        fuzz::Require(files.empty(), "a refused or failed run leaves no file behind");
        const std::string message = err.str();
        if (code == schedule::kExitBadInput) {
            fuzz::Require(message.rfind("dayglass-schedule: ", 0) == 0 && message.find('\n') == message.size() - 1,
                          "a refusal is one line of the program's");
            return 0;
        }
        // A failure may come after the work has said what it did (the regions' lines): every
        // line is the program's, and the last one says what failed.
        fuzz::Require(!message.empty() && message.back() == '\n', "a failure ends with a whole line");
        for (std::size_t at = 0; at < message.size(); at = message.find('\n', at) + 1)
            fuzz::Require(message.compare(at, 19, "dayglass-schedule: ") == 0,
                          "every line of a failure is the program's");
        return 0;
    }
    fuzz::Require(options.has_value(), "an accepted run had accepted options");
    if (options->help || options->listPlaces || options->format == schedule::OutputFormat::Csv) {
        fuzz::Require(files.empty(), "help, the place list and CSV write no file");
        return 0;
    }
    const bool utf8 = options->encoding == schedule::TableEncoding::Utf8;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fuzz::Require(bytes.starts_with(schedule::kUtf8ByteOrderMark) == utf8,
                      "a table begins with the byte order mark exactly when it is UTF-8");
    }
    const std::vector<std::string> lines = Lines(*options->outDir / "new2010.tbl", utf8);
    fuzz::Require(!lines.empty(), "a written table has days");
    const std::string pattern = options->dateFormat.value_or(std::string(schedule::kDefaultDatePattern));
    std::optional<schedule::CivilDate> previous = options->from;
    if (previous) *previous = schedule::AddDays(*previous, -1);
    for (const std::string& line : lines) {
        const auto read = ReadBack(pattern, std::string_view(line).substr(0, schedule::kScheduleDateColumns));
        fuzz::Require(read.has_value(), "every table date reads in the date format");
        if (previous) {
            schedule::CivilDate expected = schedule::AddDays(*previous, 1);
            // The place's calendar is one of the two: the next month begins by one of them.
            for (const auto calendar : {schedule::Calendar::Unified, schedule::Calendar::UmmAlQura})
                if (!options->from && !Reads(*read, expected)) expected = NextMonthsDayBefore(calendar, *previous);
            fuzz::Require(schedule::IsValid(expected) && Reads(*read, expected),
                          "the days follow one another, or the next fasting month's");
            previous = expected;
        } else {
            previous = schedule::CivilDate{read->twoDigitYear ? 2000 + read->year : read->year, read->month, read->day};
            fuzz::Require(schedule::IsValid(*previous), "the first date is a real day");
        }
    }
    for (const fs::path& file : files)
        fuzz::Require(file.extension() != ".tmp" && file.extension() != ".old", "no temporary file is left behind");
    return 0;
}
