/*
 * Turns a project into the setup configuration, an INI document. WriteSetupConfig runs a fixed
 * series of writers, and each passes project fields, some expanded with GetFullStr or trimmed,
 * through KeyWriter, which puts every key in the section the shared key table names. Keys that
 * depend on a switch are written only when that switch is on, so a disabled feature leaves no
 * dependent keys behind. List data goes out as numbered records, with the table's sensitive fields
 * scrambled when facts.encryptData is set. WriteFileCounts, WriteFilesKey and WritePackageOffsets
 * add keys to an existing document, so counts, sizes and offsets can be filled in once they are
 * known.
 */
#include "builder/package/SetupConfigWriter.h"

#include <array>
#include <string_view>

#include "builder/package/LanguageVariants.h"
#include "builder/project/Expand.h"
#include "builder/project/PrerequisiteRules.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/package/Scramble.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace build {
namespace {

// One row per fixed prerequisite kind: its flag key, the bare [Setup] key name for its version
// (written through Raw), and its link key.
struct FixedPrerequisiteKeys {
    const setupkeys::FlagKey& flag;
    std::string_view version;
    const setupkeys::TextKey& link;
};
// WriteRequirements indexes this table and p.fixedPrerequisites with the same loop index, so the
// row order must follow the numbering of project::FixedPrerequisiteKind.
const std::array<FixedPrerequisiteKeys, project::kFixedPrerequisiteCount> kFixedKeys = {{
    {setupkeys::kDotNet, setupkeys::kDotNetVersion.name, setupkeys::kLinkDotNet},
    {setupkeys::kAcrobat, setupkeys::kAcrobatVersion.name, setupkeys::kLinkAcrobat},
    {setupkeys::kJava, setupkeys::kJavaVersion.name, setupkeys::kLinkJava},
    {setupkeys::kSqlCompact, setupkeys::kSqlCompactVersion.name, setupkeys::kLinkSqlCompact},
    {setupkeys::kSqlExpress, setupkeys::kSqlExpressVersion.name, setupkeys::kLinkSqlExpress},
    {setupkeys::kVisualCpp, setupkeys::kVisualCppVersion.name, setupkeys::kLinkVisualCpp},
}};

// Writes keys of the shared key table; the table names each key's section.
class KeyWriter {
public:
    explicit KeyWriter(ini::IniDocument& doc) : doc_(doc) {}
    // Each overload takes its section and key name from the table entry, so a caller never names a
    // section directly.
    void Put(const setupkeys::TextKey& key, std::string_view value) { doc_.WriteString(key.section, key.name, value); }
    void Put(const setupkeys::FlagKey& key, bool value) { doc_.WriteFlag(key.section, key.name, value); }
    void Put(const setupkeys::IntKey& key, long long value) { doc_.WriteInteger(key.section, key.name, value); }
    // Sizes are written as decimal text, so the full unsigned 64-bit range survives, e.g.
    // 5000000000 becomes "5000000000", where the IntKey overload is limited to long long.
    void Put(const setupkeys::SizeKey& key, uint64_t value) {
        doc_.WriteString(key.section, key.name, std::to_string(value));
    }
    // [Setup] keys named by tables of their own (Windows versions, prerequisite versions).
    void Raw(std::string_view key, std::string_view value) { doc_.WriteString(setupkeys::kSetup, key, value); }

private:
    // Borrowed, not owned: the document must outlive the writer.
    ini::IniDocument& doc_;
};

// The configuration names Acrobat Reader and Java versions by their text, the others by position.
std::string FixedVersionValue(project::FixedPrerequisiteKind kind, int index) {
    // For any kind other than Acrobat Reader or Java, the index itself is written, e.g. 2 becomes
    // "2". For those two, the index picks an entry from the kind's version list, and an index out
    // of range, such as -1, falls back to the first entry.
    if (kind != project::kAcrobat && kind != project::kJava) return std::to_string(index);
    const std::vector<std::string>& versions = project::FixedPrerequisiteVersions(kind);
    return index >= 0 && index < static_cast<int>(versions.size()) ? versions[index] : versions.front();
}

// The name, version and description go through GetFullStr with the project and context. Company,
// web site and support link are written exactly as stored.
void WriteIdentity(KeyWriter& s, const project::Project& p, const project::BuilderContext& c,
                   const ConfigFacts& facts) {
    s.Put(setupkeys::kVIVer, kSetupFileFormat);
    s.Put(setupkeys::kBuildDate, facts.buildDate);
    s.Put(setupkeys::kGuid, p.guid);
    s.Put(setupkeys::kAppName, project::GetFullStr(p.appName, p, c));
    s.Put(setupkeys::kAppVersion, project::GetFullStr(p.appVersion, p, c));
    s.Put(setupkeys::kAppDescription, project::GetFullStr(p.appDescription, p, c));
    s.Put(setupkeys::kCompanyName, p.companyName);
    s.Put(setupkeys::kWebSite, p.webSite);
    s.Put(setupkeys::kSupportLink, p.supportLink);
}

// The data file name, a size of 0 and an optional SHA-256 appear only for data-beside and
// data-download packages. Upgrade mode then picks exactly one group: the version checks, or
// IfInstalled.
void WritePackageAndScope(KeyWriter& s, const project::Project& p, const ConfigFacts& facts) {
    s.Put(setupkeys::kPackageType, p.packageType);
    if (p.packageType == project::kDataBeside || p.packageType == project::kDataDownload) {
        s.Put(setupkeys::kDataFileName, p.dataFileName);
        s.Put(setupkeys::kDataFileSize, uint64_t{0});
        if (!facts.dataFileSha256.empty()) s.Put(setupkeys::kDataFileSha256, facts.dataFileSha256);
    }
    s.Put(setupkeys::kInstallLevel, p.installLevel);
    s.Put(setupkeys::kUpgradeMode, p.upgradeMode);
    s.Put(setupkeys::kRunAsAdmin, p.runAsAdmin);
    if (p.upgradeMode) {
        s.Put(setupkeys::kCheckVersions, p.checkVersions);
        s.Put(setupkeys::kCheckMinVer, p.checkMinVer);
        s.Put(setupkeys::kCheckMaxVer, p.checkMaxVer);
        s.Put(setupkeys::kCheckNoUpdate, p.checkNoUpdate);
    } else {
        s.Put(setupkeys::kIfInstalled, p.ifInstalled);
    }
}

void WriteRequirements(KeyWriter& s, const project::Project& p) {
    // Each ticked system is written under its table name with "1". Unticked systems are left out
    // rather than written as "0".
    for (size_t i = 0; i < project::kOperatingSystems.size(); ++i)
        if (p.operatingSystems[i]) s.Raw(project::kOperatingSystems[i], "1");
    // The builder offers no choice for Windows Server 2003; it goes with XP and Server 2008.
    auto allowed = [&](std::string_view name) {
        // A name missing from kOperatingSystems counts as not allowed.
        for (size_t i = 0; i < project::kOperatingSystems.size(); ++i)
            if (project::kOperatingSystems[i] == name) return p.operatingSystems[i];
        return false;
    };
    // For example, ticking only "Windows XP" writes both "Windows XP=1" and "Windows Server
    // 2003=1".
    if (allowed("Windows XP") || allowed("Windows Server 2008")) s.Raw("Windows Server 2003", "1");
    s.Put(setupkeys::kSystemType, p.systemType);
    s.Put(setupkeys::kInternet, p.internet);
    if (p.closeApp) {
        s.Put(setupkeys::kCloseApp, true);
        s.Put(setupkeys::kCloseAppFile, p.closeAppFile);
        s.Put(setupkeys::kCloseAppText, p.closeAppText);
    }
    if (p.closeApp2) {
        s.Put(setupkeys::kCloseApp2, true);
        s.Put(setupkeys::kCloseAppFile2, p.closeAppFile2);
        s.Put(setupkeys::kCloseAppText2, p.closeAppText2);
    }
    // A required kind writes its flag, its version value and its link. A kind that is not required
    // writes none of the three.
    for (int kind = 0; kind < project::kFixedPrerequisiteCount; ++kind) {
        const project::FixedPrerequisite& fixed = p.fixedPrerequisites[kind];
        if (!fixed.required) continue;
        s.Put(kFixedKeys[kind].flag, true);
        s.Raw(kFixedKeys[kind].version,
              FixedVersionValue(static_cast<project::FixedPrerequisiteKind>(kind), fixed.version));
        s.Put(kFixedKeys[kind].link, fixed.link);
    }
}

// Install folder and program group are trimmed before writing. With the uninstaller off, only
// Uninstall is written, and none of its options appear.
void WriteFoldersAndUninstaller(KeyWriter& s, const project::Project& p) {
    s.Put(setupkeys::kInstallDir, text::Trim(p.installDir));
    s.Put(setupkeys::kMainExe, p.mainExe);
    s.Put(setupkeys::kProgramGroup, text::Trim(p.programGroup));
    s.Put(setupkeys::kUninstall, p.uninstall);
    if (!p.uninstall) return;
    s.Put(setupkeys::kShowAddRemove, p.showAddRemove);
    s.Put(setupkeys::kSilentUninstall, p.silentUninstall);
    s.Put(setupkeys::kUninstallForce, p.uninstallForce);
    s.Put(setupkeys::kUninstallRestart, p.uninstallRestart);
    s.Put(setupkeys::kUninstallSettings, p.uninstallSettings);
    // The command and the URL each follow their own switch, so a disabled option never leaves a
    // stale value.
    if (p.uninstallSettings) s.Put(setupkeys::kUninstallSettingsCommand, p.uninstallSettingsCommand);
    s.Put(setupkeys::kVisitUninstallPage, p.visitUninstallPage);
    if (p.visitUninstallPage) s.Put(setupkeys::kUninstallUrl, p.uninstallUrl);
    s.Put(setupkeys::kCloseMainExe, p.uninstallCloseMainExe);
    if (p.uninstallCloseApp) {
        s.Put(setupkeys::kUninstallCloseApp, true);
        s.Put(setupkeys::kUninstallCloseAppFile, p.uninstallCloseAppFile);
        s.Put(setupkeys::kUninstallCloseAppText, p.uninstallCloseAppText);
    }
}

// With the updater off, only the Updater flag is written.
void WriteUpdater(KeyWriter& s, const project::Project& p) {
    s.Put(setupkeys::kUpdater, p.updater);
    if (!p.updater) return;
    s.Put(setupkeys::kUpdateUrl, p.updateUrl);
    s.Put(setupkeys::kCheckUpdateBefore, p.checkUpdateBefore);
    s.Put(setupkeys::kCheckUpdaterTitle, p.checkUpdaterTitle);
    s.Put(setupkeys::kCheckUseDownloader, p.checkUseDownloader);
    s.Put(setupkeys::kUpdaterNewDialog, p.updaterNewDialog);
    s.Put(setupkeys::kAllowChangeUpdate, p.allowChangeUpdate);
    s.Put(setupkeys::kAutoCheckUpdate, p.autoCheckUpdate);
    s.Put(setupkeys::kUpdateFrequency, p.updateFrequency);
    s.Put(setupkeys::kAutoSilentUpdate, p.autoSilentUpdate);
    // CheckUpdateOnLaunch is written only when true, so a false value means the key is absent.
    if (p.checkUpdateOnLaunch) s.Put(setupkeys::kCheckUpdateOnLaunch, true);
    s.Put(setupkeys::kCheckSmartNotification, p.checkSmartNotification);
    if (p.checkSmartNotification) s.Put(setupkeys::kUpdateSmartMethod, p.updateSmartMethod);
    // This key is always present; its value is empty unless passing the parameter is switched on.
    s.Put(setupkeys::kCheckUpdaterParam, p.checkUpdatePassParam ? p.checkUpdaterParam : std::string());
    if (!p.updaterParameters.empty()) s.Put(setupkeys::kUpdaterParameters, p.updaterParameters);
}

void WriteRunOptions(KeyWriter& s, const project::Project& p) {
    s.Put(setupkeys::kLaunchOnStartup, p.launchOnStartup);
    s.Put(setupkeys::kSelectFolderMode, p.selectFolderMode);
    s.Put(setupkeys::kAltInstallDir, p.altInstallDir);
    s.Put(setupkeys::kDataExtractParam, p.dataExtractParam);
    s.Put(setupkeys::kUninstallFileName, p.uninstallFileName);
    s.Put(setupkeys::kLangIdMethod, p.langIdMethod);
    s.Put(setupkeys::kAllowInstallIfNoSpace, p.allowInstallIfNoSpace);
    s.Put(setupkeys::kAllowInstallIfPrereqFailed, p.allowInstallIfPrereqFailed);
    if (!p.setupParameters.empty()) s.Put(setupkeys::kSetupParameters, p.setupParameters);
    // There is no separate field for silent install: it is true only for the silent theme.
    s.Put(setupkeys::kSilentInstall, p.theme == project::kThemeSilent);
    s.Put(setupkeys::kShowPublisher, p.showPublisher);
    s.Put(setupkeys::kHideFileNames, p.hideFileNames);
    s.Put(setupkeys::kBeep, p.beep);
}

void WriteWizard(KeyWriter& s, const project::Project& p) {
    s.Put(setupkeys::kDialogWelcome, p.dialogWelcome);
    s.Put(setupkeys::kDialogLicense, p.dialogLicense);
    s.Put(setupkeys::kDialogReadme, p.dialogReadme);
    s.Put(setupkeys::kDialogUserInfo, p.dialogUserInfo);
    s.Put(setupkeys::kDialogDestinationFolder, p.dialogDestinationFolder);
    s.Put(setupkeys::kDialogAdditionalTasks, p.dialogAdditionalTasks);
    s.Put(setupkeys::kDialogReady, p.dialogReady);
    s.Put(setupkeys::kDialogFinish, p.dialogFinish);
    s.Put(setupkeys::kDefaultLanguage, p.defaultLanguage);
    s.Put(setupkeys::kAutoDetectLanguage, p.autoDetectLanguage);
    s.Put(setupkeys::kAcceptAgreement, p.acceptAgreement);
    s.Put(setupkeys::kInfoUserName, p.infoUserName);
    s.Put(setupkeys::kInfoCompany, p.infoCompany);
    s.Put(setupkeys::kInfoCustom, p.infoCustom);
    s.Put(setupkeys::kInfoUserNameReq, p.infoUserNameReq);
    s.Put(setupkeys::kInfoCompanyReq, p.infoCompanyReq);
    s.Put(setupkeys::kInfoCustomReq, p.infoCustomReq);
    s.Put(setupkeys::kInfoCustomName, p.infoCustomName);
    s.Put(setupkeys::kInfoCustomType, p.infoCustomType);
    s.Put(setupkeys::kInfoCustomMustExists, p.infoCustomMustExists);
    s.Put(setupkeys::kInfoCustomBox, p.infoCustomBox);
    s.Put(setupkeys::kInfoCustomBoxReq, p.infoCustomBoxReq);
    s.Put(setupkeys::kInfoCustomBoxName, p.infoCustomBoxName);
    s.Put(setupkeys::kCustomComboBox, p.customComboBox);
    s.Put(setupkeys::kCustomComboBoxName, p.customComboBoxName);
    std::string items;
    // Every item, the last included, is followed by "##", e.g. {"A","B"} gives "A##B##". An empty
    // list gives an empty value.
    for (const std::string& item : p.customComboBoxItems) items += item + "##";
    s.Put(setupkeys::kCustomComboBoxItems, items);
    // An empty default item is written as "-1".
    s.Put(setupkeys::kCustomComboDefItem, p.customComboDefItem.empty() ? std::string("-1") : p.customComboDefItem);
    s.Put(setupkeys::kComboBoxDisableOnUpgrade, p.comboBoxDisableOnUpgrade);
    // The component page keys are written only when custom components are on; WriteSetupConfig
    // writes the Components records under the same condition.
    if (p.customComponents) {
        s.Put(setupkeys::kCustomComponents, true);
        s.Put(setupkeys::kCustomComponentsText, p.customComponentsText);
        s.Put(setupkeys::kCustomComponentsDesc, p.customComponentsDesc);
        s.Put(setupkeys::kCustomComponentsStd, p.customComponentsFull);
        s.Put(setupkeys::kCompoMustSelect, p.compoMustSelect);
        s.Put(setupkeys::kCalcCompoSize, p.calcCompoSize);
        s.Put(setupkeys::kCalcReqSizeMethod, p.calcReqSizeMethod);
    }
}

// Launch file and custom action write their details only when enabled, and RestartComputer is
// written only when true.
void WriteFinishAndProtection(KeyWriter& s, const project::Project& p, const ConfigFacts& facts) {
    if (p.launchFile) {
        s.Put(setupkeys::kLaunchFile, true);
        s.Put(setupkeys::kLaunchFileName, p.launchFileName);
        s.Put(setupkeys::kLaunchFileChecked, p.launchFileChecked);
        s.Put(setupkeys::kLaunchFileAdmin, p.launchFileAdmin);
    }
    if (p.customAction) {
        s.Put(setupkeys::kCustomAction, true);
        s.Put(setupkeys::kCustomActionName, p.customActionName);
        s.Put(setupkeys::kCustomActionCommand, p.customActionCommand);
        s.Put(setupkeys::kCustomActionChecked, p.customActionChecked);
        s.Put(setupkeys::kCustomActionAdmin, p.customActionAdmin);
    }
    if (p.restartComputer) s.Put(setupkeys::kRestartComputer, true);
    s.Put(setupkeys::kFinishCurrentDir, p.finishCurrentDir);
    // DataSens is set from the same facts.encryptData that makes WriteRecords scramble, so the
    // flag and the scrambling stay in step.
    if (facts.encryptData) s.Put(setupkeys::kDataSens, true);
    // The icon key is present only when the package carries the product icon. It points to the
    // icon's file name under <InstallDir>.
    if (facts.productIconIncluded) s.Put(setupkeys::kIcon, "<InstallDir>\\" + project::FileNameOf(p.iconFile));
}

void WriteGui(KeyWriter& s, const project::Project& p, const ConfigFacts& facts) {
    const project::WizardTemplate& t = p.wizardTemplate;
    s.Put(setupkeys::kFontName, t.fontName);
    // The font file is named only when one was supplied, the font is not Verdana and the theme is
    // classic.
    if (!facts.fontFileName.empty() && t.fontName != "Verdana" && p.theme == project::kThemeClassic)
        s.Put(setupkeys::kFontFile, facts.fontFileName);
    s.Put(setupkeys::kLogoMode, t.logoMode);
    // The four logo layout keys apply only to logo mode 2. LogoTransparent is written in every
    // mode.
    if (t.logoMode == 2) {
        s.Put(setupkeys::kLogoAlignClient, t.logoAlignClient);
        s.Put(setupkeys::kLogoAutoSize, t.logoAutoSize);
        s.Put(setupkeys::kLogoStretch, t.logoStretch);
        s.Put(setupkeys::kLogoProportional, t.logoProportional);
    }
    s.Put(setupkeys::kLogoTransparent, t.logoTransparent);
}

// One record per key "0", "1", ...; the sensitive fields scrambled when "DataSens" is on.
void WriteRecords(ini::IniDocument& doc, const setupkeys::ListSection& section,
                  const std::vector<project::Record>& records, bool scramble,
                  project::Record (*transform)(const project::Record&) = nullptr) {
    // Records are keyed by position as "0", "1" and so on. The transform runs on a copy first, so
    // scrambled field indexes refer to the transformed record. Indexes beyond the record's size
    // are skipped.
    for (size_t i = 0; i < records.size(); ++i) {
        project::Record record = transform ? transform(records[i]) : records[i];
        for (int field : section.scrambled)
            if (scramble && field >= 0 && static_cast<size_t>(field) < record.size())
                record[field] = package::Scramble(record[field]);
        // JoinRecord packs all fields of the record into a single value.
        doc.WriteString(section.name, std::to_string(i), text::JoinRecord(record));
    }
}

}  // namespace

