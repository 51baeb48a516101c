// Names, types and defaults of every [Setup] and [GUI] key of the Setup configuration file
// "visetup.ini", and the layouts of its list sections. One definition for both sides: the builder
// writes these keys, the engine reads them (engine/core/SetupConfig.h) and takes the default when a
// key is absent or malformed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace setupkeys {

// Every key carries one of these two section names together with its own name, so one name could
// appear in both [Setup] and [GUI] and still be two different keys.
inline constexpr std::string_view kSetup = "Setup";
inline constexpr std::string_view kGui = "GUI";

// A key read as a flag; def is its value when the key is absent, e.g. kRunAsAdmin gives true for a
// file without "RunAsAdmin".
struct FlagKey {
    std::string_view section, name;
    bool def;
};
// The default is signed 64-bit, which leaves room for negative defaults such as kUpdateFrequency's
// -1.
struct IntKey {
    std::string_view section, name;
    int64_t def;
};
// A text; languageTagged marks values that go through per-language selection before use.
struct TextKey {
    std::string_view section, name;
    std::string_view def;
    // Defaults to false, so only the keys that pass true as a fourth initializer, such as kAppName
    // or kInstallDir, take part in per-language selection.
    bool languageTagged = false;
};
// A byte count written as decimal digits.
struct SizeKey {
    std::string_view section, name;
    // Unsigned 64-bit, so a byte count beyond 4 GiB can be held and no negative value can be
    // stored.
    uint64_t def;
};

// Identity.
inline constexpr TextKey kVIVer{kSetup, "VIVer", ""};
// Stored under the key name "BDID"; like VIVer and GUID it is not language-tagged, while every
// text from AppName to SupportLink is.
inline constexpr TextKey kBuildDate{kSetup, "BDID", ""};
inline constexpr TextKey kGuid{kSetup, "GUID", ""};
inline constexpr TextKey kAppName{kSetup, "AppName", "", true};
inline constexpr TextKey kAppVersion{kSetup, "AppVersion", "", true};
inline constexpr TextKey kAppDescription{kSetup, "AppDescription", "", true};
inline constexpr TextKey kCompanyName{kSetup, "CompanyName", "", true};
inline constexpr TextKey kWebSite{kSetup, "WebSite", "", true};
inline constexpr TextKey kSupportLink{kSetup, "SupportLink", "", true};

// Package and scope.
inline constexpr IntKey kPackageType{kSetup, "PackageType", 0};
// Name and byte count of the external data file; they default to empty and 0 when the keys are
// missing.
inline constexpr TextKey kDataFileName{kSetup, "DataFileName", ""};
inline constexpr SizeKey kDataFileSize{kSetup, "DataFileSize", 0};
// The SHA-256 of the external data file (64 hex digits) as the builder found it beside the package;
// the engine extracts only a file with this digest. Absent in packages built without the file at
// hand (and in older packages): then the file is extracted unchecked.
inline constexpr TextKey kDataFileSha256{kSetup, "DataFileSHA256", ""};
// Defaults to 1, not 0, so a file without the key does not read as level zero.
inline constexpr IntKey kInstallLevel{kSetup, "InstallLevel", 1};
inline constexpr FlagKey kUpgradeMode{kSetup, "UpgradeMode", false};
// One of only two flags in this file that default to true; the other is AllowInstallIfNoSpace.
inline constexpr FlagKey kRunAsAdmin{kSetup, "RunAsAdmin", true};
inline constexpr FlagKey kCheckVersions{kSetup, "CheckVersions", false};
// Both version bounds default to empty text.
inline constexpr TextKey kCheckMinVer{kSetup, "CheckMinVer", ""};
inline constexpr TextKey kCheckMaxVer{kSetup, "CheckMaxVer", ""};
inline constexpr FlagKey kCheckNoUpdate{kSetup, "CheckNoUpdate", false};
inline constexpr IntKey kIfInstalled{kSetup, "IfInstalled", 0};

// Requirements. The Windows version keys are named exactly as the system information names them.
inline constexpr std::array<std::string_view, 15> kWindowsVersionKeys{"Windows XP",          "Windows Vista",
                                                                      "Windows 7",           "Windows 8",
                                                                      "Windows 8.1",         "Windows 10",
                                                                      "Windows 11",          "Windows Server 2003",
                                                                      "Windows Server 2008", "Windows Server 2008 R2",
                                                                      "Windows Server 2012", "Windows Server 2012 R2",
                                                                      "Windows Server 2016", "Windows Server 2019",
                                                                      "Windows Server 2022"};
