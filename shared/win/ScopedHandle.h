// Move-only owners of Windows handles that close them exactly once (registry keys: reg::Key).
// For the *_win.cpp files only: this header includes <windows.h>.
//
//   sys::Handle file(CreateFileW(...));        // kernel objects: files, processes, tokens, snapshots
//   if (!file) return;                         // empty for nullptr and for INVALID_HANDLE_VALUE
//   sys::FindHandle find(FindFirstFileW(...)); // FindClose
//   sys::GdiObject<HFONT> font(CreateFontIndirectW(...));
//   sys::Module library(LoadLibraryW(...));    // FreeLibrary
#pragma once

#include <windows.h>

namespace sys {

// Traits: Empty() (the value that owns nothing), IsValid(handle) and Close(handle).
template <typename T, typename Traits>
class Scoped {
public:
    Scoped() = default;
    explicit Scoped(T handle) : handle_(handle) {}
    ~Scoped() { Reset(); }
    Scoped(Scoped&& other) noexcept : handle_(other.Release()) {}
    Scoped& operator=(Scoped&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

    T Get() const { return handle_; }
    bool IsValid() const { return Traits::IsValid(handle_); }
    explicit operator bool() const { return IsValid(); }

    // Gives up ownership without closing.
    T Release() {
        T handle = handle_;
        handle_ = Traits::Empty();
        return handle;
    }
    // Closes the owned handle and takes the new one.
    void Reset(T handle = Traits::Empty()) {
        if (Traits::IsValid(handle_)) Traits::Close(handle_);
        handle_ = handle;
    }
    // For functions that return the handle through a pointer (OpenProcessToken): closes the owned
    // handle first.
    T* Receive() {
        Reset();
        return &handle_;
    }

private:
    T handle_ = Traits::Empty();
};

namespace detail {

struct KernelTraits {
    static HANDLE Empty() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};

struct FindTraits {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};

template <typename T>
struct GdiTraits {
    static T Empty() { return nullptr; }
    static bool IsValid(T h) { return h != nullptr; }
    static void Close(T h) { DeleteObject(h); }
};

struct ModuleTraits {
    static HMODULE Empty() { return nullptr; }
    static bool IsValid(HMODULE h) { return h != nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};

}  // namespace detail

// A kernel object closed with CloseHandle. Both nullptr (OpenProcess, CreateThread) and
// INVALID_HANDLE_VALUE (CreateFile, CreateToolhelp32Snapshot) count as empty.
using Handle = Scoped<HANDLE, detail::KernelTraits>;
// A search from FindFirstFile, closed with FindClose.
using FindHandle = Scoped<HANDLE, detail::FindTraits>;
// A pen, brush, font, bitmap or region, deleted with DeleteObject. It must not be selected into a
// device context when its owner goes.
template <typename T>
using GdiObject = Scoped<T, detail::GdiTraits<T>>;
// A library from LoadLibrary, released with FreeLibrary.
using Module = Scoped<HMODULE, detail::ModuleTraits>;

}  // namespace sys
