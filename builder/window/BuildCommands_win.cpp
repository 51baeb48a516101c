// Placeholder until the build dialog lands: says that building from the window is not available.
#include "builder/window/BuildCommands_win.h"

namespace window {

namespace {
void NotAvailable(PageHost& host) {
    MessageBoxW(host.MainWindow(), L"Building from the window is not available in this build.", L"Velmar Installer",
                MB_OK | MB_ICONINFORMATION);
}
}  // namespace

void BuildCommand(PageHost& host) { NotAvailable(host); }
void TestCommand(PageHost& host) { NotAvailable(host); }

}  // namespace window
