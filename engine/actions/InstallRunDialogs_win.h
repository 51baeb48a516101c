// The wizard's answers to the install run: message boxes for errors and the close question, and a
// dialog for the overwrite question (OverwriteQuestion.rc) with Yes, No, No to All and Yes to All.
// The Installing page gives the progress callbacks (wizard::InstallingPage::Connect).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "engine/actions/InstallRunUi.h"

namespace engine {
struct RunState;
}

namespace actions {

class DialogInstallUi : public InstallUi {
public:
    DialogInstallUi(engine::RunState& state, HWND owner) : state_(state), owner_(owner) {}

    std::function<void(const std::string&)> onTask, onFile;
    std::function<void(int)> onProgress;
    std::function<void()> onPump;  // lets window messages run; PeekMessage loop when empty

    void SetTask(const std::string& text) override {
        if (onTask) onTask(text);
    }
    void SetFile(const std::string& text) override {
        if (onFile) onFile(text);
    }
    void SetProgress(int percent) override {
        if (onProgress) onProgress(percent);
    }
    void PumpMessages() override;
    OverwriteAnswer AskOverwrite(const std::string& message) override;
    bool ConfirmCloseWizard() override;
    FileErrorAnswer AskFileError(const std::string& message) override;
    bool AskContinueAfterFolderError(const std::string& message) override;
    void ShowError(const std::string& message) override;
    void ShowActionError(const std::string& message) override;
    bool AskContinueAfterActionError(const std::string& message) override;

private:
    int Box(const std::string& text, const std::string& title, UINT flags);

    engine::RunState& state_;
    HWND owner_;
};

}  // namespace actions
