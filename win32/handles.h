#pragma once

#include <windows.h>

#include <utility>

namespace win32 {

// Owns one handle and frees it with `Free` when it goes; moves, never copies.
template <typename Handle, auto Free>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~Owned() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset(Handle handle = nullptr)
    {
        if (handle_)
            Free(handle_);
        handle_ = handle;
    }
    // Gives the handle up without freeing it: to a caller that frees it or
    // hands it back, or because it has gone by other means.
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_ = nullptr;
};

inline void ReleaseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void ReleaseMemoryDc(HDC dc) { DeleteDC(dc); }
inline void ReleaseLibrary(HMODULE library) { FreeLibrary(library); }
inline void ReleaseWindow(HWND window) { DestroyWindow(window); }
inline void ReleaseGlobal(HGLOBAL memory) { GlobalFree(memory); }

using Font = Owned<HFONT, ReleaseGdiObject>;
using Brush = Owned<HBRUSH, ReleaseGdiObject>;
using Bitmap = Owned<HBITMAP, ReleaseGdiObject>;
using MemoryDc = Owned<HDC, ReleaseMemoryDc>;
using Module = Owned<HMODULE, ReleaseLibrary>;
using Window = Owned<HWND, ReleaseWindow>;
using GlobalMemory = Owned<HGLOBAL, ReleaseGlobal>;

// A window's device context for the length of a scope.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() { ReleaseDC(window_, dc_); }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for the length of a scope.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    ~Selected() { SelectObject(dc_, old_); }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace win32
