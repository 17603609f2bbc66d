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
using UniqueKey = UniqueHandle<KeyTraits>;
using UniqueFont = UniqueHandle<GdiTraits<HFONT>>;
using UniqueBitmap = UniqueHandle<GdiTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using UniqueIcon = UniqueHandle<NullTraits<HICON, ::DestroyIcon>>;
using UniqueMenu = UniqueHandle<NullTraits<HMENU, ::DestroyMenu>>;

}  // namespace win
