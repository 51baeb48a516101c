// What the start-up sequence and the first activation ask of the system and of the wizard window.
// Windows answers through StartupSystem_win.h; native tests answer with fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SystemInfo.h"

namespace engine {

struct RunState;

class StartupSystem {
public:
    virtual ~StartupSystem() = default;

    virtual std::string UserFolderName() = 0;  // the folder that holds the user's Desktop folder
    virtual bool IsAdministrator() = 0;
    virtual bool IsWindows64() = 0;
    virtual SystemInfo ReadSystemInfo(bool view64) = 0;
    // The language id of the user interface or system by [Setup] "LangIDMethod" (0, 1 or 2).
    virtual uint32_t SystemLanguageId(int64_t method) = 0;
    virtual std::string WindowsTempFolder() = 0;  // no trailing separator
    // Creates the setup temporary folder: a new folder with a random name in the temporary folder
    // that only this user, SYSTEM and Administrators may change. Nothing when it cannot be created.
    virtual std::optional<std::string> CreateSetupTempFolder() = 0;
    virtual std::string LocalDateTimeText() = 0;
    // The names of the files (not folders) directly in folder whose names end in suffix, ignoring case.
    virtual std::vector<std::string> FileNamesEndingIn(const std::string& folder, std::string_view suffix) = 0;

    // Starts program with the shell verb "runas" and arguments, not waiting; false when it did not start.
    virtual bool StartElevated(const std::string& program, const std::string& arguments) = 0;
    // Starts program with arguments in folder, not waiting.
    virtual void StartProgram(const std::string& program, const std::string& arguments, const std::string& folder) = 0;
    // An error box with no owner window.
    virtual void ShowFatalError(const std::string& text, const std::string& title) = 0;

    // File-system redirection of a 32-bit process on 64-bit Windows (only for a 64-bit package).
    virtual void DisableFileRedirection(RunState& state) = 0;
    virtual void RestoreFileRedirection(RunState& state) = 0;

    // The clean-up that ends a run (Cleanup.h) and the restart chosen on the Finish page.
    virtual void Cleanup(RunState& state) = 0;
    virtual void RestartWindows() = 0;
};

enum class WizardButton { Back, Next, Cancel };

class StartupWindow {
public:
    virtual ~StartupWindow() = default;

    // Loads the optional wizard and header pictures; false when one exists but is not a bitmap.
    virtual bool LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap) = 0;
    virtual void MoveOffScreen() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetButtonText(WizardButton button, const std::string& caption) = 0;
    virtual void EnableButton(WizardButton button, bool enabled) = 0;

    // A warning box owned by the window.
    virtual void ShowWarning(const std::string& text, const std::string& title) = 0;
    // A Yes/No question owned by the window, No the default; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // The open-file dialog for the external data file (ZIP or 7-Zip); nothing when cancelled.
    virtual std::optional<std::string> ChooseDataFile() = 0;
};

}  // namespace engine
