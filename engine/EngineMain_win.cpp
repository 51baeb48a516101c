// The engine's entry point: restricts DLL loading and runs the engine with the Classic wizard's
// pages. Every way a run ends comes back here through RunEngineProgram, which runs the clean-up
// once and returns the exit code.
#include <windows.h>

#include "engine/wizard/EngineProgram_win.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/win/DllSearch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    security::RestrictDllSearch();
    wizard::WizardFrame frame;
    wizard::EngineParts parts(frame);
    return wizard::RunEngineProgram(instance, frame, parts, wizard::MakePage);
}
