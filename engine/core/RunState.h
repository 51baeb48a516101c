// The engine's per-run state in three parts: the configuration view (what the package says), the
// session (what this run found, was told and did) and the wizard's state (pages and the user's
// choices on them).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/Language.h"
#include "engine/core/MessageKeys.h"
#include "engine/core/SetupConfig.h"
#include "engine/core/SetupLog.h"
#include "engine/core/SetupOptions.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/WizardControls.h"

namespace engine {

class RunParts;

// Wizard page numbers (the current page is 0 until the start-up sequence has finished).
enum Page : int {
    kPageNone = 0,
    kPageLanguage = 1,
    kPageWelcome = 2,
    kPageLicense = 3,
    kPageReadme = 4,
    kPageUserInfo = 5,
    kPageDestination = 6,
    kPageTasks = 7,
    kPageReady = 8,
    kPageInstalling = 9,
    kPageFinish = 10,
};

// The package's configuration as this run reads it: "visetup.ini" (changed in memory only), its
// options, and the values the start-up takes from it once.
struct ConfigurationView {
    SetupConfig config;                                 // "visetup.ini"
    SetupOptions options;                               // [Setup] "SetupParameters"
    bool package64 = false;                             // [Setup] "SystemType" = 1
    bool createUninstaller = false;                     // [Setup] "Uninstall"
    std::string uninstallerFileName = "Uninstall.exe";  // [Setup] "UninstallFileName"

    bool Option(std::string_view option) const { return options.Has(option); }
};

// The run itself: where it runs and what it was told, what it found on the system, its language
// file, log, sizes, texts and flags.
struct Session {
    std::string programPath;     // the running setup package
    std::string rawCommandLine;  // the process's whole command line
    CommandLine commandLine;
    std::string tempDir;         // the setup temporary folder `<SetupTempDir>`, once created
    std::string windowsTempDir;  // the Windows temporary folder, no trailing backslash
    std::string windowTitle;     // the wizard window's title ([Title] "0")
    LanguageFile language;       // the current language file
    SetupLog log;
    SystemInfo system;
    RunParts* parts = nullptr;  // set by the program's entry point; without it texts are not expanded

    bool silent = false;
    bool registrationTrace = false;  // "/T"
    bool currentUserScope = false;
    uint32_t engineSize = 0;
    uint32_t dataArchiveSize = 0;
    uint64_t totalSize = 0;
    uint64_t sourceSize = 0;
    uint64_t addonSize = 0;
    uint64_t dataFileSize = 0;   // "<ExtraDataFileSize>", added to totalSize after the variables
    std::string productText;     // <AppName> + " " + <AppVersion>
    std::string userFolderName;  // the name of the folder that holds the user's Desktop
    std::string lastExitCode = "-1";
    std::string startingUser;  // "/U"
    std::string extraValue;    // "/X" or from the file name
    std::string mainExecutable;
    std::string externalDataFile;  // package type 1: the located data file
    std::string privateFontFile;   // the wizard's font file loaded for this process only, if any
    bool installedWithError = false;
    bool abortRequested = false;
    bool stayOnPage = false;
    bool cancelRequested = false;
    bool overwriteMode = false;
    bool redirectionOff = false;  // file-system redirection switched off (64-bit package)
    void* redirectionCookie = nullptr;
};

// What the wizard shows and what the user chose on its pages (a silent run keeps the defaults).
struct WizardState {
    int currentPage = kPageNone;
    std::array<bool, 11> pageEnabled{};  // indexed by Page; [0] unused
    std::vector<std::string> languages;  // display names of the language list
    int selectedLanguage = -1;           // index into languages, -1 when none
    std::string userName;                // prefilled from the registered owner
    std::string userCompany;             // prefilled from the registered organisation
    std::string installDir;              // the destination folder
    // The install-scope choice on the Destination page: offered when "InstallLevel" is above 1;
    // item 0 is the current user, item 1 all users; "/ALL", "/CU" and overwrite mode fix it.
    bool scopeChoiceShown = false;
    int scopeChoiceItem = 1;
    bool scopeChoiceEnabled = true;
    WizardControls controls;  // task boxes, custom list, components
    // Overwrite mode: the installed copy's program group, when it is known. The new version keeps
    // it, and the program-group field and the Start-menu box are then fixed.
    std::string installedProgramGroup;
};

// One instance per run, created by the entry point and passed by reference to every engine part;
// a part that needs only one of the three may take that one.
struct RunState : ConfigurationView, Session, WizardState {
    // The display name of the selected language; empty when none is selected.
    std::string SelectedLanguageName() const;
    // Per-language selection of a configuration value for the selected language.
    std::string SelectLanguage(std::string_view value) const;
    // A [Setup] text with per-language selection when the key is language-tagged, then expanded.
    std::string ConfigText(const setupkeys::TextKey& key);
    std::string Expand(std::string_view text);
    // A language message (a key of msg::) with placeholders filled, then expanded.
    std::string Message(int key, const std::vector<std::string>& args = {});
};

}  // namespace engine
