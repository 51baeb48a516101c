// Windows XP has no GetTickCount64, but the static thread library that the C++ runtime brings in
// calls it through its import pointer. This definition of that pointer takes the place of
// kernel32's import, so the program starts on XP: the real function is used where it exists and a
// 32-bit tick count extended across wrap-arounds elsewhere. Link this file into the program itself
// (not into a library), so that it is seen before the import libraries.
#include <windows.h>

namespace {

ULONGLONG WINAPI TickCount64() {
    using Fn = ULONGLONG(WINAPI*)();
    static Fn real = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64")));
    if (real) return real();
    static DWORD last = 0;
    static ULONGLONG high = 0;
    DWORD now = GetTickCount();
    if (now < last) high += 0x100000000ull;
    last = now;
    return high | now;
}

}  // namespace

#ifdef _WIN64
extern "C" ULONGLONG(WINAPI* const velmarTickCount64Import)() __asm__("__imp_GetTickCount64");
#else
extern "C" ULONGLONG(WINAPI* const velmarTickCount64Import)() __asm__("__imp__GetTickCount64@0");
#endif
extern "C" ULONGLONG(WINAPI* const velmarTickCount64Import)() = TickCount64;
