#include "schedule_line.h"

namespace widget {

namespace {

// Characters first..first+count-1 of the line, counted from 1.
std::wstring Columns(std::wstring_view line, size_t first, size_t count)
{
    if (line.size() < first) return {};
    return std::wstring(line.substr(first - 1, count));
}

}  // namespace

ScheduleFields SplitScheduleLine(std::wstring_view line)
{
    return {Columns(line, 1, 10), Columns(line, 12, 4), Columns(line, 17, 5)};
}

}  // namespace widget
