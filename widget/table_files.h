// The widget's three table files in the working directory, read and written by
// bare name. Each operation opens its file, uses it and closes it; a failure
// raises rtl::EInOutError with the system's error code. A table that begins with the
// UTF-8 byte order mark is read as UTF-8 and the mark is no part of its first line;
// any other is read in the ANSI code page, byte for byte as ever.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fasting_days.h"
#include "rtl/utf8.h"
#include "schedule_line.h"
#include "todays_line.h"
#include "win/file_api.h"

namespace widget {

inline constexpr wchar_t kScheduleFile[] = L"new2010.tbl";
inline constexpr wchar_t kRegionFile[] = L"reagion.tbl";
inline constexpr wchar_t kDiffFile[] = L"diff.tbl";

// Reads new2010.tbl, in one pass, until today's line is certain, and, when that line is of a
// marked month, the month's last line too; hands today's fields and its month to onMatch while
// the file is still open. False when no line is today's.
bool ScanSchedule(TodaysLine today,
                  const std::function<void(const ScheduleFields&, const std::optional<ScheduleMonth>&)>& onMatch,
                  win::FileApi& api = win::SystemFileApi());

inline constexpr wchar_t kDaysFile[] = L"days.tbl";
inline constexpr wchar_t kDaysTempFile[] = L"days.tbl.new";

// days.tbl, the user's corrections of the months' first and last days; a missing or
// unreadable file means none: each month as the calendar has it.
DayCorrections ReadDayCorrections(win::FileApi& api = win::SystemFileApi());
// Replaces days.tbl in one step, as diff.tbl is replaced; a failure raises
// rtl::EInOutError and leaves the previous file as it was.
void WriteDayCorrections(const DayCorrections& corrections, win::FileApi& api = win::SystemFileApi());

// Reads reagion.tbl: the heading is discarded, then each name line and the offset
// line after it (empty at the end of the file) are handed to add, in file order; an
// empty line where a name belongs is passed over.
// Returns how the file read.
rtl::TextEncoding ReadRegions(const std::function<void(std::wstring name, std::wstring offsetText)>& add,
                              win::FileApi& api = win::SystemFileApi());

struct CurrentRegion {
    std::wstring offsetText;
    std::wstring name;
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;  // how diff.tbl read
};

// Reads the first two lines of diff.tbl; a missing line reads as empty.
CurrentRegion ReadDiff(win::FileApi& api = win::SystemFileApi());

// Replaces diff.tbl with the two lines in one step: the lines go to a temporary file
// beside it, which then takes its place. On a failure the previous diff.tbl stays as it
// was and the temporary file is removed. Where the temporary file or the replace is
// refused but diff.tbl itself may be written (a folder where new files may not be
// created, a diff.tbl held open without delete sharing), diff.tbl is rewritten in place
// with the whole content in one write. The lines are written in the encoding asked
// for, as EncodeTable says; returns the encoding written.
rtl::TextEncoding WriteDiff(std::wstring_view offsetText, std::wstring_view name, rtl::TextEncoding encoding,
                            win::FileApi& api = win::SystemFileApi());

// The name of the temporary file that WriteDiff writes before it replaces diff.tbl.
inline constexpr wchar_t kDiffTempFile[] = L"diff.tbl.new";

// Replaces the table file fileName with the lines in one step, as WriteDiff does for
// diff.tbl, through the temporary file tempName beside it; returns the encoding written.
rtl::TextEncoding ReplaceTable(const wchar_t* fileName, const wchar_t* tempName,
                               std::initializer_list<std::wstring_view> lines, rtl::TextEncoding encoding,
                               win::FileApi& api = win::SystemFileApi());
rtl::TextEncoding ReplaceTable(const wchar_t* fileName, const wchar_t* tempName,
                               std::span<const std::wstring_view> lines, rtl::TextEncoding encoding,
                               win::FileApi& api = win::SystemFileApi());

// A table's bytes: each line followed by CR LF, in the ANSI code page without a mark,
// or in UTF-8 after the mark. Lines that the ANSI code page cannot hold whole are
// written in UTF-8 even where ANSI is asked for: its default character would make
// another name of them, one that no menu entry holds.
struct TableBytes {
    std::string bytes;
    rtl::TextEncoding encoding;
};
TableBytes EncodeTable(std::span<const std::wstring_view> lines, rtl::TextEncoding encoding);
inline TableBytes EncodeTable(std::initializer_list<std::wstring_view> lines, rtl::TextEncoding encoding)
{
    return EncodeTable(std::span<const std::wstring_view>(lines.begin(), lines.size()), encoding);
}

}  // namespace widget
