/* SampleLib.dll: the sample application's library. It only composes the greeting the program
   shows, so that the package has a DLL the program really loads. */
#include <windows.h>

__declspec(dllexport) const wchar_t* SampleGreeting(void) {
    return L"Hello from SampleLib.dll, installed by Velmar Installer.";
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
