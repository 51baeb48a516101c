/*
 * Detects whether the process runs as 32-bit code on 64-bit Windows and turns WOW64 file-system
 * redirection off and back on. The kernel32 functions are looked up by name at run time, so the
 * program still loads where they are missing. RedirectionOff keeps the cookie and a flag saying
 * whether it still has to revert. Restore reverts at most once, and a move hands the flag to the
 * new owner so that only one object reverts.
 */
#include "shared/win/Wow64.h"

#include <windows.h>

namespace sys {
namespace {

template <typename Fn>
Fn Kernel32(const char* name) {
    // GetProcAddress gives null for a missing export, so callers get a null pointer and must check
    // it before calling.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

// A 32-bit process on 64-bit Windows. Windows XP before SP2 has no IsWow64Process.
bool IsWow64Process() {
    // The lookup runs once, on the first call, and the result is kept for later calls.
    static const auto isWow64 = Kernel32<BOOL(WINAPI*)(HANDLE, BOOL*)>("IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

// A 64-bit build can only run on 64-bit Windows; a 32-bit build has to ask WOW64.
bool IsWindows64() { return sizeof(void*) == 8 || IsWow64Process(); }

bool SwitchRedirectionOff(void*& cookie) {
    // A native process has no redirection, so this returns false and a later Restore does nothing.
    if (!IsWow64Process()) return false;
    static const auto disable = Kernel32<BOOL(WINAPI*)(PVOID*)>("Wow64DisableWow64FsRedirection");
    return disable && disable(&cookie);
}

void RestoreRedirection(void* cookie) {
    static const auto revert = Kernel32<BOOL(WINAPI*)(PVOID)>("Wow64RevertWow64FsRedirection");
    if (revert) revert(cookie);
}

RedirectionOff::RedirectionOff() : off_(SwitchRedirectionOff(cookie_)) {}

RedirectionOff::RedirectionOff(RedirectionOff&& other) noexcept : cookie_(other.cookie_), off_(other.off_) {
    // Only the new owner reverts now.
    other.off_ = false;
}

RedirectionOff& RedirectionOff::operator=(RedirectionOff&& other) noexcept {
    if (this != &other) {
        // Reverts this object's own redirection before it takes over the other's cookie.
        Restore();
        cookie_ = other.cookie_;
        off_ = other.off_;
        other.off_ = false;
    }
    return *this;
}

void RedirectionOff::Restore() {
    if (!off_) return;
    RestoreRedirection(cookie_);
    off_ = false;
}

}  // namespace sys
