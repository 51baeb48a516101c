// The checks' Windows answers: registry and files through SystemQueries, processes, the Internet
// request, programs through the shell, and message boxes owned by the wizard window under its title.
#pragma once

#include <windows.h>

#include <memory>

#include "engine/checks/CheckSystem.h"

namespace engine {
struct RunState;
}

namespace checks {

class WindowsCheckSystem : public CheckSystem, public CheckUi {
public:
    WindowsCheckSystem(engine::RunState& state, HWND owner);

    actions::SystemQueries& Queries() override { return *queries_; }
    std::string FileVersion(const std::string& path) override;
    bool InternetAvailable() override;
    bool ProcessRunning(const std::string& fileName) override;
    void Pause(int milliseconds) override;
    std::optional<std::string> ReadTextFile(const std::string& path) override;
    std::optional<uint32_t> RunProgram(const ProgramStart& start) override;
    void Open(const std::string& target, bool hidden) override;
    bool RestartElevated(const std::string& arguments) override;

    void Warn(const std::string& text) override;
    bool AskRetryCancel(const std::string& text) override;
    bool AskYesNo(const std::string& text, bool noByDefault) override;
    Answer AskYesNoCancel(const std::string& text) override;

private:
    int Box(const std::string& text, UINT style);

    engine::RunState& state_;
    HWND owner_;
    std::unique_ptr<actions::SystemQueries> queries_;
};

}  // namespace checks
