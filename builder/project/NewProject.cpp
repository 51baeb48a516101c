// A fresh, never-saved project.
#include "builder/project/Expand.h"
#include "builder/project/InstallationFiles.h"
#include "builder/project/InterfaceRules.h"
#include "builder/project/InterfaceSwitches.h"
#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectPaths.h"
#include "builder/project/ToolSwitches.h"

namespace project {

namespace {

// The web address a new project starts with; the author replaces it.
constexpr const char* kPlaceholderSite = "https://www.example.com";

}  // namespace

// Overwrites every page of p with a new project's values and leaves p unmodified. Fields not named
// here, such as options, ownOptions, the dialog switches and each fixed prerequisite's version and
// link, keep what p already held.
void NewProject(Project& p, const BuilderContext& context) {
    // Setting path to kNewProductPath makes IsSaved() false, so captions and the save question
    // show kNewProductPath as the name until a save gives the project a real path.
    p.path = std::string(kNewProductPath);
    p.formatVersion = std::string(kFormatVersion);

    // General page.
    p.appName = "New Product";
    p.appVersion = "1.0";
    p.appDescription.clear();
    p.companyName = "Company";
    p.webSite = kPlaceholderSite;
    p.supportLink = std::string(kPlaceholderSite) + "/support";
    p.installLevel = kAllUsers;
    // Each new project takes a new GUID string from NewGuidString instead of keeping the one p
    // held.
    p.guid = NewGuidString();
    p.upgradeMode = false;
    p.runAsAdmin = false;
    p.ifInstalled = kUninstall;
    p.checkVersions = false;
    p.checkMinVer = "1.0";
    p.checkMaxVer = "2.0";
    p.checkNoUpdate = false;
    // Checks all fourteen systems in kOperatingSystems.
    p.operatingSystems.fill(true);
    p.systemType = 0;
    p.internet = false;
    p.closeApp = false;
    p.closeAppFile = "File.exe";
    p.closeAppText = "App Name";
    p.closeApp2 = false;
    p.closeAppFile2.clear();
    p.closeAppText2.clear();
    // Only the required flag is reset, so a fixed prerequisite's chosen version and link carry
    // over from whatever p held.
    for (FixedPrerequisite& prerequisite : p.fixedPrerequisites) prerequisite.required = false;
    p.prerequisites.clear();
    p.packageType = kDataInside;
    p.dataFileName.clear();
    // Reads p.options, which this function does not reset. With relative paths on, the folder is
    // left empty, which stands for the project folder. Otherwise it is a folder under the
    // documents folder whose last part keeps the unexpanded "<AppName>".
    p.setupFolder =
        p.options.relativePath ? std::string() : ToStoredPath(context.documentsDir) + "\\Velmar Installer\\<AppName>";
    p.setupFileName = "Setup";
    p.iconFile = "Default";

    // Installation page.
    p.sourceDir.clear();
    p.sourceFiles.clear();
    // The scan results are not stored, so they are emptied here to keep nothing from the previous
    // project.
    p.sourceSize = 0;
    p.fileOptions.clear();
    p.installDir = "<ProgramFiles>\\<AppName>";
    p.addedFiles.clear();
    p.mainExe.clear();
    p.programGroup = "<AppName>";
    SetUninstaller(p, false);
    p.uninstallSettings = false;
    p.uninstallSettingsCommand.clear();
    p.uninstallUrl = std::string(kPlaceholderSite) + "/uninstall.html";
    p.uninstallCloseMainExe = true;
    p.uninstallCloseApp = false;
    p.uninstallCloseAppFile = "File.exe";
    p.uninstallCloseAppText = "App";
    SetUpdater(p, false);
    p.updateUrl = std::string(kPlaceholderSite) + "/update.txt";
    p.checkUpdateBefore = false;
    p.autoCheckUpdate = false;
    // 2 selects a weekly check in the frequency list (0 start-up, 1 day, 2 week, 3 month).
    p.updateFrequency = 2;
    p.autoSilentUpdate = false;
    p.checkUpdateOnLaunch = false;
    p.checkUpdatePassParam = false;
    p.checkUpdaterParam = "?id=<AppVersion>";
    p.checkSmartNotification = false;
    p.updateSmartMethod = 0;
    p.allowChangeUpdate = false;
    p.updaterNewDialog = false;
    p.updaterParameters.clear();
    p.launchOnStartup = false;
    p.selectFolderMode = 0;
    p.altInstallDir = "<AppData>\\<AppName>";
    p.dataExtractParam = "-o\"<InstallDir>\" -aoa";
    p.uninstallFileName = "Uninstall.exe";
    p.langIdMethod = 0;
    p.allowInstallIfNoSpace = false;
    p.allowInstallIfPrereqFailed = false;
    p.setupParameters.clear();
    p.shortcuts.clear();

    // Interface page.
    p.wizardBitmap = "<VIDir>\\Bitmaps\\Wizard\\01.bmp";
    p.headerBitmap = "<VIDir>\\Bitmaps\\Header\\01.bmp";
    p.logoBitmap = "<VIDir>\\Bitmaps\\Logo\\01.bmp";
    // A new project uses the modern theme rather than Project's default of kThemeClassic;
    // ApplyTheme below is called with this value set.
    p.theme = kThemeModern;
    p.wizardTemplate.fontName = "Verdana";
    p.license.clear();
    p.readme.clear();
    p.autoDetectLanguage = false;
    // Languages are replaced only when the builder has setup languages. Otherwise languages and
    // defaultLanguage keep their earlier values. When the refreshed list is empty, the default
    // becomes empty rather than reading front() of an empty vector.
    if (!context.setupLanguages.empty()) {
        p.languages = RefreshedLanguages(context.setupLanguages, context.texts.Language());
        p.defaultLanguage = p.languages.empty() ? std::string() : p.languages.front();
    }
    p.infoCustomName.clear();
    p.infoCustomType = 0;
    p.infoCustomBox = false;
    p.infoCustomBoxName.clear();
    p.customComboBox = false;
    p.customComboBoxName.clear();
    p.customComboBoxItems.clear();
    p.customComboDefItem.clear();
    p.comboBoxDisableOnUpgrade = false;
    p.customComponents = false;
    p.customComponentsText.clear();
    p.customComponentsDesc.clear();
    p.customComponentsFull = false;
    p.calcCompoSize = false;
    p.compoMustSelect = false;
    p.calcReqSizeMethod = 0;
    p.components.clear();
    p.restartComputer = false;
    p.launchFile = false;
    p.customAction = false;
    p.launchFileName.clear();
    p.customActionName = "Visit Web Site";
    p.customActionCommand = "<WebSite>";
    p.launchFileAdmin = false;
    p.customActionAdmin = false;
    p.finishCurrentDir = false;

    // System and Register pages.
    p.registry.clear();
    p.iniValues.clear();
    p.variables.clear();
    p.commands.clear();
    p.extensions.clear();
    p.environments.clear();
    p.others.clear();

    ApplyTheme(p);
    UpdateAutomaticEntries(p);
    // Clearing comes after ApplyTheme and UpdateAutomaticEntries, so any change they make does not
    // mark the project as edited, and closing a fresh project asks nothing.
    p.ClearModified();
    // The wizard template returns to its defaults (the font chosen above stays).
    const std::string fontName = p.wizardTemplate.fontName;
    p.wizardTemplate = WizardTemplate{};
    p.wizardTemplate.fontName = fontName;
}

}  // namespace project