inline constexpr IntKey kSystemType{kSetup, "SystemType", 0};  // 0 both, 1 64-bit only, 2 32-bit only
inline constexpr FlagKey kInternet{kSetup, "Internet", false};
// The first of two parallel groups, each a flag with a file name and a text; the second group
// repeats the same names with a trailing 2.
inline constexpr FlagKey kCloseApp{kSetup, "CloseApp", false};
inline constexpr TextKey kCloseAppFile{kSetup, "CloseAppFile", ""};
inline constexpr TextKey kCloseAppText{kSetup, "CloseAppText", ""};
inline constexpr FlagKey kCloseApp2{kSetup, "CloseApp2", false};
inline constexpr TextKey kCloseAppFile2{kSetup, "CloseAppFile2", ""};
inline constexpr TextKey kCloseAppText2{kSetup, "CloseAppText2", ""};

// Built-in prerequisites. "ARVersion" has no single default: the prerequisite check decides.
inline constexpr FlagKey kDotNet{kSetup, "dotNET", false};
// The .NET, SQL Compact, SQL Express and Visual C++ versions are integers, while the Acrobat and
// Java versions are texts; each Link* key beside them is a text.
inline constexpr IntKey kDotNetVersion{kSetup, "dotNETVersion", 0};
inline constexpr TextKey kLinkDotNet{kSetup, "LinkDN", ""};
inline constexpr FlagKey kAcrobat{kSetup, "AR", false};
inline constexpr TextKey kAcrobatVersion{kSetup, "ARVersion", ""};
inline constexpr TextKey kLinkAcrobat{kSetup, "LinkAR", ""};
inline constexpr FlagKey kJava{kSetup, "Java", false};
// The only built-in prerequisite version with a non-empty default: a file without "JavaVersion"
// reads as "8".
inline constexpr TextKey kJavaVersion{kSetup, "JavaVersion", "8"};
inline constexpr TextKey kLinkJava{kSetup, "LinkJR", ""};
inline constexpr FlagKey kSqlCompact{kSetup, "SQL", false};
inline constexpr IntKey kSqlCompactVersion{kSetup, "SQLVersion", 0};
inline constexpr TextKey kLinkSqlCompact{kSetup, "LinkSQL", ""};
inline constexpr FlagKey kSqlExpress{kSetup, "SQLE", false};
inline constexpr IntKey kSqlExpressVersion{kSetup, "SQLEVersion", 0};
inline constexpr TextKey kLinkSqlExpress{kSetup, "LinkSQLE", ""};
inline constexpr FlagKey kVisualCpp{kSetup, "VisualCpp", false};
inline constexpr IntKey kVisualCppVersion{kSetup, "VisualCppVersion", 0};
inline constexpr TextKey kLinkVisualCpp{kSetup, "LinkVisualCpp", ""};

// Folders and uninstaller.
inline constexpr TextKey kInstallDir{kSetup, "InstallDir", "", true};
// InstallDir, MainExe and ProgramGroup are language-tagged; the uninstaller texts below, such as
// UninstallSettingsCommand and UninstallURL, are not.
inline constexpr TextKey kMainExe{kSetup, "MainExe", "", true};
inline constexpr TextKey kProgramGroup{kSetup, "ProgramGroup", "", true};
inline constexpr FlagKey kUninstall{kSetup, "Uninstall", false};
inline constexpr FlagKey kShowAddRemove{kSetup, "ShowAddRemove", false};
inline constexpr FlagKey kSilentUninstall{kSetup, "SilentUninstall", false};
inline constexpr FlagKey kUninstallForce{kSetup, "UninstallForce", false};
inline constexpr FlagKey kUninstallRestart{kSetup, "UninstallRestart", false};
inline constexpr FlagKey kUninstallSettings{kSetup, "UninstallSettings", false};
inline constexpr TextKey kUninstallSettingsCommand{kSetup, "UninstallSettingsCommand", ""};
inline constexpr FlagKey kVisitUninstallPage{kSetup, "VisitUninstallPage", false};
inline constexpr TextKey kUninstallUrl{kSetup, "UninstallURL", ""};
inline constexpr FlagKey kCloseMainExe{kSetup, "CloseMainExe", false};
// A third flag, file and text group with the same shape as CloseApp and CloseApp2, under its own
// "Uninstall" names.
inline constexpr FlagKey kUninstallCloseApp{kSetup, "UninstallCloseApp", false};
inline constexpr TextKey kUninstallCloseAppFile{kSetup, "UninstallCloseAppFile", ""};
inline constexpr TextKey kUninstallCloseAppText{kSetup, "UninstallCloseAppText", ""};

