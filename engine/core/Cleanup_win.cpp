#include <windows.h>

#include <vector>

#include "engine/core/Cleanup.h"
#include "engine/core/Extraction.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/core/WinPaths.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/fs/FileIo.h"
#include "shared/package/SetupArchive.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"
#include "shared/win/Registry.h"
#include "shared/win/ScopedHandle.h"

namespace engine {
namespace {

// Ends a running update checker that keeps its file locked. cmd.exe is started from the system
// folder by full path and in the system folder, so neither cmd.exe nor taskkill can be taken from
// the folder the setup was started in.
void StopUpdater() {
    const std::string system = SystemFolder();
    if (system.empty()) return;
    sys::Launch launch;
    launch.file = JoinPath(system, "cmd.exe");
    launch.parameters = "/C taskkill /F /IM Updater.exe /T";
    launch.folder = system;
    launch.verb = sys::Verb::Open;
    sys::StartProgram(launch);
    Sleep(2000);
}

// Deletes every file directly in the folder (links as links; subfolders stay); returns the ones
// that stay. A running update checker keeps its file locked: it is stopped and the file tried again.
std::vector<std::string> DeleteFiles(const sys::PrivateFolder& folder) {
    std::vector<std::string> failures;
    for (const std::string& path : folder.DeleteFiles()) {
        if (text::EqualsNoCase(FileNameOf(path), package::kUpdaterEntry)) {
            StopUpdater();
            fs::RemoveFile(path);
        }
        if (fs::FileExists(path)) failures.push_back(path);
    }
    return failures;
}

void ScheduleRemovalAtLogon(const RunState& state) {
    if (auto key = reg::Key::Create(reg::Root::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"))
        key->WriteString(state.windowTitle, RunOnceRemoveCommand(state.tempDir));
}

}  // namespace

void Cleanup(RunState& state) {
    static bool done = false;
    if (done) return;
    done = true;
    // Only the folder this run created, and only while it still is that folder (not a link put in
    // its place).
    std::optional<sys::PrivateFolder>& folder = HeldSetupTempFolder();
    if (!folder || folder->Path() != state.tempDir || !IsSetupTempDir(state.tempDir) || !folder->IsIntact()) return;

    if (!state.privateFontFile.empty() && state.parts) {
        state.parts->ReleaseFont(state);
        wizard::WizardFrame::PumpMessages();
        Sleep(1000);
        wizard::WizardFrame::PumpMessages();
    }
    std::vector<std::string> failures = DeleteFiles(*folder);
    // The font file may stay locked for a moment after it was unloaded.
    for (int attempt = 0; attempt < 4 && !state.privateFontFile.empty() && fs::FileExists(state.privateFontFile);
         ++attempt) {
        wizard::WizardFrame::PumpMessages();
        Sleep(500);
        fs::RemoveFile(state.privateFontFile);
    }
    folder->Remove();
    folder.reset();

    std::string logPath = JoinPath(state.windowsTempDir, kSetupLogName);
    if (state.log.Enabled()) {
        AddClosingLogLines(state.log, failures, state.installedWithError);
        fs::WriteWholeFile(logPath, state.log.Serialize());
    } else {
        fs::RemoveFile(logPath);
    }
    if (!failures.empty()) ScheduleRemovalAtLogon(state);
}

}  // namespace engine
