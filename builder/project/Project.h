// The builder's project model: everything the author sets on the five pages, the per-project file
// options and the wizard template, as plain data. The project file (ProjectFile.h) loads and saves it;
// the build reads it and never parses a project file itself.
//
// Choices are zero-based positions in the fixed lists named beside each field. Texts keep what was
// typed, variables included ("<AppName>", "%TEMP%"); GetFullStr (Expand.h) and ResolveProjectPath
// (ProjectPaths.h) turn them into real texts and paths when they are used.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// The text of the project path while the project has never been saved.
inline constexpr std::string_view kNewProductPath = "New Product";
// The format version a save writes.
inline constexpr std::string_view kFormatVersion = "8.6";

// Supported systems, in list order; each is also its key in [Setup].
inline constexpr std::array<std::string_view, 14> kOperatingSystems = {"Windows XP",
                                                                       "Windows Vista",
                                                                       "Windows 7",
                                                                       "Windows 8",
                                                                       "Windows 8.1",
                                                                       "Windows 10",
                                                                       "Windows 11",
                                                                       "Windows Server 2008",
                                                                       "Windows Server 2008 R2",
                                                                       "Windows Server 2012",
                                                                       "Windows Server 2012 R2",
                                                                       "Windows Server 2016",
                                                                       "Windows Server 2019",
                                                                       "Windows Server 2022"};

enum InstallLevel { kCurrentUserOnly = 0, kAllUsers = 1, kAskAllUsersDefault = 2, kAskCurrentUserDefault = 3 };
enum Theme { kThemeSilent = 0, kThemeClassic = 1, kThemeModern = 2 };
enum PackageType { kDataInside = 0, kDataBeside = 1, kDataDownload = 2 };
enum IfInstalled {
    kUninstall = 0,
    kUninstallSilently = 1,
    kOverwrite = 2,
    kAllowMultiple = 3,
    kAskUser = 4,
    kDoNothing = 5
};

// An item record of a list section: its fields in column order (Part of the file format: fields
// joined by "*?").
using Record = std::vector<std::string>;

// One of the six fixed prerequisites (.NET, Acrobat Reader, Java, SQL Compact, SQL Express, Visual
// C++). The version is a position in that prerequisite's list of versions.
struct FixedPrerequisite {
    bool required = false;
    int version = 0;
    std::string link;

    bool operator==(const FixedPrerequisite&) const = default;
};
enum FixedPrerequisiteKind {
    kDotNet = 0,
    kAcrobat,
    kJava,
    kSqlCompact,
    kSqlExpress,
    kVisualCpp,
    kFixedPrerequisiteCount
};

// The versions a freshly started builder offers: ".NET 5", "DC 2020", "14", "3.5", "2019", "2019".
inline constexpr std::array<int, kFixedPrerequisiteCount> kInitialPrerequisiteVersions = {19, 10, 6, 0, 17, 5};

inline std::array<FixedPrerequisite, kFixedPrerequisiteCount> InitialFixedPrerequisites() {
    std::array<FixedPrerequisite, kFixedPrerequisiteCount> prerequisites{};
    for (size_t i = 0; i < prerequisites.size(); ++i) prerequisites[i].version = kInitialPrerequisiteVersions[i];
    return prerequisites;
}

// An entry of the added files list: four fields joined by "?" in [Files].
// source: full path, or relative to the project folder; empty for a created folder.
// destination: begins with a destination variable such as "<InstallDir>"; a folder ends with "\".
// ifExists: "0" Ask, "1" Overwrite, "2" Overwrite only if newer, "3" Skip (kept as stored).
// uninstall: "1" remove on uninstall, "0" keep.
struct AddedFile {
    std::string source;
    std::string destination;
    std::string ifExists = "1";
    std::string uninstall = "1";

    bool operator==(const AddedFile&) const = default;
};

// The per-project options of the Options dialog ([Options]), initially as a new dialog shows them.
// When the project uses the common (builder-wide) options, ownOptions is false and nothing is
// written.
struct ProjectOptions {
    bool updateFileVersion = false;
    bool compressEngine = false;
    bool encryptData = false;
    bool autoVersionUpdate = false;
    bool autoVersionUseFile = false;
    bool autoVersionSet = false;
    bool excludeHiddenFiles = true;
    bool excludeEmptyFolders = true;
    std::string excludeExtensions;  // ".bak;.tmp"
    bool noTreeView = false;
    bool relativePath = false;  // "Use Relative Paths"
    bool signFile = false;
    bool signFileAll = false;
    std::string signCommand = "/K signtool sign /f MyCert.pfx \"<SetupExe>\"  ";  // with "<SetupExe>"

