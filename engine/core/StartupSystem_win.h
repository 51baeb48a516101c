// The start-up's system and window on Windows: WindowsStartupSystem answers through the Win32
// API; FrameStartupWindow adapts the wizard frame and carries a run's end out of the window
// procedure to wWinMain.
#pragma once

#include <optional>

#include "engine/core/Exit.h"
#include "engine/core/StartupSystem.h"
#include "shared/win/PrivateFolder.h"

namespace wizard {
class WizardFrame;
}

namespace engine {

// The setup temporary folder of this run, held open from its creation until the clean-up.
std::optional<sys::PrivateFolder>& HeldSetupTempFolder();

class WindowsStartupSystem : public StartupSystem {
public:
    std::string UserFolderName() override;
    bool IsAdministrator() override;
    bool IsWindows64() override;
    SystemInfo ReadSystemInfo(bool view64) override;
    uint32_t SystemLanguageId(int64_t method) override;
    std::string WindowsTempFolder() override;
    std::optional<std::string> CreateSetupTempFolder() override;
    std::string LocalDateTimeText() override;
    std::vector<std::string> FileNamesEndingIn(const std::string& folder, std::string_view suffix) override;
    bool StartElevated(const std::string& program, const std::string& arguments) override;
    void StartProgram(const std::string& program, const std::string& arguments, const std::string& folder) override;
    void ShowFatalError(const std::string& text, const std::string& title) override;
    void DisableFileRedirection(RunState& state) override;
    void RestoreFileRedirection(RunState& state) override;
    void Cleanup(RunState& state) override;
    void RestartWindows() override;
};

class FrameStartupWindow : public StartupWindow {
public:
    explicit FrameStartupWindow(wizard::WizardFrame& frame) : frame_(frame) {}

    bool LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap) override;
    void MoveOffScreen() override;
    void Show() override;
    void Hide() override;
    void SetTitle(const std::string& title) override;
    void SetButtonText(WizardButton button, const std::string& caption) override;
    void EnableButton(WizardButton button, bool enabled) override;
    void ShowWarning(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::string> ChooseDataFile() override;

    // Called from inside the window procedure: keeps the end (the first one counts), hides the
    // window and lets the message loop end.
    void Close(const RunEnd& end);
    const std::optional<RunEnd>& End() const { return end_; }

private:
    wizard::WizardFrame& frame_;
    std::optional<RunEnd> end_;
};

}  // namespace engine
