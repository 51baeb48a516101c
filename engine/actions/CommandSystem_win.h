// The command interpreter's system on Windows: the program runner, the shell, message boxes over
// the wizard, file-system redirection through the run state, fonts and notifications.
#pragma once

#include <functional>

#include "engine/actions/CommandInterpreter.h"

namespace actions {

class WindowsCommandSystem : public CommandSystem {
public:
    // pump lets window messages run while a program is waited for; without it the pending messages
    // of this thread are dispatched.
    explicit WindowsCommandSystem(engine::RunState& state, std::function<void()> pump = {});

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    bool WriteWholeFile(const std::string& path, const std::string& bytes) override;
    std::optional<unsigned long> StartProgram(const ProgramStart& start) override;
    void OpenWithShell(const std::string& target, WindowShow show, bool openVerb) override;
    void PumpMessages() override;
    void ShowInformation(const std::string& message) override;
    void ShowWarning(const std::string& message) override;
    bool AskYesNo(const std::string& question) override;
    void SetCurrentFolder(const std::string& path) override;
    void SwitchRedirection(bool off) override;
    void NotifyAssociationsChanged() override;
    void ReloadWallpaper() override;
    bool AddFont(const std::string& path) override;
    bool RemoveFont(const std::string& path) override;
    void PostFontChange() override;
    void BroadcastEnvironmentChange() override;

private:
    int Box(const std::string& message, unsigned style);

    engine::RunState& state_;
    std::function<void()> pump_;
};

}  // namespace actions
