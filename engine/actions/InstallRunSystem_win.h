// The install run's system on Windows: wide Win32 calls, waits that let the window's messages run.
#pragma once

#include <functional>

#include "engine/actions/InstallRunSystem.h"
#include "engine/actions/InstallRunUi.h"

namespace engine {
struct RunState;
}

namespace actions {

// The SW_ value of a show mode.
int ShowCommand(WindowShow show);
// The program runner: starts through the shell; pump runs while a waited-for program runs.
std::optional<unsigned long> RunProgram(const ProgramStart& start, std::function<void()> pump);

class WindowsInstallSystem : public InstallSystem {
public:
    // The run state holds the redirection switch; the UI lets window messages run while waiting.
    WindowsInstallSystem(engine::RunState& state, InstallUi& ui) : state_(state), ui_(ui) {}

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    bool CreateAdministratorsFolder(const std::string& path) override;
    void RemoveFile(const std::string& path) override;
    void MakeWritable(const std::string& path) override;
    bool CopyReplacing(const std::string& from, const std::string& to) override;
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    std::unique_ptr<HeldFile> HoldFile(const std::string& path) override;
    bool WriteWholeFile(const std::string& path, const std::string& bytes) override;
    EntryWritten ExtractEntry(zip::Reader& archive, const zip::EntryInfo& entry, const std::string& path,
                              EntryWrite how) override;
    std::optional<std::string> FileVersion(const std::string& path) override;
    std::optional<zip::DosDateTime> ModifiedTime(const std::string& path) override;
    std::optional<unsigned long> StartProgram(const ProgramStart& start) override;
    void UnregisterLibrary(const std::string& path) override;
    void Wait(unsigned milliseconds) override;
    void Beep() override;
    void NotifyAssociationsChanged() override;
    void BroadcastEnvironmentChange() override;
    void SwitchRedirectionOff() override;
    void RestoreRedirection() override;

private:
    engine::RunState& state_;
    InstallUi& ui_;
};

}  // namespace actions
