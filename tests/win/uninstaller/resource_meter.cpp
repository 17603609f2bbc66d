/*
 * Counts what the process currently holds: heap bytes, kernel handles, windows, GDI and USER
 * objects. The replaced global new and delete keep a running byte total in one atomic counter, and
 * MeasureResources reads that total and asks Windows for the rest at the moment of the call.
 */
#include "resource_meter.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so it is ready for allocations made by static constructors. Relaxed order
// is enough because the counter guards no other data.
std::atomic<long long> liveBytes{0};

// Every block carries its size in front of it, kept to the alignment that new promises.
constexpr std::size_t kHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

void* Allocate(std::size_t size) noexcept
{
    // With a 16-byte header, a request for 24 bytes takes 40 from malloc, adds 24 to the counter
    // and returns block + 16.
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    liveBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return block + kHeader;
}

void Release(void* pointer) noexcept
{
    if (!pointer) return;
    // Only pointers from Allocate may come here, since the size is read from just before them.
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    liveBytes.fetch_sub(static_cast<long long>(*reinterpret_cast<std::size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* pointer = Allocate(size)) return pointer;
    throw std::bad_alloc();
}

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<long long*>(count);
    return TRUE;
}

BOOL CALLBACK CountWithChildren(HWND hwnd, LPARAM count)
{
    ++*reinterpret_cast<long long*>(count);
    // EnumChildWindows also walks grandchildren and deeper, so CountChild must not recurse or they
    // would be counted twice.
    EnumChildWindows(hwnd, &CountChild, count);
    return TRUE;
}

}  // namespace

// The replaced allocation functions, one a line.
// clang-format off
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
// The size argument is ignored because the header already holds it.
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
// clang-format on

namespace tidewipe_test {

long long LiveHeapBytes()
{
    return liveBytes.load(std::memory_order_relaxed);
}

ResourceFigures MeasureResources()
{
    ResourceFigures figures;
    // Kernel handle values are multiples of 4; a value is a handle of this process
    // when the system can tell its flags.
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++figures.kernelHandles;
    }
    // The callbacks increment through a long long pointer, so the windows field must have that
    // type. Only windows of the calling thread are visited.
    EnumThreadWindows(GetCurrentThreadId(), &CountWithChildren, reinterpret_cast<LPARAM>(&figures.windows));
    figures.heapBytes = LiveHeapBytes();
    figures.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    figures.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return figures;
}

}  // namespace tidewipe_test