// Merges the first two fields into a link path, e.g. {"<Desktop>","MyApp",target,...} gives
// "<Desktop>\MyApp.lnk", then copies at most eight more fields. The result has at most nine
// fields, and any fields past r[9] are dropped. A record with fewer than two fields comes back
// unchanged.
project::Record ShortcutConfigRecord(const project::Record& r) {
    if (r.size() < 2) return r;
    project::Record out;
    out.push_back(r[0] + "\\" + r[1] + ".lnk");
    // Target, description, parameters, working folder, icon file, icon index, show, run as admin.
    for (size_t i = 2; i < r.size() && out.size() < 9; ++i) out.push_back(r[i]);
    return out;
}

// The [Setup] writers run in a fixed sequence on a fresh document; WriteGui runs after the finish
// keys.
ini::IniDocument WriteSetupConfig(const project::Project& p, const project::BuilderContext& c,
                                  const ConfigFacts& facts) {
    ini::IniDocument doc;
    KeyWriter setup(doc);
    WriteIdentity(setup, p, c, facts);
    WritePackageAndScope(setup, p, facts);
    WriteRequirements(setup, p);
    WriteFoldersAndUninstaller(setup, p);
    WriteUpdater(setup, p);
    WriteRunOptions(setup, p);
    WriteWizard(setup, p);
    WriteFinishAndProtection(setup, p, facts);

    WriteGui(setup, p, facts);

    // License files are planned only when the license page is on. Each language's file path is
    // resolved against the project and checked for existence, and PlanDocumentFiles turns the
    // results into key/value pairs under the "L" prefix.
    if (p.dialogLicense) {
        auto resolve = [&](const std::string& t) { return project::ResolveProjectPath(t, p, c); };
        auto exists = [](const std::string& path) { return fs::FileExists(path); };
        for (const DocumentFile& file : PlanDocumentFiles(p.license, "L", p.languages, resolve, exists))
            doc.WriteString(setupkeys::kLicenseSection, file.key, file.configValue);
    }

    // One switch scrambles every record section below. Shortcuts alone are reshaped by
    // ShortcutConfigRecord before scrambling.
    const bool scramble = facts.encryptData;
    WriteRecords(doc, setupkeys::kPrerequisites, p.prerequisites, scramble);
    WriteRecords(doc, setupkeys::kShortcuts, p.shortcuts, scramble, ShortcutConfigRecord);
    WriteRecords(doc, setupkeys::kRegistry, p.registry, scramble);
    WriteRecords(doc, setupkeys::kIni, p.iniValues, scramble);
    WriteRecords(doc, setupkeys::kVariables, p.variables, scramble);
    WriteRecords(doc, setupkeys::kCommands, p.commands, scramble);
    WriteRecords(doc, setupkeys::kExtensions, p.extensions, scramble);
    WriteRecords(doc, setupkeys::kEnvironments, p.environments, scramble);
    WriteRecords(doc, setupkeys::kOthers, p.others, scramble);
    // Component records exist only with custom components, matching the component keys written in
    // WriteWizard.
    if (p.customComponents) WriteRecords(doc, setupkeys::kComponents, p.components, scramble);
    return doc;
}