    bool operator==(const ProjectOptions&) const = default;
};

// The wizard template ([GUI]). The geometry fields count only with a custom template.
struct WizardTemplate {
    int logoMode = 1;
    bool logoAlignClient = true;
    bool logoAutoSize = false;
    bool logoStretch = false;
    bool logoProportional = false;
    bool logoTransparent = false;
    std::string fontName = "Tahoma";

    bool custom = false;  // [Setup] CustomTemplate
    int formWidth = 0;
    int formHeight = 0;
    bool formBorderless = false;
    std::string formColor;
    std::string fontFile;  // the font option is on exactly when this is not empty
    int headerSize = 0;
    std::string headerColor;
    std::string headerStyle = "Regular";
    int headerOffset = 0;
    int headerWidth = 80;
    int textSize = 0;
    std::string textColor;
    std::string textStyle = "Regular";
    int textOffset = 0;
    int textWidth = 80;
    int buttonWidth = 0;
    int buttonFontSize = 0;
    int buttonOffset = 0;
    int licenseFontSize = 0;
    std::string licenseColor;
    std::string linkColor;

    bool operator==(const WizardTemplate&) const = default;
};

struct Project {
    // State beside the model.
    std::string path = std::string(kNewProductPath);
    std::string formatVersion = std::string(kFormatVersion);
    bool modified = false;

    // General page: Information, Parameters.
    std::string guid;
    std::string appName;  // language-tagged
    std::string appVersion;
    std::string appDescription;
    std::string companyName;
    std::string webSite;
    std::string supportLink;
    int installLevel = kAllUsers;
    bool upgradeMode = false;
    int ifInstalled = kUninstall;
    bool runAsAdmin = false;
    bool checkVersions = false;
    std::string checkMinVer = "1.0";
    std::string checkMaxVer;
    bool checkNoUpdate = false;

    // General page: Requirements.
    std::array<bool, kOperatingSystems.size()> operatingSystems{};
    int systemType = 0;  // 0 "32 & 64 bit", 1 "64-bit only", 2 "32-bit only"
    bool internet = false;
    bool closeApp = false;
    std::string closeAppFile;
    std::string closeAppText;
    bool closeApp2 = false;
    std::string closeAppFile2;
    std::string closeAppText2;

    // General page: Prerequisites (the fixed six; the free list is `prerequisites`).
    std::array<FixedPrerequisite, kFixedPrerequisiteCount> fixedPrerequisites = InitialFixedPrerequisites();

    // General page: Output.
    int packageType = kDataInside;
    std::string dataFileName;
    std::string setupFolder;    // empty: the project folder
    std::string setupFileName;  // without ".exe"
    std::string iconFile = "Default";

    // Installation page.
    std::string sourceDir;
    std::string installDir;
    std::string mainExe;  // a tree path beginning with "<InstallDir>"
    std::string programGroup = "<AppName>";
    bool uninstall = false;  // "Include Uninstaller"
    bool showAddRemove = false;
    bool silentUninstall = false;
    bool uninstallForce = false;
    bool uninstallRestart = false;
    bool uninstallSettings = false;
    std::string uninstallSettingsCommand;
    bool visitUninstallPage = false;
    std::string uninstallUrl;
    bool uninstallCloseMainExe = true;
    bool uninstallCloseApp = false;
    std::string uninstallCloseAppFile = "File.exe";
    std::string uninstallCloseAppText = "App";
    bool updater = false;
    std::string updateUrl;
    bool checkUpdateBefore = false;
    bool checkUpdaterTitle = false;
    bool checkUseDownloader = false;
    bool updaterNewDialog = false;
    bool allowChangeUpdate = false;
    bool autoCheckUpdate = false;
    int updateFrequency = 0;  // 0 start-up, 1 day, 2 week, 3 month
    bool autoSilentUpdate = false;
    bool checkUpdateOnLaunch = false;
    bool checkSmartNotification = false;
    int updateSmartMethod = 0;
    bool checkUpdatePassParam = false;
    std::string checkUpdaterParam;
    std::string updaterParameters;
    bool launchOnStartup = false;  // key "LaunchOnStatup"
    int selectFolderMode = 0;
    std::string altInstallDir = "<AppData>\\<AppName>";
    std::string dataExtractParam = "-o\"<InstallDir>\" -aoa";
    std::string uninstallFileName = "Uninstall.exe";
    int langIdMethod = 0;
    bool allowInstallIfNoSpace = false;
    bool allowInstallIfPrereqFailed = false;
    std::string setupParameters;

