// The keys of the language file's [Messages] section: the texts of the engine's message boxes.
// "%s" in a text is filled by the caller (see LanguageFile::Message); the numbers are fixed by the
// language files, so a key is never renumbered. Keys 9, 24 and 30 are not used.
#pragma once

namespace engine::msg {

inline constexpr int kCloseTitle = 0;                   // title of the close question
inline constexpr int kCloseQuestion = 1;                // Cancel or the close button: leave Setup? (Yes/No)
inline constexpr int kNeeds64BitWindows = 2;            // the package needs 64-bit Windows
inline constexpr int kWrongWindowsVersion = 3;          // "%s": the Windows versions the package runs on
inline constexpr int kNeedsAdministrator = 4;           // administrator rights required
inline constexpr int kNeedsInternet = 5;                // an Internet connection is required
inline constexpr int kCloseRunningProgram = 6;          // "%s" is running: close it (Retry/Cancel)
inline constexpr int kInstallRuntime = 7;               // a built-in runtime "%s" is missing: install it?
inline constexpr int kInstallPrerequisite = 8;          // an additional prerequisite "%s" is missing: install it?
inline constexpr int kNewerVersionInstalled = 10;       // "%s" newer installed: install version "%s" anyway?
inline constexpr int kPreviousVersionRemoved = 11;      // "%s" version "%s" installed: it is removed first
inline constexpr int kFileExists = 12;                  // overwrite question for the file "%s"
inline constexpr int kFolderNotCreated = 13;            // the folder "%s" cannot be created
inline constexpr int kFileCreateError = 14;             // the file "%s" cannot be created (Abort/Retry/Ignore)
inline constexpr int kUninstallEntryError = 15;         // the entry in the list of installed programs failed
inline constexpr int kShortcutError = 16;               // a shortcut "%s" could not be created
inline constexpr int kRegistryKeyError = 17;            // a registry key could not be created
inline constexpr int kRegistryValueError = 18;          // a registry value "%s" could not be written
inline constexpr int kIniValueError = 19;               // an INI value in the file "%s" could not be written
inline constexpr int kAssociationError = 20;            // a file association could not be created
inline constexpr int kFontError = 21;                   // a font could not be registered
inline constexpr int kComRegistrationError = 22;        // an ActiveX control or .NET assembly failed to register
inline constexpr int kTypeLibraryError = 23;            // a type library failed to register
inline constexpr int kNothingToUpdate = 25;             // upgrade mode: no installed "%s" to update
inline constexpr int kDataFileMissing = 26;             // the external data file "%s" is missing: locate it
inline constexpr int kEnvironmentError = 27;            // an environment variable could not be set (closing line)
inline constexpr int kFolderInsideInstallation = 28;    // the folder lies inside the installation: rollback follows
inline constexpr int kNeeds32BitWindows = 29;           // the package is for 32-bit Windows only
inline constexpr int kAllUsersNeedsAdministrator = 31;  // all-users scope: restart as administrator? (Yes/No)
inline constexpr int kEnvironmentVariableFailed = 32;   // followed by the variable's name
inline constexpr int kPrerequisiteNotInstalled = 33;    // "%s" was not installed: continue anyway
inline constexpr int kSelectComponent = 34;             // no component selected
inline constexpr int kPreviousVersionChoice = 35;       // uninstall / overwrite / keep the installed version "%s"
inline constexpr int kContinueAnyway = 36;              // "Continue anyway?"
inline constexpr int kRetryOrExit = 37;                 // "Click Retry to continue, or Cancel to exit."

}  // namespace engine::msg
