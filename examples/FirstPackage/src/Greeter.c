/* Greeter.exe: the application of the "first package" guide. Shows the greeting that its setup
   wrote to HKEY_CURRENT_USER\Software\Velmar Examples\Greeter, value "Greeting", and the folder it
   runs from. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    wchar_t greeting[256] = L"No greeting found: the setup writes it to the registry.";
    wchar_t folder[MAX_PATH] = L"";
    wchar_t text[1024];
    DWORD size = sizeof greeting;
    HKEY key;
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velmar Examples\\Greeter", 0, KEY_QUERY_VALUE, &key) == 0) {
        RegQueryValueExW(key, L"Greeting", NULL, NULL, (BYTE*)greeting, &size);
        greeting[255] = 0;
        RegCloseKey(key);
    }
    GetModuleFileNameW(NULL, folder, MAX_PATH);
    wsprintfW(text, L"%s\r\n\r\nRunning from:\r\n%s", greeting, folder);
    MessageBoxW(NULL, text, L"Velmar Greeter", MB_OK | MB_ICONINFORMATION);
    return 0;
}