    // Interface page.
    int theme = kThemeClassic;
    std::string wizardBitmap = "<VIDir>\\Bitmaps\\Wizard\\01.bmp";
    std::string headerBitmap = "<VIDir>\\Bitmaps\\Header\\01.bmp";
    std::string logoBitmap = "<VIDir>\\Bitmaps\\Logo\\01.bmp";  // or "No logo"
    bool dialogWelcome = true;
    bool dialogLicense = false;
    bool dialogReadme = false;
    bool dialogUserInfo = false;
    bool dialogDestinationFolder = true;
    bool dialogAdditionalTasks = true;
    bool dialogReady = true;
    bool dialogFinish = true;
    bool showPublisher = false;
    bool hideFileNames = false;
    bool beep = false;
    std::string license;  // may be language-tagged
    std::string readme;
    bool acceptAgreement = false;
    std::vector<std::string> languages;  // checked setup languages, in list order
    std::string defaultLanguage;
    bool autoDetectLanguage = false;
    bool infoUserName = false;
    bool infoUserNameReq = false;
    bool infoCompany = false;
    bool infoCompanyReq = false;
    bool infoCustom = false;
    bool infoCustomReq = false;
    std::string infoCustomName;
    int infoCustomType = 0;             // 0 Text, 1 Number, 2 File, 3 Folder
    bool infoCustomMustExists = false;  // "File/Folder must exist"
    bool infoCustomBox = false;
    bool infoCustomBoxReq = false;
    std::string infoCustomBoxName;
    bool customComboBox = false;
    std::string customComboBoxName;
    std::vector<std::string> customComboBoxItems;
    std::string customComboDefItem;
    bool comboBoxDisableOnUpgrade = false;
    bool customComponents = false;
    std::string customComponentsText;
    std::string customComponentsDesc;
    bool customComponentsFull = false;
    bool calcCompoSize = false;
    int calcReqSizeMethod = 0;
    bool compoMustSelect = false;
    bool restartComputer = false;
    bool launchFile = false;
    std::string launchFileName;
    bool launchFileChecked = false;
    bool launchFileAdmin = false;
    bool customAction = false;
    std::string customActionName;
    std::string customActionCommand;
    bool customActionChecked = false;
    bool customActionAdmin = false;
    bool finishCurrentDir = false;

    WizardTemplate wizardTemplate;

    // The Options dialog's options in force for this project (scans, build, save). ownOptions is the
    // dialog's "Common Options" switched off: then they are stored in [Options] as well.
    bool ownOptions = false;
    ProjectOptions options;

    // Installation files (InstallationFiles.h).
    std::vector<AddedFile> addedFiles;
    std::vector<std::string> fileOptions;  // "Docs\a.txt?D", "Docs?E30"
    // Scanned from the resolved source directory; not stored. Full host paths; a folder entry ends
    // with the path separator.
    std::vector<std::string> sourceFiles;
    uint64_t sourceSize = 0;

    // List sections, records in list order; ListSchemas.h gives each list's columns and vocabularies.
    std::vector<Record> prerequisites;
    std::vector<Record> components;
    std::vector<Record> shortcuts;
    std::vector<Record> registry;
    std::vector<Record> iniValues;
    std::vector<Record> variables;
    std::vector<Record> commands;
    std::vector<Record> extensions;
    std::vector<Record> environments;
    std::vector<Record> others;

    bool IsSaved() const { return path != kNewProductPath; }
    bool IsModified() const { return modified; }
    void SetModified() { modified = true; }
    void ClearModified() { modified = false; }

    bool operator==(const Project&) const = default;
};

}  // namespace project
