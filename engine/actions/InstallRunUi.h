// How the install run talks to the person installing: the progress display of the Install page and
// the questions of the file loop. The wizard answers with dialogs, a silent run with fixed answers
// (SilentInstallUi), a test with a script.
#pragma once

#include <string>

#include "engine/actions/InstallRunRules.h"

namespace actions {

enum class FileErrorAnswer { Abort, Retry, Ignore };

class InstallUi {
public:
    virtual ~InstallUi() = default;

    virtual void SetTask(const std::string& text) = 0;
    virtual void SetFile(const std::string& text) = 0;
    virtual void SetProgress(int percent) = 0;
    // Lets pending window messages run (progress repaints, Cancel).
    virtual void PumpMessages() = 0;

    // Language message msg::kFileExists with the target: Yes, No, No to All, Yes to All; Closed when
    // the dialog was closed without an answer.
    virtual OverwriteAnswer AskOverwrite(const std::string& message) = 0;
    // The dialog was closed: may the wizard close (true rolls back)?
    virtual bool ConfirmCloseWizard() = 0;
    // Language message msg::kFileCreateError with the target: Abort, Retry (the default), Ignore.
    virtual FileErrorAnswer AskFileError(const std::string& message) = 0;
    // A folder outside the installation folder could not be created: Yes continues.
    virtual bool AskContinueAfterFolderError(const std::string& message) = 0;
    // An error box titled "Error" with an OK button.
    virtual void ShowError(const std::string& message) = 0;
    // An action (a registry value, an INI file, a shortcut ...) failed: an error box titled "Setup"
    // with an OK button, or with Yes and No where the run asks whether to go on (true: Yes).
    virtual void ShowActionError(const std::string& message) = 0;
    virtual bool AskContinueAfterActionError(const std::string& message) = 0;
};

// A silent run shows nothing and is never asked: the run itself turns questions into their silent
// forms (Ask becomes "only if newer", a file error rolls back or, with "-silentignoreerror", is
// ignored). The answers here only make an unexpected question harmless.
class SilentInstallUi : public InstallUi {
public:
    void SetTask(const std::string&) override {}
    void SetFile(const std::string&) override {}
    void SetProgress(int) override {}
    void PumpMessages() override {}
    OverwriteAnswer AskOverwrite(const std::string&) override { return OverwriteAnswer::No; }
    bool ConfirmCloseWizard() override { return false; }
    FileErrorAnswer AskFileError(const std::string&) override { return FileErrorAnswer::Abort; }
    bool AskContinueAfterFolderError(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowActionError(const std::string&) override {}
    bool AskContinueAfterActionError(const std::string&) override { return true; }
};

}  // namespace actions
