// Setup options: option words in [Setup] "SetupParameters", fixed at build time. An option is in
// force when its text occurs anywhere in the parameters, without regard to case (a plain substring
// test: "-nocheckvi" is also in force when followed by further letters).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

namespace options {
// SetupOptions::Has matches each word without regard to case and as a substring; none of these
// words occurs inside another, so one word in force never turns on a second.
inline constexpr std::string_view kAccelKey = "-accelkey";
inline constexpr std::string_view kAllowInstallInSilent = "-allowinstallinsilent";
inline constexpr std::string_view kCompleteUninstall = "-compluninst";
inline constexpr std::string_view kCurrentUserDir = "-cudir";
inline constexpr std::string_view kCustomUpdaterIni = "-customupdaterini";
inline constexpr std::string_view kDefaultDir = "-defdir";
// These two words differ only in their last digit, so "-enablecheckbox10" in the parameters would
// also put "-enablecheckbox1" in force.
inline constexpr std::string_view kEnableCheckBox1 = "-enablecheckbox1";
inline constexpr std::string_view kEnableCheckBox2 = "-enablecheckbox2";
inline constexpr std::string_view kExitCodeUninstall = "-exitcodeun";
// ApplyCommandLine takes the extra value from the program's file name only when this word is not
// in force.
inline constexpr std::string_view kExtraVarDefault = "-extravardef";
inline constexpr std::string_view kGetAsString = "-getasstr";
// SetPageSwitches cuts the language list down to the selected entry when this word is in force and
// more than one language is listed.
inline constexpr std::string_view kHideLanguages = "-hidelng";
inline constexpr std::string_view kHidePrint = "-hideprint";
inline constexpr std::string_view kImageNoProportional = "-imgnoprop";
inline constexpr std::string_view kImageNoStretch = "-imgnostretch";
inline constexpr std::string_view kInverseCheckBox = "-inversecheckbox";
inline constexpr std::string_view kNetRuntime = "-netruntime";
inline constexpr std::string_view kNoCheckVi = "-nocheckvi";
inline constexpr std::string_view kNoCheckIfOld = "-nocheckifold";
inline constexpr std::string_view kNoCheckMainExe = "-nocheckmainexe";
inline constexpr std::string_view kNoCheckRegKeys = "-nocheckregkeys";
inline constexpr std::string_view kNoCheckReverse = "-nocheckrev";
inline constexpr std::string_view kNoEmptyAnswer = "-noemptyanswer";
inline constexpr std::string_view kNoInstallDirUpdate = "-noinstalldirupdate";
inline constexpr std::string_view kNoModifyDate = "-nomodifydate";
inline constexpr std::string_view kNoPlatform = "-noplatform";
// RefusesSilentRun refuses a silent run when this word is in force.
inline constexpr std::string_view kNoSilent = "-nosilent";
// RunState::SelectLanguage passes whether this word is in force to text::SelectLanguageText for
// each language-tagged configuration text.
inline constexpr std::string_view kNoSubLanguage = "-nosublng";
inline constexpr std::string_view kPrerequisitesAdmin = "-padmin";
inline constexpr std::string_view kRegisterSkippedFiles = "-regskippedfiles";
inline constexpr std::string_view kShortcutAdminRegistry = "-shortcutadminreg";
inline constexpr std::string_view kSilentIgnoreError = "-silentignoreerror";
// Lets RefusesSilentUserInfo accept a silent run whose User Information page is enabled.
inline constexpr std::string_view kSilentInstallUserInfo = "-silentinstalluserinfo";
inline constexpr std::string_view kUseAppVersion = "-useappver";

// Holds each word declared above, 34 in all; if the list shrank without the size changing, the
// trailing slots would be empty views, which Has never reports as in force.
inline constexpr std::array<std::string_view, 34> kAll{kAccelKey,
                                                       kAllowInstallInSilent,
                                                       kCompleteUninstall,
                                                       kCurrentUserDir,
                                                       kCustomUpdaterIni,
                                                       kDefaultDir,
                                                       kEnableCheckBox1,
                                                       kEnableCheckBox2,
                                                       kExitCodeUninstall,
                                                       kExtraVarDefault,
                                                       kGetAsString,
                                                       kHideLanguages,
                                                       kHidePrint,
                                                       kImageNoProportional,
                                                       kImageNoStretch,
                                                       kInverseCheckBox,
                                                       kNetRuntime,
                                                       kNoCheckVi,
                                                       kNoCheckIfOld,
                                                       kNoCheckMainExe,
                                                       kNoCheckRegKeys,
                                                       kNoCheckReverse,
                                                       kNoEmptyAnswer,
                                                       kNoInstallDirUpdate,
                                                       kNoModifyDate,
                                                       kNoPlatform,
                                                       kNoSilent,
                                                       kNoSubLanguage,
                                                       kPrerequisitesAdmin,
                                                       kRegisterSkippedFiles,
                                                       kShortcutAdminRegistry,
                                                       kSilentIgnoreError,
                                                       kSilentInstallUserInfo,
                                                       kUseAppVersion};
}  // namespace options

// Answers option queries against one parameter string fixed at construction; a default-constructed
// instance has no option in force.
class SetupOptions {
public:
    SetupOptions() = default;
    // Explicit, so a plain string cannot turn into options without a visible construction.
    explicit SetupOptions(std::string_view parameters);
    // False for an empty option; otherwise true when the uppercased option occurs anywhere in the
    // uppercased parameters.
    bool Has(std::string_view option) const;

private:
    // The only form kept; the original spelling of the parameters is not retained.
    std::string upper_;
};

}  // namespace engine
