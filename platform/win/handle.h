// One move-only owner per handle kind, parameterised by its close function.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

// Traits give the handle type, its invalid value and its close function.
template <class Traits>
class UniqueHandle {
public:
    using T = typename Traits::Type;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(T handle) noexcept : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other) reset(std::exchange(other.handle_, Traits::Invalid()));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    T get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::Invalid(); }
    T release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    void reset(T handle = Traits::Invalid()) noexcept
    {
        if (handle_ != Traits::Invalid()) Traits::Close(handle_);
        handle_ = handle;
    }
    // Frees the old handle first, then hands out the slot for an API to fill.
    T* put() noexcept
    {
        reset();
        return &handle_;
    }

private:
    T handle_ = Traits::Invalid();
};

template <class H, BOOL(WINAPI* CloseFn)(H)>
struct NullTraits {
    using Type = H;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { CloseFn(h); }
};

struct FileTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { ::CloseHandle(h); }
};

// A search of FindFirstFile, closed by FindClose.
struct FindTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { ::FindClose(h); }
};

struct KeyTraits {
    using Type = HKEY;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type k) noexcept { ::RegCloseKey(k); }
};

template <class H>
struct GdiTraits {
    using Type = H;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::DeleteObject(h); }
};

// File handles use INVALID_HANDLE_VALUE; other kernel handles use null.
using UniqueFile = UniqueHandle<FileTraits>;
using UniqueKernelHandle = UniqueHandle<NullTraits<HANDLE, ::CloseHandle>>;
using UniqueFind = UniqueHandle<FindTraits>;
using UniqueKey = UniqueHandle<KeyTraits>;
using UniqueFont = UniqueHandle<GdiTraits<HFONT>>;
using UniqueBitmap = UniqueHandle<GdiTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using UniqueIcon = UniqueHandle<NullTraits<HICON, ::DestroyIcon>>;
using UniqueMenu = UniqueHandle<NullTraits<HMENU, ::DestroyMenu>>;
// A child window of the system's own classes; a window of the platform's own is a Window.
using UniqueWindow = UniqueHandle<NullTraits<HWND, ::DestroyWindow>>;
// A memory device context (CreateCompatibleDC).
using UniqueMemoryDC = UniqueHandle<NullTraits<HDC, ::DeleteDC>>;

// The device context of a window's client area (GetDC), or of the screen for no window,
// released to the window that lent it.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~WindowDC()
    {
        if (dc_) ::ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND hwnd_;
    HDC dc_;
};

// The device context of a WM_PAINT, from BeginPaint to EndPaint.
class PaintDC {
public:
    explicit PaintDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &paint_)) {}
    ~PaintDC()
    {
        if (dc_) ::EndPaint(hwnd_, &paint_);
    }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC get() const noexcept { return dc_; }
    // The part of the client area to paint.
    const RECT& Area() const noexcept { return paint_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects an object into a device context for as long as the guard lives, then puts
// back the object that was selected before. Declared after the object's owner, the
// guard goes first, so an object is never deleted while it is still selected, even
// when an exception leaves the scope.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~SelectedObject()
    {
        if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace win
