// Windows handles that free themselves: each owns one handle and releases it the way its kind
// wants, so no path (an early return included) can leak a GDI object, a DC, a menu, an icon, a
// registry key or a kernel handle. Move-only; Release() hands the handle back to the caller.
#pragma once

#include <utility>

#include "platform/win32/windows_lean.h"

namespace nf {

template <typename H, typename Free>
class Scoped {
public:
    Scoped() = default;
    explicit Scoped(H handle) : handle_(handle) {}
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    Scoped(Scoped&& other) noexcept : handle_(other.Release()) {}
    Scoped& operator=(Scoped&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    ~Scoped() { Reset(); }

    H get() const { return handle_; }
    explicit operator bool() const { return handle_ != H{}; }
    // For calls that fill a handle in: frees the one held first.
    H* put() {
        Reset();
        return &handle_;
    }
    H Release() { return std::exchange(handle_, H{}); }
    void Reset(H handle = H{}) {
        if (handle_ != H{}) Free{}(handle_);
        handle_ = handle;
    }

private:
    H handle_{};
};

struct FreeGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct FreeMemoryDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct FreeMenu {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct FreeIcon {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct FreeRegKey {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
struct FreeKernelHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct FreeLibraryModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

template <typename T>
using ScopedGdi = Scoped<T, FreeGdiObject>;        // HBITMAP, HBRUSH, HPEN, HFONT, HRGN
using ScopedMemoryDc = Scoped<HDC, FreeMemoryDc>;  // from CreateCompatibleDC
using ScopedMenu = Scoped<HMENU, FreeMenu>;
using ScopedIcon = Scoped<HICON, FreeIcon>;
using ScopedRegKey = Scoped<HKEY, FreeRegKey>;
using ScopedHandle = Scoped<HANDLE, FreeKernelHandle>;

// A window's DC from GetDC, given back with ReleaseDC.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    ~ScopedWindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a DC for a while; the one it replaced goes back at the end.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace nf