// TotalFiles and TotalSize are always written. The split into source and add-on counts and sizes
// appears only when custom components are on.
void WriteFileCounts(ini::IniDocument& config, const project::Project& project, const FilesPlan& plan,
                     const FileSizes& sizes) {
    KeyWriter s(config);
    s.Put(setupkeys::kTotalFiles, plan.totalFiles);
    s.Put(setupkeys::kTotalSize, sizes.total);
    if (!project.customComponents) return;
    s.Put(setupkeys::kSourceFiles, plan.sourceFiles);
    s.Put(setupkeys::kAddonFiles, plan.addonFiles);
    s.Put(setupkeys::kSourceSize, sizes.source);
    // Each subtraction is clamped at zero. For example, total 100, source 70 and companions 10
    // give addon 30 and AddonSize 20, while a source of 120 gives addon 0 instead of wrapping
    // around.
    uint64_t addon = sizes.total - std::min(sizes.total, sizes.source);
    s.Put(setupkeys::kAddonSize, addon - std::min(addon, sizes.companions));
}

// One [Files] entry per planned file; both its key and its value come already prepared in the
// plan.
void WriteFilesKey(ini::IniDocument& config, const PlannedFile& file) {
    config.WriteString(setupkeys::kFilesSection, file.key, file.value);
}

// The engine size goes through the IntKey overload as long long, while the data archive size goes
// through the SizeKey overload as decimal text.
void WritePackageOffsets(ini::IniDocument& config, uint64_t engineSize, uint64_t dataArchiveSize) {
    KeyWriter s(config);
    s.Put(setupkeys::kEngineSize, static_cast<long long>(engineSize));
    s.Put(setupkeys::kVIDataFileSize, dataArchiveSize);
}

}  // namespace build
