// The process's resource figures as far as they can be read under Wine as well as on
// Windows. Under Wine, GetGuiResources and the handle and private-memory counters of
// the process answer 0, so the kernel handles are counted by probing every handle
// value, the windows by enumerating those of the calling thread, and the C++ heap by
// the counting operator new and delete of this test program.
#pragma once

#include <string>

namespace tidewipe_test {

struct ResourceFigures {
    long long kernelHandles = 0;
    long long windows = 0;     // of the calling thread, top-level and child
    long long heapBytes = 0;   // held through operator new
    long long gdiObjects = 0;  // GetGuiResources: meaningful on Windows only
    long long userObjects = 0;
};

ResourceFigures MeasureResources();

// Bytes held through operator new at this moment.
long long LiveHeapBytes();

}  // namespace tidewipe_test