// Update checker.
inline constexpr FlagKey kUpdater{kSetup, "Updater", false};
// The URL is plain text; no key of the update checker group is language-tagged.
inline constexpr TextKey kUpdateUrl{kSetup, "UpdateURL", ""};
inline constexpr FlagKey kCheckUpdateBefore{kSetup, "CheckUpdateBefore", false};
inline constexpr FlagKey kCheckUpdaterTitle{kSetup, "CheckUpdaterTitle", false};
inline constexpr FlagKey kCheckUseDownloader{kSetup, "CheckUseDownloader", false};
inline constexpr FlagKey kUpdaterNewDialog{kSetup, "UpdaterNewDialog", false};
inline constexpr FlagKey kAllowChangeUpdate{kSetup, "AllowChangeUpdate", false};
inline constexpr FlagKey kAutoCheckUpdate{kSetup, "AutoCheckUpdate", false};
// The only negative integer default in the file, so a missing key stays distinct from an explicit
// 0.
inline constexpr IntKey kUpdateFrequency{kSetup, "UpdateFrequency", -1};
inline constexpr FlagKey kAutoSilentUpdate{kSetup, "AutoSilentUpdate", false};
inline constexpr FlagKey kCheckUpdateOnLaunch{kSetup, "CheckUpdateOnLaunch", false};
inline constexpr FlagKey kCheckSmartNotification{kSetup, "CheckSmartNotification", false};
inline constexpr IntKey kUpdateSmartMethod{kSetup, "UpdateSmartMethod", 0};
inline constexpr TextKey kCheckUpdaterParam{kSetup, "CheckUpdaterParam", ""};
inline constexpr TextKey kUpdaterParameters{kSetup, "UpdaterParameters", ""};

// Run options.
inline constexpr FlagKey kLaunchOnStartup{kSetup, "LaunchOnStatup", false};  // spelled so in the file
inline constexpr IntKey kSelectFolderMode{kSetup, "SelectFolderMode", 0};
// Language-tagged like InstallDir, unlike the other run option texts in this group.
inline constexpr TextKey kAltInstallDir{kSetup, "AltInstallDir", "", true};
// Its default wraps the <InstallDir> placeholder in quotes, so a folder path with spaces stays one
// argument.
inline constexpr TextKey kDataExtractParam{kSetup, "DataExtractParam", "-o\"<InstallDir>\" -aoa"};
// The default has the same text as package::kUninstallerEntry, but the two are separate constants:
// changing one does not change the other.
inline constexpr TextKey kUninstallFileName{kSetup, "UninstallFileName", "Uninstall.exe"};
inline constexpr IntKey kLangIdMethod{kSetup, "LangIDMethod", 0};
// Defaults to true, unlike its neighbour AllowInstallIfPrereqFailed, so a file without the key
// reads as on.
inline constexpr FlagKey kAllowInstallIfNoSpace{kSetup, "AllowInstallIfNoSpace", true};
inline constexpr FlagKey kAllowInstallIfPrereqFailed{kSetup, "AllowInstallIfPrereqFailed", false};
inline constexpr TextKey kSetupParameters{kSetup, "SetupParameters", ""};
inline constexpr FlagKey kSilentInstall{kSetup, "SilentInstall", false};
inline constexpr FlagKey kShowPublisher{kSetup, "ShowPublisher", false};
inline constexpr FlagKey kHideFileNames{kSetup, "HideFileNames", false};
inline constexpr FlagKey kBeep{kSetup, "Beep", false};

