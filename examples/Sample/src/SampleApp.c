/* SampleApp.exe: the sample application. Shows the greeting of SampleLib.dll, found beside it,
   and the folder it was installed to. */
#include <windows.h>

typedef const wchar_t* (*GreetingFunction)(void);

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    wchar_t text[1024] = L"SampleLib.dll is missing.";
    HMODULE library = LoadLibraryW(L"SampleLib.dll");
    GreetingFunction greeting = library ? (GreetingFunction)GetProcAddress(library, "SampleGreeting") : NULL;
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    if (greeting) lstrcpynW(text, greeting(), 1024);
    MessageBoxW(NULL, text, L"Velmar Sample", MB_OK | MB_ICONINFORMATION);
    if (library) FreeLibrary(library);
    return 0;
}
