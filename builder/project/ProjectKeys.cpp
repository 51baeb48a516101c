/*
 * Builds the tables declared in ProjectKeys.h, each as a function-local static vector that is made
 * on first call and returned by reference, so save and load walk the same entries in the same
 * order. Small helpers in unnamed namespaces fill a Key's fields by position and turn a bool
 * default into its text form. Small predicate functions are stored as a key's `written` condition,
 * which a save checks against the model. Rule entries carry no member, only a Special marker, so
 * the table walk holds a place in the order for their own handling.
 */
#include "builder/project/ProjectKeys.h"

namespace project::keys {

namespace {

using P = Project;

// Key is filled in field order (name, member, def, choices, written), so choices 0 marks a key
// that is not a choice and special stays None; with written left nullptr the key has no save
// condition.
Key<P> Text(std::string_view name, std::string P::*member, const char* def = "", bool (*written)(const P&) = nullptr) {
    return {name, member, def, 0, written};
}
// Every load default is text, so a bool becomes "1" or "0"; for example Flag("DialogWelcome", ...,
// true) gets def "1".
Key<P> Flag(std::string_view name, bool P::*member, bool def = false, bool (*written)(const P&) = nullptr) {
    return {name, member, def ? "1" : "0", 0, written};
}
// def is an index into kDigits, so it must lie from 0 to 5; every call here passes 0 or 1, and
// InstallLevel, with 4 entries and def 1, loads "1" when its stored value falls outside.
Key<P> Choice(std::string_view name, int P::*member, int def, int choices) {
    // Key::def is a raw const char*, and string literals have static storage, so the pointers stay
    // valid for the life of the static tables.
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5"};
    return {name, member, kDigits[def], choices};
}
// The member is std::monostate, so the table walk has no field to read or write here and the
// Special value alone selects the handling; def, choices and written are empty. OperatingSystems
// and FixedPrerequisites are given an empty name, and the fixed prerequisites take their key names
// from kFixedPrerequisiteKeys.
Key<P> Rule(std::string_view name, Special special) { return {name, std::monostate{}, "", 0, nullptr, special}; }

// Write conditions: CheckVersions and CheckNoUpdate are written only while upgradeMode is set, and
// CheckMinVer and CheckMaxVer only while checkVersions is set.
bool InUpdateMode(const P& p) { return p.upgradeMode; }
bool VersionBoundsOn(const P& p) { return p.checkVersions; }
bool SecondCloseAppOn(const P& p) { return p.closeApp2; }
// DataFileName is written only when it is not empty; a missing key loads def "", the same value.
bool HasDataFileName(const P& p) { return !p.dataFileName.empty(); }

}  // namespace

// Entry order is the file's key order, Rule entries included, so moving an entry moves where a
// save writes that key relative to the specially handled ones. Defaults such as "<AppName>" are
// stored here as plain text, unexpanded.
const std::vector<Key<Project>>& SetupKeys() {
    static const std::vector<Key<Project>> kKeys = {
        // General page.
        Rule("VIVersion", Special::VIVersion),
        Rule("GUID", Special::Guid),
        Text("AppName", &P::appName),
        Text("AppVersion", &P::appVersion),
        Text("AppDescription", &P::appDescription),
        Text("CompanyName", &P::companyName),
        Text("WebSite", &P::webSite),
        Text("SupportLink", &P::supportLink),
        Choice("InstallLevel", &P::installLevel, 1, 4),
        Rule("UpgradeMode", Special::UpgradeMode),
        Rule("IfInstalled", Special::IfInstalled),
        Flag("RunAsAdmin", &P::runAsAdmin),
        Flag("CheckVersions", &P::checkVersions, false, InUpdateMode),
        Text("CheckMinVer", &P::checkMinVer, "1.0", VersionBoundsOn),
        Text("CheckMaxVer", &P::checkMaxVer, "", VersionBoundsOn),
        Flag("CheckNoUpdate", &P::checkNoUpdate, false, InUpdateMode),
        Rule("", Special::OperatingSystems),
        Choice("SystemType", &P::systemType, 0, 3),
        Flag("Internet", &P::internet),
        Flag("CloseApp", &P::closeApp),
        Text("CloseAppFile", &P::closeAppFile),
        Text("CloseAppText", &P::closeAppText),
        Flag("CloseApp2", &P::closeApp2, false, SecondCloseAppOn),
        Text("CloseAppFile2", &P::closeAppFile2, "", SecondCloseAppOn),
        Text("CloseAppText2", &P::closeAppText2, "", SecondCloseAppOn),
        Rule("", Special::FixedPrerequisites),
        Choice("PackageType", &P::packageType, 0, 3),
        Text("DataFileName", &P::dataFileName, "", HasDataFileName),
        Text("SetupFolder", &P::setupFolder),
        Text("SetupFileName", &P::setupFileName),
        Rule("IconFile", Special::IconFile),
        // Installation page.
        Text("SourceDir", &P::sourceDir),
        Rule("InstallDir", Special::InstallDir),
        Rule("MainExe", Special::MainExe),
        Text("ProgramGroup", &P::programGroup, "<AppName>"),
        Flag("Uninstall", &P::uninstall),
        Flag("ShowAddRemove", &P::showAddRemove),
        Flag("SilentUninstall", &P::silentUninstall),
        Flag("UninstallForce", &P::uninstallForce),
        Flag("UninstallRestart", &P::uninstallRestart),
        Flag("UninstallSettings", &P::uninstallSettings),
        Text("UninstallSettingsCommand", &P::uninstallSettingsCommand),
        Flag("VisitUninstallPage", &P::visitUninstallPage),
        Text("UninstallURL", &P::uninstallUrl),
        Flag("UninstallCloseMainExe", &P::uninstallCloseMainExe, true),
        Flag("UninstallCloseApp", &P::uninstallCloseApp),
        Text("UninstallCloseAppFile", &P::uninstallCloseAppFile, "File.exe"),
        Text("UninstallCloseAppText", &P::uninstallCloseAppText, "App"),
        Flag("Updater", &P::updater),
        Text("UpdateURL", &P::updateUrl),
        Flag("CheckUpdateBefore", &P::checkUpdateBefore),
        Flag("CheckUpdaterTitle", &P::checkUpdaterTitle),
        Flag("CheckUseDownloader", &P::checkUseDownloader),
        Flag("UpdaterNewDialog", &P::updaterNewDialog),
        Flag("AllowChangeUpdate", &P::allowChangeUpdate),
        Flag("AutoCheckUpdate", &P::autoCheckUpdate),
        Choice("UpdateFrequency", &P::updateFrequency, 0, 4),
        Flag("AutoSilentUpdate", &P::autoSilentUpdate),
        Flag("CheckUpdateOnLaunch", &P::checkUpdateOnLaunch),
        Flag("CheckSmartNotification", &P::checkSmartNotification),
        Choice("UpdateSmartMethod", &P::updateSmartMethod, 0, 4),
        Flag("CheckUpdatePassParam", &P::checkUpdatePassParam),
        Text("CheckUpdaterParam", &P::checkUpdaterParam),
        Text("UpdaterParameters", &P::updaterParameters),
        Rule("LaunchOnStatup", Special::LaunchOnStartup),
        Rule("SelectFolderMode", Special::SelectFolderMode),
        Text("AltInstallDir", &P::altInstallDir, "<AppData>\\<AppName>"),
        Text("DataExtractParam", &P::dataExtractParam, "-o\"<InstallDir>\" -aoa"),
        Text("UninstallFileName", &P::uninstallFileName, "Uninstall.exe"),
        Choice("LangIDMethod", &P::langIdMethod, 0, 3),
        Flag("AllowInstallIfNoSpace", &P::allowInstallIfNoSpace),
        Flag("AllowInstallIfPrereqFailed", &P::allowInstallIfPrereqFailed),
        Text("SetupParameters", &P::setupParameters),
        // Interface page.
        Choice("Theme", &P::theme, 1, 3),
        Text("WizardBitmap", &P::wizardBitmap, "<VIDir>\\Bitmaps\\Wizard\\01.bmp"),
        Text("HeaderBitmap", &P::headerBitmap, "<VIDir>\\Bitmaps\\Header\\01.bmp"),
        Text("LogoBitmap", &P::logoBitmap, "<VIDir>\\Bitmaps\\Logo\\01.bmp"),
        Flag("DialogWelcome", &P::dialogWelcome, true),
        Flag("DialogLicense", &P::dialogLicense),
        Flag("DialogReadme", &P::dialogReadme),
        Flag("DialogUserInfo", &P::dialogUserInfo),
        Flag("DialogDestinationFolder", &P::dialogDestinationFolder, true),
        Flag("DialogAdditionalTasks", &P::dialogAdditionalTasks, true),
        Flag("DialogReady", &P::dialogReady, true),
        Flag("DialogFinish", &P::dialogFinish, true),
        Flag("ShowPublisher", &P::showPublisher),
        Flag("HideFileNames", &P::hideFileNames),
        Flag("Beep", &P::beep),
        Rule("License", Special::License),
        Rule("Readme", Special::Readme),
        Flag("AcceptAgreement", &P::acceptAgreement),
        Rule("Languages", Special::Languages),
        Text("DefaultLanguage", &P::defaultLanguage),
        Flag("AutoDetectLanguage", &P::autoDetectLanguage),
        Flag("InfoUserName", &P::infoUserName),
        Flag("InfoUserNameReq", &P::infoUserNameReq),
        Flag("InfoCompany", &P::infoCompany),
        Flag("InfoCompanyReq", &P::infoCompanyReq),
        Flag("InfoCustom", &P::infoCustom),
        Flag("InfoCustomReq", &P::infoCustomReq),
        Text("InfoCustomName", &P::infoCustomName),
        Choice("InfoCustomType", &P::infoCustomType, 0, 4),
        Flag("InfoCustomMustExists", &P::infoCustomMustExists),
        Flag("InfoCustomBox", &P::infoCustomBox),
        Flag("InfoCustomBoxReq", &P::infoCustomBoxReq),
        Text("InfoCustomBoxName", &P::infoCustomBoxName),
        Flag("CustomComboBox", &P::customComboBox),
        Text("CustomComboBoxName", &P::customComboBoxName),
        Rule("CustomComboBoxItems", Special::ComboBoxItems),
        Text("CustomComboDefItem", &P::customComboDefItem),
        Flag("ComboBoxDisableOnUpgrade", &P::comboBoxDisableOnUpgrade),
        Flag("CustomComponents", &P::customComponents),
        Text("CustomComponentsText", &P::customComponentsText),
        Text("CustomComponentsDesc", &P::customComponentsDesc),
        Flag("CustomComponentsFull", &P::customComponentsFull),
        Flag("CalcCompoSize", &P::calcCompoSize),
        Choice("CalcReqSizeMethod", &P::calcReqSizeMethod, 0, 2),
        Flag("CompoMustSelect", &P::compoMustSelect),
        Flag("RestartComputer", &P::restartComputer),
        Flag("LaunchFile", &P::launchFile),
        Text("LaunchFileName", &P::launchFileName),
        Flag("LaunchFileChecked", &P::launchFileChecked),
        Flag("LaunchFileAdmin", &P::launchFileAdmin),
        Flag("CustomAction", &P::customAction),
        Text("CustomActionName", &P::customActionName),
        Text("CustomActionCommand", &P::customActionCommand),
        Flag("CustomActionChecked", &P::customActionChecked),
        Flag("CustomActionAdmin", &P::customActionAdmin),
        Flag("FinishCurrentDir", &P::finishCurrentDir),
    };
    return kKeys;
}

namespace {

using W = WizardTemplate;

// Same layout as Text, for WizardTemplate fields.
Key<W> GText(std::string_view name, std::string W::*member, const char* def = "", bool (*written)(const W&) = nullptr) {
    return {name, member, def, 0, written};
}
// GFlag and GInt take no write condition, so written stays nullptr; GInt's default is already
// text, such as "80".
Key<W> GFlag(std::string_view name, bool W::*member, bool def = false) { return {name, member, def ? "1" : "0"}; }
Key<W> GInt(std::string_view name, int W::*member, const char* def = "0") { return {name, member, def}; }

// FontFile is the only [GUI] key with a condition: it is written only when the field is not empty.
bool HasFontFile(const W& w) { return !w.fontFile.empty(); }

}  // namespace

// LogoMode loads "1" and FontName "Tahoma" when absent.
const std::vector<Key<WizardTemplate>>& GuiKeys() {
    static const std::vector<Key<W>> kKeys = {
        GInt("LogoMode", &W::logoMode, "1"),
        GFlag("LogoAlignClient", &W::logoAlignClient, true),
        GFlag("LogoAutoSize", &W::logoAutoSize),
        GFlag("LogoStretch", &W::logoStretch),
        GFlag("LogoProportional", &W::logoProportional),
        GFlag("LogoTransparent", &W::logoTransparent),
        GText("FontName", &W::fontName, "Tahoma"),
    };
    return kKeys;
}

// GInt gives most integers "0"; HeaderWidth and TextWidth default to "80", and the two style keys
// to "Regular".
const std::vector<Key<WizardTemplate>>& GuiGeometryKeys() {
    static const std::vector<Key<W>> kKeys = {
        GInt("FormWidth", &W::formWidth),
        GInt("FormHeight", &W::formHeight),
        GFlag("FormBorderless", &W::formBorderless),
        GText("FormColor", &W::formColor),
        GText("FontFile", &W::fontFile, "", HasFontFile),
        GInt("HeaderSize", &W::headerSize),
        GText("HeaderColor", &W::headerColor),
        GText("HeaderStyle", &W::headerStyle, "Regular"),
        GInt("HeaderOffset", &W::headerOffset),
        GInt("HeaderWidth", &W::headerWidth, "80"),
        GInt("TextSize", &W::textSize),
        GText("TextColor", &W::textColor),
        GText("TextStyle", &W::textStyle, "Regular"),
        GInt("TextOffset", &W::textOffset),
        GInt("TextWidth", &W::textWidth, "80"),
        GInt("ButtonWidth", &W::buttonWidth),
        GInt("ButtonFontSize", &W::buttonFontSize),
        GInt("ButtonOffset", &W::buttonOffset),
        GInt("LicenseFontSize", &W::licenseFontSize),
        GText("LicenseColor", &W::licenseColor),
        GText("LinkColor", &W::linkColor),
    };
    return kKeys;
}

// Braced entries leave choices, written and special at their member defaults, so each option has
// no save condition and no Special handling. Only OptionEncryptData, OptionRelativePath (both "0")
// and OptionSignCommand ("") carry a text default, so only these three are reset when their key is
// missing.
const std::vector<Key<ProjectOptions>>& OptionKeys() {
    using O = ProjectOptions;
    // nullptr: an absent key keeps the dialog's current state.
    static const std::vector<Key<O>> kKeys = {
        {"OptionUpdateFileVersion", &O::updateFileVersion, nullptr},
        {"OptionCompressEngine", &O::compressEngine, nullptr},
        {"OptionEncryptData", &O::encryptData, "0"},
        {"OptionAutoVersionUpdate", &O::autoVersionUpdate, nullptr},
        {"OptionAutoVersionUseFile", &O::autoVersionUseFile, nullptr},
        {"OptionAutoVersionSet", &O::autoVersionSet, nullptr},
        {"OptionExcludeHiddenFiles", &O::excludeHiddenFiles, nullptr},
        {"OptionExcludeEmptyFolders", &O::excludeEmptyFolders, nullptr},
        {"OptionExcludeExtensions", &O::excludeExtensions, nullptr},
        {"OptionNoTreeView", &O::noTreeView, nullptr},
        {"OptionRelativePath", &O::relativePath, "0"},
        {"OptionSignFile", &O::signFile, nullptr},
        {"OptionSignFileAll", &O::signFileAll, nullptr},
        {"OptionSignCommand", &O::signCommand, ""},
    };
    return kKeys;
}

}  // namespace project::keys