// Wizard pages, language and user information.
inline constexpr FlagKey kDialogWelcome{kSetup, "DialogWelcome", false};
inline constexpr FlagKey kDialogLicense{kSetup, "DialogLicense", false};
inline constexpr FlagKey kDialogReadme{kSetup, "DialogReadme", false};
inline constexpr FlagKey kDialogUserInfo{kSetup, "DialogUserInfo", false};
inline constexpr FlagKey kDialogDestinationFolder{kSetup, "DialogDestinationFolder", false};
inline constexpr FlagKey kDialogAdditionalTasks{kSetup, "DialogAdditionalTasks", false};
inline constexpr FlagKey kDialogReady{kSetup, "DialogReady", false};
inline constexpr FlagKey kDialogFinish{kSetup, "DialogFinish", false};
// A non-empty default, so a file without the key still names a language; LanguageEntryName turns
// it into "Englishvi.lng".
inline constexpr TextKey kDefaultLanguage{kSetup, "DefaultLanguage", "English"};
inline constexpr FlagKey kAutoDetectLanguage{kSetup, "AutoDetectLanguage", false};
inline constexpr FlagKey kAcceptAgreement{kSetup, "AcceptAgreement", false};
// The user name, the company and the custom field each have a show flag here and a matching *Req
// flag just below.
inline constexpr FlagKey kInfoUserName{kSetup, "InfoUserName", false};
inline constexpr FlagKey kInfoCompany{kSetup, "InfoCompany", false};
inline constexpr FlagKey kInfoCustom{kSetup, "InfoCustom", false};
inline constexpr FlagKey kInfoUserNameReq{kSetup, "InfoUserNameReq", false};
inline constexpr FlagKey kInfoCompanyReq{kSetup, "InfoCompanyReq", false};
inline constexpr FlagKey kInfoCustomReq{kSetup, "InfoCustomReq", false};
// The captions of the custom field, the custom box and the combo box are language-tagged; the
// combo box's item list is not.
inline constexpr TextKey kInfoCustomName{kSetup, "InfoCustomName", "", true};
inline constexpr IntKey kInfoCustomType{kSetup, "InfoCustomType", 0};
inline constexpr FlagKey kInfoCustomMustExists{kSetup, "InfoCustomMustExists", false};
inline constexpr FlagKey kInfoCustomBox{kSetup, "InfoCustomBox", false};
inline constexpr FlagKey kInfoCustomBoxReq{kSetup, "InfoCustomBoxReq", false};
inline constexpr TextKey kInfoCustomBoxName{kSetup, "InfoCustomBoxName", "", true};
inline constexpr FlagKey kCustomComboBox{kSetup, "CustomComboBox", false};
inline constexpr TextKey kCustomComboBoxName{kSetup, "CustomComboBoxName", "", true};
inline constexpr TextKey kCustomComboBoxItems{kSetup, "CustomComboBoxItems", ""};
// A text whose default is "-1" rather than empty, unlike the other combo box texts.
inline constexpr TextKey kCustomComboDefItem{kSetup, "CustomComboDefItem", "-1"};
inline constexpr FlagKey kComboBoxDisableOnUpgrade{kSetup, "ComboBoxDisableOnUpgrade", false};

// Components.
inline constexpr FlagKey kCustomComponents{kSetup, "CustomComponents", false};
// The components page caption and description are both language-tagged.
inline constexpr TextKey kCustomComponentsText{kSetup, "CustomComponentsText", "", true};
inline constexpr TextKey kCustomComponentsDesc{kSetup, "CustomComponentsDesc", "", true};
inline constexpr FlagKey kCustomComponentsStd{kSetup, "CustomComponentsStd", false};
inline constexpr FlagKey kCompoMustSelect{kSetup, "CompoMustSelect", false};
inline constexpr FlagKey kCalcCompoSize{kSetup, "CalcCompoSize", false};
inline constexpr IntKey kCalcReqSizeMethod{kSetup, "CalcReqSizeMethod", 0};

