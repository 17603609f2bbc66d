#include "process_figures.h"

#include <windows.h>

#include "counting_heap.h"

namespace testing_support {

namespace {

// Every value a kernel handle of this process can take, asked one by one: Wine
// reports no handle count of its own.
long CountKernelHandles()
{
    long count = 0;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

// Wine takes a GDI handle with only its table index as the handle itself, so every
// index is asked once; Windows wants the full handle and finds none this way, where
// GetGuiResources counts instead.
long CountGdiObjectsByIndex()
{
    long count = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    return count;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

BOOL CALLBACK CountWithChildren(HWND window, LPARAM count)
{
    CountWindow(window, count);
    EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

long CountThreadWindows()
{
    long count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWithChildren, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace

ProcessFigures MeasureProcess()
{
    HANDLE self = GetCurrentProcess();
    return {.gdiObjects = static_cast<long>(GetGuiResources(self, GR_GDIOBJECTS)),
            .userObjects = static_cast<long>(GetGuiResources(self, GR_USEROBJECTS)),
            .gdiObjectsByIndex = CountGdiObjectsByIndex(),
            .kernelHandles = CountKernelHandles(),
            .threadWindows = CountThreadWindows(),
            .heapBytes = LiveHeapBytes()};
}

std::ostream& operator<<(std::ostream& out, const ProcessFigures& f)
{
    return out << "GDI " << f.gdiObjects << ", USER " << f.userObjects << ", GDI by index " << f.gdiObjectsByIndex
               << ", kernel handles " << f.kernelHandles << ", windows " << f.threadWindows << ", heap bytes "
               << f.heapBytes;
}

}  // namespace testing_support
