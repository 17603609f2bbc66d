// The widget's three table files in the working directory, read and written by
// bare name. Each operation opens its file, uses it and closes it; a failure
// raises rtl::EInOutError with the system's error code.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "schedule_line.h"
#include "todays_line.h"
#include "win/file_api.h"

namespace widget {

inline constexpr wchar_t kScheduleFile[] = L"new2010.tbl";
inline constexpr wchar_t kRegionFile[] = L"reagion.tbl";
inline constexpr wchar_t kDiffFile[] = L"diff.tbl";

// Reads new2010.tbl, in one pass, until today's line is certain, and hands that line's
// fields to onMatch while the file is still open. False when no line is today's.
bool ScanSchedule(TodaysLine today, const std::function<void(const ScheduleFields&)>& onMatch,
                  win::FileApi& api = win::SystemFileApi());

// Reads reagion.tbl: the heading is discarded, then each name line and the offset
// line after it (empty at the end of the file) are handed to add, in file order.
void ReadRegions(const std::function<void(std::wstring name, std::wstring offsetText)>& add,
                 win::FileApi& api = win::SystemFileApi());

struct CurrentRegion {
    std::wstring offsetText;
    std::wstring name;
};

// Reads the first two lines of diff.tbl; a missing line reads as empty.
CurrentRegion ReadDiff(win::FileApi& api = win::SystemFileApi());

// Replaces diff.tbl with the two lines in one step: the lines go to a temporary file
// beside it, which then takes its place. On a failure the previous diff.tbl stays as it
// was and the temporary file is removed. Where the temporary file or the replace is
// refused but diff.tbl itself may be written (a folder where new files may not be
// created, a diff.tbl held open without delete sharing), diff.tbl is rewritten in place
// with the whole content in one write.
void WriteDiff(std::wstring_view offsetText, std::wstring_view name, win::FileApi& api = win::SystemFileApi());

// The name of the temporary file that WriteDiff writes before it replaces diff.tbl.
inline constexpr wchar_t kDiffTempFile[] = L"diff.tbl.new";

// Replaces the table file fileName with the lines in one step, as WriteDiff does for
// diff.tbl, through the temporary file tempName beside it.
void ReplaceTable(const wchar_t* fileName, const wchar_t* tempName, std::initializer_list<std::wstring_view> lines,
                  win::FileApi& api = win::SystemFileApi());

}  // namespace widget