// Finish page.
inline constexpr FlagKey kLaunchFile{kSetup, "LaunchFile", false};
// LaunchFileName is plain text, while the custom action's name and command below are both
// language-tagged.
inline constexpr TextKey kLaunchFileName{kSetup, "LaunchFileName", ""};
inline constexpr FlagKey kLaunchFileChecked{kSetup, "LaunchFileChecked", false};
inline constexpr FlagKey kLaunchFileAdmin{kSetup, "LaunchFileAdmin", false};
inline constexpr FlagKey kCustomAction{kSetup, "CustomAction", false};
inline constexpr TextKey kCustomActionName{kSetup, "CustomActionName", "", true};
inline constexpr TextKey kCustomActionCommand{kSetup, "CustomActionCommand", "", true};
inline constexpr FlagKey kCustomActionChecked{kSetup, "CustomActionChecked", false};
inline constexpr FlagKey kCustomActionAdmin{kSetup, "CustomActionAdmin", false};
inline constexpr FlagKey kRestartComputer{kSetup, "RestartComputer", false};
inline constexpr FlagKey kFinishCurrentDir{kSetup, "FinishCurrentDir", false};

// Protection, icon, counts and sizes.
inline constexpr FlagKey kDataSens{kSetup, "DataSens", false};
inline constexpr TextKey kIcon{kSetup, "Icon", ""};
// File counts are IntKey and byte sizes SizeKey, except EngineSize, which is read as a signed
// IntKey.
inline constexpr IntKey kTotalFiles{kSetup, "TotalFiles", 0};
inline constexpr SizeKey kTotalSize{kSetup, "TotalSize", 0};
inline constexpr IntKey kSourceFiles{kSetup, "SourceFiles", 0};
inline constexpr IntKey kAddonFiles{kSetup, "AddonFiles", 0};
inline constexpr SizeKey kSourceSize{kSetup, "SourceSize", 0};
inline constexpr SizeKey kAddonSize{kSetup, "AddonSize", 0};
inline constexpr IntKey kEngineSize{kSetup, "EngineSize", 0};
inline constexpr SizeKey kVIDataFileSize{kSetup, "VIDataFileSize", 0};

// [GUI].
inline constexpr TextKey kFontName{kGui, "FontName", "Verdana"};
inline constexpr TextKey kFontFile{kGui, "FontFile", ""};
inline constexpr IntKey kLogoMode{kGui, "LogoMode", 0};
inline constexpr FlagKey kLogoAlignClient{kGui, "LogoAlignClient", false};
inline constexpr FlagKey kLogoAutoSize{kGui, "LogoAutoSize", false};
inline constexpr FlagKey kLogoStretch{kGui, "LogoStretch", false};
inline constexpr FlagKey kLogoProportional{kGui, "LogoProportional", false};
inline constexpr FlagKey kLogoTransparent{kGui, "LogoTransparent", false};

// List sections: the record's field count, whether keys are read by number 0..count-1 (otherwise
// in file order), and the fields scrambled when "DataSens" is on.
struct ListSection {
    std::string_view name;
    // The number of fields in one record of the section, e.g. 9 for Shortcuts and 3 for Others.
    size_t fields;
    // True only for Variables and Components here; every other section is read in the order its
    // keys appear.
    bool byNumber;
    // Field indices, with -1 marking an unused slot; the default {-1, -1} means no field is
    // scrambled, and at most two fields can be named.
    std::array<int, 2> scrambled{-1, -1};
};
inline constexpr ListSection kShortcuts{"Shortcuts", 9, false};
inline constexpr ListSection kRegistry{"Registry", 7, false};
inline constexpr ListSection kIni{"INI", 7, false};
inline constexpr ListSection kVariables{"Variables", 6, true};
// Fields 0 and 1 of the seven, the file and the parameters that Scramble.h lists for [Commands].
inline constexpr ListSection kCommands{"Commands", 7, false, {0, 1}};
inline constexpr ListSection kExtensions{"Extensions", 5, false};
inline constexpr ListSection kEnvironments{"Environments", 5, false};
inline constexpr ListSection kOthers{"Others", 3, false};
// Components are read field by field and tolerate a missing last field.
inline constexpr ListSection kComponents{"Components", 6, true};
// Fields 1 and 5 of the six, the second and the last; Scramble.h names them the command and the
// conditions.
inline constexpr ListSection kPrerequisites{"Prerequisites", 6, false, {1, 5}};

// Plain section names with no record layout: Files and License have no ListSection entry here.
inline constexpr std::string_view kFilesSection = "Files";
inline constexpr std::string_view kLicenseSection = "License";
// The configuration file's name, which SetupArchive.h points to for the setup archive's
// configuration.
inline constexpr std::string_view kSetupIniName = "visetup.ini";

}  // namespace setupkeys
