#include <windows.h>

#include <vector>

#include "engine/core/Cleanup.h"
#include "engine/core/Extraction.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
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

// Deletes every file directly in the folder; returns the ones that stay.
std::vector<std::string> DeleteFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    sys::FindHandle find(FindFirstFileW(text::Utf8ToWide(JoinPath(folder, "*")).c_str(), &data));
    if (find) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(text::WideToUtf8(data.cFileName));
        } while (FindNextFileW(find.Get(), &data));
    }
    std::vector<std::string> failures;
    for (const std::string& name : names) {
        std::string path = JoinPath(folder, name);
        SetFileAttributesW(text::Utf8ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::RemoveFile(path);
        if (text::EqualsNoCase(name, package::kUpdaterEntry) && fs::FileExists(path)) {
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
    if (!IsSetupTempDir(state.tempDir) || !fs::DirectoryExists(state.tempDir)) return;

    if (!state.privateFontFile.empty() && state.parts) {
        state.parts->ReleaseFont(state);
        wizard::WizardFrame::PumpMessages();
        Sleep(1000);
        wizard::WizardFrame::PumpMessages();
    }
    std::vector<std::string> failures = DeleteFiles(state.tempDir);
    // The font file may stay locked for a moment after it was unloaded.
    for (int attempt = 0; attempt < 4 && !state.privateFontFile.empty() && fs::FileExists(state.privateFontFile);
         ++attempt) {
        wizard::WizardFrame::PumpMessages();
        Sleep(500);
        fs::RemoveFile(state.privateFontFile);
    }
    RemoveDirectoryW(text::Utf8ToWide(state.tempDir).c_str());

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
