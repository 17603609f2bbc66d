// The fixed columns of a new2010.tbl line.
#pragma once

#include <string>
#include <string_view>

namespace widget {

struct ScheduleFields {
    std::wstring date;     // columns 1-10
    std::wstring morning;  // columns 12-15
    std::wstring evening;  // columns 17-21
};

// A short line gives short or empty fields; nothing is trimmed or checked.
ScheduleFields SplitScheduleLine(std::wstring_view line);

}  // namespace widget
