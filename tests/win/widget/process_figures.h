// What a long-running process must not keep growing: its GDI and USER objects (as
// Windows counts them), its kernel handles, the windows of its thread and the bytes
// its C++ code holds. Wine answers GetGuiResources with 0, so the other counts are
// taken in ways that work there too.
#pragma once

#include <cstdint>
#include <ostream>

namespace testing_support {

struct ProcessFigures {
    long gdiObjects = 0;
    long userObjects = 0;
    long gdiObjectsByIndex = 0;
    long kernelHandles = 0;
    long threadWindows = 0;
    std::int64_t heapBytes = 0;
};

ProcessFigures MeasureProcess();

std::ostream& operator<<(std::ostream& out, const ProcessFigures& f);

}  // namespace testing_support
