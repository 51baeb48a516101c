// The project file: round trips over every key, the conditions under which keys are written, the
// load defaults, the conversions of older files, and a save that cannot lose the previous project.
#include <gtest/gtest.h>

#include <functional>

#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectKeys.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// Records every error, warning and question the loader reports, so tests can count them. Each
// question is answered with `answer`, which lets a test steer the ask-before-apply branches of a
// load.
class RecordingFeedback : public LoadFeedback {
public:
    void Error(const std::string& message) override { errors.push_back(message); }
    void Warning(const std::string& message) override { warnings.push_back(message); }
    bool Ask(const std::string& question) override {
        questions.push_back(question);
        return answer;
    }
    std::vector<std::string> errors, warnings, questions;
    bool answer = true;
};

// Builds a context that does not depend on the machine. It is unattended, its documents folder
// does not exist, today is fixed, and every environment lookup finds nothing.
BuilderContext TestContext() {
    BuilderContext context;
    context.builderDir = "C:\\VI";
    context.documentsDir = "/nonexistent-docs";
    context.unattended = true;
    context.today = [] { return Date{2024, 3, 9}; };
    context.environment = [](const std::string&) { return std::optional<std::string>(); };
    return context;
}

// Loads a project file given as text (path "C:\p\x.vip"; no source directory scan happens).
Project LoadText(const std::string& fileText, RecordingFeedback* feedback = nullptr,
                 const BuilderContext& context = TestContext()) {
    // When the caller passes no feedback, the messages go to this local recorder and are dropped.
    RecordingFeedback local;
    Project project;
    const bool ok = LoadProjectDocument(project, ini::IniDocument::Parse(fileText), "C:\\p\\x.vip", context,
                                        feedback != nullptr ? *feedback : local);
    // Every file given to LoadText is meant to load; on failure the file text is printed.
    EXPECT_TRUE(ok) << fileText;
    return project;
}

// The project is taken by value because ProjectDocument may rewrite its argument (see the
// compaction test, where fileOptions change). The copy is loaded back under the same path and
// context.
Project RoundTrip(Project project, const BuilderContext& context = TestContext()) {
    const std::string bytes = ProjectDocument(project, context).Serialize();
    RecordingFeedback feedback;
    Project loaded;
    EXPECT_TRUE(LoadProjectDocument(loaded, ini::IniDocument::Parse(bytes), project.path, context, feedback));
    return loaded;
}

// Compares two projects; the file texts first, so that a difference shows up as readable keys.
void ExpectSameProject(const Project& actual, const Project& expected) {
    // noFileOptionsCompaction keeps the serializations made for comparison from compacting, and so
    // changing, the fileOptions of either project.
    BuilderContext context = TestContext();
    context.noFileOptionsCompaction = true;
    // Copies are made because ProjectDocument takes a non-const project.
    Project a = actual, e = expected;
    EXPECT_EQ(ProjectDocument(a, context).Serialize(), ProjectDocument(e, context).Serialize());
    // These fields are checked one by one before the final ==, which on a mismatch would report
    // only false.
    EXPECT_EQ(a.path, e.path);
    EXPECT_EQ(a.formatVersion, e.formatVersion);
    EXPECT_EQ(a.modified, e.modified);
    EXPECT_EQ(a.sourceFiles, e.sourceFiles);
    EXPECT_TRUE(a == e);
}

// A project in which every field differs from its load default and every written condition holds.
Project EveryFieldSet() {
    Project p;
    p.path = "C:\\p\\x.vip";
    p.guid = "{11111111-2222-3333-4444-555555555555}";
    p.appName = "App#German[Anw]";
    p.appVersion = "%VER%";
    p.appDescription = "Desc";
    p.companyName = "Co";
    p.webSite = "https://s";
    p.supportLink = "https://s/support";
    p.installLevel = 3;
    p.upgradeMode = true;
    p.ifInstalled = 5;
    p.runAsAdmin = true;
    p.checkVersions = true;
    p.checkMinVer = "1.5";
    p.checkMaxVer = "2.5";
    p.checkNoUpdate = true;
    // 14 systems. Later tests read index 4 as Windows 8.1, 6 as Windows 11 and 13 as the 2022
    // server.
    p.operatingSystems = {true, false, true, false, true, true, true, false, true, false, true, false, true, true};
    p.systemType = 2;
    p.internet = true;
    p.closeApp = true;
    p.closeAppFile = "a.exe";
    p.closeAppText = "A";
    p.closeApp2 = true;
    p.closeAppFile2 = "b.exe";
    p.closeAppText2 = "B";
    // Each fixed prerequisite is turned on, with a version cycling 1, 2, 3 and a link numbered by
    // its index. No two are then alike, so a mix-up between them shows in the round trip.
    for (int i = 0; i < kFixedPrerequisiteCount; ++i) {
        p.fixedPrerequisites[i] = {true, 1 + i % 3, "https://link/" + std::to_string(i)};
    }
    p.packageType = 2;
    p.dataFileName = "data.zip";
    p.setupFolder = "Out";
    p.setupFileName = "MySetup";
    p.iconFile = "app.ico";
    p.installDir = "<ProgramFiles>\\X";
    p.mainExe = "<InstallDir>\\x.exe";
    p.programGroup = "Group";
    p.uninstall = true;
    p.showAddRemove = true;
    p.silentUninstall = true;
    p.uninstallForce = true;
    p.uninstallRestart = true;
    p.uninstallSettings = true;
    p.uninstallSettingsCommand = "cmd";
    p.visitUninstallPage = true;
    p.uninstallUrl = "https://u";
    // Set to false, and likewise theme 0 and dialogWelcome false below, because the load defaults
    // are true and 1 (see AMinimalFileTakesEveryLoadDefault).
    p.uninstallCloseMainExe = false;
    p.uninstallCloseApp = true;
    p.uninstallCloseAppFile = "c.exe";
    p.uninstallCloseAppText = "C";
    p.updater = true;
    p.updateUrl = "https://up";
    p.checkUpdateBefore = true;
    p.checkUpdaterTitle = true;
    p.checkUseDownloader = true;
    p.updaterNewDialog = true;
    p.allowChangeUpdate = true;
    p.autoCheckUpdate = true;
    p.updateFrequency = 3;
    p.autoSilentUpdate = true;
    p.checkUpdateOnLaunch = true;
    p.checkSmartNotification = true;
    p.updateSmartMethod = 2;
    p.checkUpdatePassParam = true;
    p.checkUpdaterParam = "?id=1";
    p.updaterParameters = "-x";
    p.launchOnStartup = true;
    p.selectFolderMode = 3;
    p.altInstallDir = "<AppData>\\Y";
    p.dataExtractParam = "-y";
    p.uninstallFileName = "Uninstall2.exe";
    p.langIdMethod = 2;
    p.allowInstallIfNoSpace = true;
    p.allowInstallIfPrereqFailed = true;
    p.setupParameters = "-nosilent";
    p.theme = 0;
    p.wizardBitmap = "w.bmp";
    p.headerBitmap = "h.bmp";
    p.logoBitmap = "No logo";
    p.dialogWelcome = false;
    p.dialogLicense = true;
    p.dialogReadme = true;
    p.dialogUserInfo = true;
    p.dialogDestinationFolder = false;
    p.dialogAdditionalTasks = false;
    p.dialogReady = false;
    p.dialogFinish = false;
    p.showPublisher = true;
    p.hideFileNames = true;
    p.beep = true;
    p.license = "lic.txt#German[liz.txt]";
    p.readme = "readme.txt";
    p.acceptAgreement = true;
    p.languages = {"English", "German"};
    p.defaultLanguage = "German";
    p.autoDetectLanguage = true;
    p.infoUserName = p.infoUserNameReq = p.infoCompany = p.infoCompanyReq = p.infoCustom = p.infoCustomReq = true;
    p.infoCustomName = "Serial";
    p.infoCustomType = 3;
    p.infoCustomMustExists = true;
    p.infoCustomBox = p.infoCustomBoxReq = true;
    p.infoCustomBoxName = "Box";
    p.customComboBox = true;
    p.customComboBoxName = "Combo";
    p.customComboBoxItems = {"One", "Two"};
    p.customComboDefItem = "-1";
    p.comboBoxDisableOnUpgrade = true;
    p.customComponents = true;
    p.customComponentsText = "Comp";
    p.customComponentsDesc = "CompDesc";
    p.customComponentsFull = p.calcCompoSize = true;
    p.calcReqSizeMethod = 1;
    p.compoMustSelect = p.restartComputer = p.launchFile = true;
    p.launchFileName = "<MainExecutable>";
    p.launchFileChecked = p.launchFileAdmin = p.customAction = true;
    p.customActionName = "Visit";
    p.customActionCommand = "<WebSite>";
    p.customActionChecked = p.customActionAdmin = p.finishCurrentDir = true;
    WizardTemplate& w = p.wizardTemplate;
    w.logoMode = 2;
    w.logoAlignClient = false;
    w.logoAutoSize = w.logoStretch = w.logoProportional = w.logoTransparent = true;
    w.fontName = "Arial";
    w.custom = true;
    w.formWidth = 500;
    w.formHeight = 400;
    w.formBorderless = true;
    w.formColor = "clRed";
    w.fontFile = "f.ttf";
    w.headerSize = 12;
    w.headerColor = "clBlue";
    w.headerStyle = "Bold";
    w.headerOffset = 3;
    w.headerWidth = 90;
    w.textSize = 9;
    w.textColor = "clGreen";
    w.textStyle = "Italic";
    w.textOffset = 4;
    w.textWidth = 70;
    w.buttonWidth = 80;
    w.buttonFontSize = 8;
    w.buttonOffset = 2;
    w.licenseFontSize = 7;
    w.licenseColor = "clWhite";
    w.linkColor = "clNavy";
    p.ownOptions = true;
    // Fields in declaration order; the last, the sign command, is written as OptionSignCommand.
    p.options = {true, true,        true, true, true, true, true,
                 true, ".bak;.tmp", true, true, true, true, "sign <SetupExe>"};
    // The second entry is the uninstaller under uninstallFileName, Uninstall2.exe. The loader
    // derives that entry from the uninstall settings, so it must match them to come back
    // unchanged.
    p.addedFiles = {{"C:\\a.txt", "<InstallDir>\\a.txt", "2", "0"},
                    {"<VIDir>\\Uninstall.exe", "<InstallDir>\\Uninstall2.exe", "1", "1"},
                    {"<VIDir>\\Updater.exe", "<InstallDir>\\Updater.exe", "1", "1"}};
    // A prerequisite in the current six-field form, whose condition list ends with ";".
    p.prerequisites = {{"Net", "setup.exe", "Any", "All conditions must succeed", "No", "1. File exists|x||;"}};
    p.components = {{"Main", "Desc", "<InstallDir>", "10", "Yes", "Yes"}};
    p.shortcuts = {{"<Desktop>", "App", "<InstallDir>\\x.exe", "", "", "<InstallDir>", "", "0", "Normal", "Yes"}};
    p.registry = {{"HKCU\\Software\\X", "V", "String", "D", "Yes", "Yes", "64-bit"}};
    p.iniValues = {{"<InstallDir>\\x.ini", "S", "K", "V", "Yes", "Yes", "No"}};
    p.variables = {{"<V>", "HKCU\\X", "Val", "String", "def", "Default"}};
    p.commands = {{"cmd.exe", "/c x", "Normal", "After", "Yes", "Any", "No"}};
    p.extensions = {{".xyz", "<InstallDir>\\x.exe", "X file", "", "0"}};
    p.environments = {{"PATH", "<InstallDir>", "Append", "Yes", "User"}};
    p.others = {{"Font", "<FontsDir>\\f.ttf", "Yes"}};
    // Written only when a source directory is set (see EveryKeyComesBackAsSaved).
    p.fileOptions = {"Docs?E30"};
    return p;
}

// ---- round trips ----

TEST(ProjectFileRoundTrip, EveryKeyComesBackAsSaved) {
    const Project saved = EveryFieldSet();
    Project loaded = RoundTrip(saved);
    // The source directory is empty, so file option entries are not written.
    Project expected = saved;
    expected.fileOptions.clear();
    ExpectSameProject(loaded, expected);

    // With a source directory they are.
    Project withSource = saved;
    // The directory does not exist, yet its entries are still written and read back.
    withSource.sourceDir = "C:\\does-not-exist-src";
    EXPECT_EQ(RoundTrip(withSource).fileOptions, withSource.fileOptions);
}

TEST(ProjectFileRoundTrip, NewProjectComesBackAsSaved) {
    Project project;
    NewProject(project, TestContext());
    // RoundTrip loads under project.path, so the new project needs one.
    project.path = "C:\\p\\x.vip";
    // The version bounds are stored only while they are on; the upper one then loads empty.
    Project expected = project;
    expected.checkMaxVer.clear();
    ExpectSameProject(RoundTrip(project), expected);
}

// ---- keys written only under a condition ----

struct ConditionCase {
    // A [Setup] key, and the change to a default Project that should make ProjectDocument write
    // it.
    const char* key;
    std::function<void(Project&)> enable;
};

TEST(ProjectFileSave, ConditionalKeysAreWrittenOnlyWhenTheirConditionHolds) {
    // Each pair shows one key and its condition. The version checks appear only in upgrade mode
    // and the version bounds only with checkVersions. The second close-app keys need closeApp2.
    // The prerequisite keys are written only when required. Windows 8.1 is written only when index
    // 4 is on.
    const std::vector<ConditionCase> cases = {
        {"CheckVersions", [](Project& p) { p.upgradeMode = true; }},
        {"CheckNoUpdate", [](Project& p) { p.upgradeMode = true; }},
        {"CheckMinVer", [](Project& p) { p.checkVersions = true; }},
        {"CheckMaxVer", [](Project& p) { p.checkVersions = true; }},
        {"CloseApp2", [](Project& p) { p.closeApp2 = true; }},
        {"CloseAppFile2", [](Project& p) { p.closeApp2 = true; }},
        {"dotNET", [](Project& p) { p.fixedPrerequisites[kDotNet].required = true; }},
        {"LinkVisualCpp", [](Project& p) { p.fixedPrerequisites[kVisualCpp].required = true; }},
        {"DataFileName", [](Project& p) { p.dataFileName = "d.zip"; }},
        {"Windows 8.1", [](Project& p) { p.operatingSystems[4] = true; }},
        {"CustomTemplate", [](Project& p) { p.wizardTemplate.custom = true; }},
    };
    for (const ConditionCase& c : cases) {
        Project project;
        // The default Project must leave the key out; the same key must appear after enable().
        EXPECT_FALSE(ProjectDocument(project, TestContext()).HasKey("Setup", c.key)) << c.key;
        c.enable(project);
        EXPECT_TRUE(ProjectDocument(project, TestContext()).HasKey("Setup", c.key)) << c.key;
    }
}

TEST(ProjectFileSave, OptionalSectionsFollowTheirConditions) {
    Project project;
    // A default Project writes neither the Options section nor the FileOptions section, and no
    // form geometry, yet it still writes TotalFiles=0.
    ini::IniDocument plain = ProjectDocument(project, TestContext());
    EXPECT_FALSE(plain.HasSection("Options"));
    EXPECT_FALSE(plain.HasSection("FileOptions"));
    EXPECT_FALSE(plain.HasKey("GUI", "FormWidth"));
    EXPECT_EQ(plain.ReadString("Setup", "TotalFiles"), "0");

    // Each switch turns on one part. ownOptions writes [Options]. A source directory with entries
    // writes [FileOptions]. A custom template writes the GUI geometry.
    project.ownOptions = true;
    project.sourceDir = "Src";
    project.fileOptions = {"a?E00"};
    project.wizardTemplate.custom = true;
    ini::IniDocument full = ProjectDocument(project, TestContext());
    EXPECT_TRUE(full.HasKey("Options", "OptionSignCommand"));
    EXPECT_EQ(full.ReadString("FileOptions", "0"), "a?E00");
    EXPECT_TRUE(full.HasKey("GUI", "FormWidth"));
    EXPECT_FALSE(full.HasKey("GUI", "FontFile"));  // only with a font file
}

// Sections are written in a fixed order, with [FileOptions] last.
TEST(ProjectFileSave, SectionsAndKeysKeepTheFileOrder) {
    Project project = EveryFieldSet();
    project.sourceDir = "Src";
    const ini::IniDocument doc = ProjectDocument(project, TestContext());
    std::vector<std::string> sections;
    for (const ini::Section& section : doc.Sections()) sections.push_back(section.name);
    const std::vector<std::string> expected = {"Setup",      "GUI",        "Options",      "Files",  "Prerequisites",
                                               "Components", "Shortcuts",  "Registry",     "INI",    "Variables",
                                               "Commands",   "Extensions", "Environments", "Others", "FileOptions"};
    EXPECT_EQ(sections, expected);

    // [Setup] opens with the format version, 8.6, and the GUID, and it closes with CustomTemplate
    // followed by TotalFiles.
    const std::vector<ini::Entry>& setup = doc.FindSection("Setup")->entries;
    ASSERT_GE(setup.size(), 3u);
    EXPECT_EQ(setup[0].key, "VIVersion");
    EXPECT_EQ(setup[0].value, "8.6");
    EXPECT_EQ(setup[1].key, "GUID");
    EXPECT_EQ(setup[setup.size() - 1].key, "TotalFiles");
    EXPECT_EQ(setup[setup.size() - 2].key, "CustomTemplate");
    // The systems follow CheckNoUpdate.
    size_t noUpdate = 0;
    while (setup[noUpdate].key != "CheckNoUpdate") ++noUpdate;
    // The operating-system keys come straight after CheckNoUpdate, beginning with Windows XP.
    EXPECT_EQ(setup[noUpdate + 1].key, "Windows XP");
    // List values carry a separator after every item, the last one included: "," for languages and
    // "##" for combo items.
    EXPECT_EQ(doc.ReadString("Setup", "Languages"), "English,German,");
    EXPECT_EQ(doc.ReadString("Setup", "CustomComboBoxItems"), "One##Two##");
    // Added files join their fields with "?". Record sections such as Shortcuts use "*?", and
    // empty fields stay as adjacent separators.
    EXPECT_EQ(doc.ReadString("Files", "0"), "C:\\a.txt?<InstallDir>\\a.txt?2?0");
    EXPECT_EQ(doc.ReadString("Shortcuts", "0"),
              "<Desktop>*?App*?<InstallDir>\\x.exe*?*?*?<InstallDir>*?*?0*?Normal*?Yes");

    const std::string bytes = doc.Serialize();
    // The serialized bytes start with the UTF-8 byte order mark, and lines end with CRLF.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("[Setup]\r\nVIVersion=8.6\r\n"), std::string::npos);
}

TEST(ProjectFileSave, FileOptionsAreCompactedUnlessTheCommandLineSaysNOF) {
    Project project;
    project.sourceDir = "Src";
    // "Docs?D" and "DOCS?E01" differ only in the letter case of the path. Compaction keeps the
    // first of them, so three entries become two.
    project.fileOptions = {"Docs?D", "DOCS?E01", "Other?E30"};
    BuilderContext context = TestContext();
    context.noFileOptionsCompaction = true;
    EXPECT_EQ(ProjectDocument(project, context).KeyCount("FileOptions"), 3u);
    context.noFileOptionsCompaction = false;
    EXPECT_EQ(ProjectDocument(project, context).KeyCount("FileOptions"), 2u);
    // Compaction also rewrites the project's own list, not only the written file.
    EXPECT_EQ(project.fileOptions, (std::vector<std::string>{"Docs?D", "Other?E30"}));
}

// ---- load defaults ----

TEST(ProjectFileLoad, AMinimalFileTakesEveryLoadDefault) {
    Project dirty = EveryFieldSet();  // loading replaces what the previous project set
    // ownOptions survives a load when the file has no Options (see
    // ProjectOptionsAreAppliedAsAsked), so it is cleared here for the check further down.
    dirty.ownOptions = false;
    RecordingFeedback feedback;
    // The file has no VIVersion, so it goes through the older-file path that brings the warning
    // checked at the end.
    ASSERT_TRUE(LoadProjectDocument(dirty, ini::IniDocument::Parse("[Setup]\r\nUninstall=1\r\n"), "C:\\p\\m.vip",
                                    TestContext(), feedback));
    const Project& p = dirty;
    // Each value below differs from the one EveryFieldSet gave, which shows that the load replaced
    // it rather than leaving it.
    EXPECT_EQ(p.theme, 1);
    EXPECT_EQ(p.installLevel, 1);
    EXPECT_TRUE(p.uninstallCloseMainExe);
    EXPECT_TRUE(p.dialogWelcome);
    EXPECT_TRUE(p.dialogFinish);
    EXPECT_FALSE(p.dialogLicense);
    EXPECT_EQ(p.programGroup, "<AppName>");
    EXPECT_EQ(p.iconFile, "Default");
    EXPECT_EQ(p.checkMinVer, "1.0");
    EXPECT_EQ(p.ifInstalled, kUninstall);  // legacy rule: PromptUninstall defaults to on
    EXPECT_EQ(p.uninstallCloseAppFile, "File.exe");
    EXPECT_EQ(p.uninstallCloseAppText, "App");
    EXPECT_EQ(p.altInstallDir, "<AppData>\\<AppName>");
    EXPECT_EQ(p.dataExtractParam, "-o\"<InstallDir>\" -aoa");
    EXPECT_EQ(p.wizardTemplate.fontName, "Tahoma");
    EXPECT_EQ(p.wizardTemplate.headerWidth, 90);  // geometry is read only with a custom template
    EXPECT_FALSE(p.wizardTemplate.custom);
    EXPECT_EQ(p.formatVersion, "1.0");
    EXPECT_EQ(p.path, "C:\\p\\m.vip");
    // 38 characters is the braced form used in EveryFieldSet.
    EXPECT_EQ(p.guid.size(), 38u);  // a fresh GUID
    // The uninstaller entry follows "Include Uninstaller" (and the default uninstaller name).
    EXPECT_EQ(p.addedFiles,
              (std::vector<AddedFile>{{"<VIDir>\\Uninstall.exe", "<InstallDir>\\Uninstall.exe", "1", "1"}}));
    EXPECT_TRUE(p.prerequisites.empty());
    // 3 is EveryFieldSet's value, kept because the file has no SelectFolderMode.
    EXPECT_EQ(p.selectFolderMode, 3);  // read only when present
    EXPECT_FALSE(p.ownOptions);
    // A freshly loaded project counts as unmodified, even after the defaults and conversions were
    // applied.
    EXPECT_FALSE(p.IsModified());
    ASSERT_EQ(feedback.warnings.size(), 1u);  // the note about files without VIVersion, even unattended
    EXPECT_NE(feedback.warnings[0].find("v8.2"), std::string::npos);
}

// One load case: a name for SCOPED_TRACE, the file text, and the checks on the loaded project.
struct LoadCase {
    const char* name;
    std::string file;
    std::function<void(const Project&)> check;
};

TEST(ProjectFileLoad, OlderFilesAreConverted) {
    // Every file has VIVersion 8.6, so none of them takes the older-file path with its warning.
    const std::string head = "[Setup]\r\nVIVersion=8.6\r\nUninstall=1\r\n";
    // The IfInstalled cases trace the legacy keys. PromptUninstall=0 gives 2 and
    // PromptSilentUninstall=1 gives 1. CheckAllowMultiVer, applied after them, gives 3. An
    // IfInstalled key overrides them all, giving 4. FormWidth 4294967297 would wrap to 1 but loads
    // as 0. UpdateFrequency 9 is out of range and loads as 0. A flag that is not an integer keeps
    // its default, and -3 counts as true.
    const std::vector<LoadCase> cases = {
        {"update mode from InstallMode", head + "InstallMode=1\r\n",
         [](const Project& p) { EXPECT_TRUE(p.upgradeMode); }},
        {"UpgradeMode wins over InstallMode", head + "InstallMode=1\r\nUpgradeMode=0\r\n",
         [](const Project& p) { EXPECT_FALSE(p.upgradeMode); }},
        {"no prompt: overwrite", head + "PromptUninstall=0\r\n", [](const Project& p) { EXPECT_EQ(p.ifInstalled, 2); }},
        {"silent uninstall", head + "PromptSilentUninstall=1\r\n",
         [](const Project& p) { EXPECT_EQ(p.ifInstalled, 1); }},
        {"multiple versions last", head + "PromptSilentUninstall=1\r\nCheckAllowMultiVer=1\r\n",
         [](const Project& p) { EXPECT_EQ(p.ifInstalled, 3); }},
        {"IfInstalled present", head + "IfInstalled=4\r\nCheckAllowMultiVer=1\r\n",
         [](const Project& p) { EXPECT_EQ(p.ifInstalled, 4); }},
        {"InstallationPath", head + "InstallationPath=<ProgramFiles>\\Old\r\n",
         [](const Project& p) { EXPECT_EQ(p.installDir, "<ProgramFiles>\\Old"); }},
        {"MainExecutable", head + "MainExecutable=<InstallDir>\\o.exe\r\n",
         [](const Project& p) { EXPECT_EQ(p.mainExe, "<InstallDir>\\o.exe"); }},
        {"CheckAutoStart wins", head + "LaunchOnStatup=0\r\nCheckAutoStart=1\r\n",
         [](const Project& p) { EXPECT_TRUE(p.launchOnStartup); }},
        {"legacy license", head + "[License]\r\n(Default)=lic.rtf\r\n",
         [](const Project& p) { EXPECT_EQ(p.license, "lic.rtf"); }},
        {"legacy readme", head + "[Readme]\r\n(Default)=r.txt\r\n",
         [](const Project& p) { EXPECT_EQ(p.readme, "r.txt"); }},
        {"empty icon", head + "IconFile=\r\n", [](const Project& p) { EXPECT_EQ(p.iconFile, "Default"); }},
        {"update frequency out of range", head + "UpdateFrequency=9\r\n",
         [](const Project& p) { EXPECT_EQ(p.updateFrequency, 0); }},
        {"choice beyond 32 bits", head + "InstallLevel=4294967297\r\n",
         [](const Project& p) { EXPECT_EQ(p.installLevel, 1); }},
        {"integer beyond 32 bits", head + "CustomTemplate=1\r\n[GUI]\r\nFormWidth=4294967297\r\n",
         [](const Project& p) { EXPECT_EQ(p.wizardTemplate.formWidth, 0); }},
        {"flag that is not a number", head + "UninstallCloseMainExe=yes\r\n",
         [](const Project& p) { EXPECT_TRUE(p.uninstallCloseMainExe); }},
        {"any other integer is true", head + "Beep=-3\r\n", [](const Project& p) { EXPECT_TRUE(p.beep); }},
        {"prerequisite off: version not read", head + "dotNET=0\r\ndotNETVersion=5\r\n",
         [](const Project& p) { EXPECT_EQ(p.fixedPrerequisites[kDotNet].version, 19) << ".NET 5, as at start"; }},
        {"prerequisite on", head + "Java=1\r\nJavaVersion=4\r\nLinkJR=https://j\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.fixedPrerequisites[kJava], (FixedPrerequisite{true, 4, "https://j"}));
         }},
        {"combo items", head + "CustomComboBoxItems=One##Two##\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.customComboBoxItems, (std::vector<std::string>{"One", "Two"}));
         }},
        {"geometry with a custom template", head + "CustomTemplate=1\r\n[GUI]\r\nFormWidth=640\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.wizardTemplate.formWidth, 640);
             EXPECT_EQ(p.wizardTemplate.headerWidth, 80);
         }},
    };
    // SCOPED_TRACE puts the case name on every failure inside check.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(LoadText(c.file));
    }
}

// Files older than 8.6 that target Windows 10 also get Windows 11 (index 6), and those that target
// Server 2019 also get index 13. A file at 8.6 loads exactly as stored.
TEST(ProjectFileLoad, WindowsElevenIsAddedToProjectsFromBeforeIt) {
    struct Case {
        const char* version;
        const char* systems;
        bool win11, server2022;
    };
    // The last row is an 8.5 file without Windows 10, which gains nothing.
    const Case cases[] = {
        {"8.5", "Windows 10=1\r\n", true, false},
        {"8.5", "Windows 10=1\r\nWindows Server 2019=1\r\n", true, true},
        {"8.6", "Windows 10=1\r\nWindows Server 2019=1\r\n", false, false},
        {"8.5", "Windows 7=1\r\n", false, false},
    };
    for (const Case& c : cases) {
        const Project p =
            LoadText(std::string("[Setup]\r\nUninstall=1\r\nVIVersion=") + c.version + "\r\n" + c.systems);
        EXPECT_EQ(p.operatingSystems[6], c.win11) << c.version << " " << c.systems;
        EXPECT_EQ(p.operatingSystems[13], c.server2022) << c.version << " " << c.systems;
    }
}

TEST(ProjectFileLoad, LanguagesAreCheckedFromTheListOrTheLegacySection) {
    BuilderContext context = TestContext();
    // With offered languages, the stored names are matched case-insensitively and take the offered
    // spelling: "german" becomes "German".
    context.setupLanguages = {"English", "French", "German"};
    Project p =
        LoadText("[Setup]\r\nUninstall=1\r\nVIVersion=8.6\r\nLanguages=English,German,\r\nDefaultLanguage=german\r\n",
                 nullptr, context);
    EXPECT_EQ(p.languages, (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(p.defaultLanguage, "German");

    // A file without a Languages key falls back to the [Languages] section, where english=1 checks
    // English.
    p = LoadText("[Setup]\r\nUninstall=1\r\nVIVersion=8.6\r\nDefaultLanguage=French\r\n[Languages]\r\nenglish=1\r\n",
                 nullptr, context);
    EXPECT_EQ(p.languages, std::vector<std::string>{"English"});
    // French is offered but not checked, so it cannot remain the default language.
    EXPECT_EQ(p.defaultLanguage, "");  // not among the checked languages

    // Without a list of offered languages the stored names are taken as they stand.
    p = LoadText("[Setup]\r\nUninstall=1\r\nVIVersion=8.6\r\nLanguages=English,Polish,\r\nDefaultLanguage=Polish\r\n");
    EXPECT_EQ(p.languages, (std::vector<std::string>{"English", "Polish"}));
    EXPECT_EQ(p.defaultLanguage, "Polish");
}

TEST(ProjectFileLoad, ProjectOptionsAreAppliedAsAsked) {
    const std::string file = "[Setup]\r\nUninstall=1\r\nVIVersion=8.6\r\n[Options]\r\nOptionRelativePath=1\r\n";
    BuilderContext context = TestContext();
    context.unattended = false;
    // The file asks for relative paths. When attended and ownOptions was off, the loader asks
    // once: yes applies the options and sets ownOptions, while no leaves both as they were. When
    // ownOptions was already on, the options are applied without asking.
    struct Case {
        bool ownOptionsBefore, answer, asked, applied;
    } cases[] = {{false, true, true, true}, {false, false, true, false}, {true, false, false, true}};
    for (const Case& c : cases) {
        RecordingFeedback feedback;
        feedback.answer = c.answer;
        Project p;
        p.ownOptions = c.ownOptionsBefore;
        p.options.excludeHiddenFiles = true;  // the dialog's state stays where the file says nothing
        ASSERT_TRUE(LoadProjectDocument(p, ini::IniDocument::Parse(file), "C:\\p\\x.vip", context, feedback));
        EXPECT_EQ(feedback.questions.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(p.options.relativePath, c.applied);
        EXPECT_EQ(p.ownOptions, c.applied || c.ownOptionsBefore);
        EXPECT_TRUE(p.options.excludeHiddenFiles);
    }
    // Unattended: applied without asking.
    RecordingFeedback feedback;
    Project p;
    ASSERT_TRUE(LoadProjectDocument(p, ini::IniDocument::Parse(file), "C:\\p\\x.vip", TestContext(), feedback));
    EXPECT_TRUE(feedback.questions.empty());
    EXPECT_TRUE(p.options.relativePath);
}

// ---- list sections ----

TEST(ProjectFileLoad, ListRecordsFollowTheirFieldCountRulesAndConversions) {
    // Each case shows a rule for one record list. Short records are padded with a default last
    // field: Default for registry, variables and environments, No for shortcuts, INI and commands.
    // Records that are too short are dropped. Reading stops at the first missing key, so key 5
    // after key 0 is never read. Stored words are renamed, such as Minimize and Hide to Minimized,
    // x64 to 64-bit, All to Any, ActiveX to DLL/ActiveX, and x86 to 32-bit.
    const std::string head = "[Setup]\r\nUninstall=1\r\nVIVersion=8.6\r\n";
    const std::vector<LoadCase> cases = {
        {"registry of 6 fields", head + "[Registry]\r\n0=K*?V*?String*?D*?Yes*?Yes\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.registry, (std::vector<Record>{{"K", "V", "String", "D", "Yes", "Yes", "Default"}}));
         }},
        {"registry with empty last field", head + "[Registry]\r\n0=K*?V*?String*?D*?Yes*?Yes*?\r\n",
         [](const Project& p) { EXPECT_EQ(p.registry[0][6], "Default"); }},
        {"extension of 4 fields", head + "[Extensions]\r\n0=.x*?f*?d*?i\r\n",
         [](const Project& p) { EXPECT_TRUE(p.extensions.empty()); }},
        {"shortcut of 9 fields", head + "[Shortcuts]\r\n0=L*?N*?T*?D*?P*?W*?I*?0*?Minimize\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.shortcuts, (std::vector<Record>{{"L", "N", "T", "D", "P", "W", "I", "0", "Minimized", "No"}}));
         }},
        {"shortcut show names",
         head + "[Shortcuts]\r\n0=L*?N*?T*?D*?P*?W*?I*?0*?Hide*?Yes\r\n1=L*?N*?T*?D*?P*?W*?I*?0*?Maximize*?Yes\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.shortcuts[0][8], "Minimized");
             EXPECT_EQ(p.shortcuts[1][8], "Maximized");
         }},
        {"shortcut of 8 fields", head + "[Shortcuts]\r\n0=L*?N*?T*?D*?P*?W*?I*?0\r\n",
         [](const Project& p) { EXPECT_TRUE(p.shortcuts.empty()); }},
        {"gap in the keys", head + "[Others]\r\n0=Font*?f*?Yes\r\n5=DLL*?g*?Yes\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.others, (std::vector<Record>{{"Font", "f", "Yes"}}));
         }},
        {"ActiveX", head + "[Others]\r\n0=ActiveX*?f*?No\r\n",
         [](const Project& p) { EXPECT_EQ(p.others[0][0], "DLL/ActiveX"); }},
        {"INI of 6 fields", head + "[INI]\r\n0=F*?S*?K*?V*?Yes*?Yes\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.iniValues[0], (Record{"F", "S", "K", "V", "Yes", "Yes", "No"}));
         }},
        {"variables of 4 and 5 fields", head + "[Variables]\r\n0=V*?K*?N*?String\r\n1=V*?K*?N*?String*?d\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.variables[0], (Record{"V", "K", "N", "String", "", "Default"}));
             EXPECT_EQ(p.variables[1], (Record{"V", "K", "N", "String", "d", "Default"}));
         }},
        {"commands",
         head + "[Commands]\r\n0=f*?p*?Maximize*?Before*?Yes*?x64\r\n1=f*?p*?Manimize*?After*?No*?All*?Yes\r\n2=f*?p*?"
                "Normal*?After*?No\r\n",
         [](const Project& p) {
             ASSERT_EQ(p.commands.size(), 2u);
             EXPECT_EQ(p.commands[0], (Record{"f", "p", "Maximized", "Before", "Yes", "64-bit", "No"}));
             EXPECT_EQ(p.commands[1], (Record{"f", "p", "Minimized", "After", "No", "Any", "Yes"}));
         }},
        {"environment of 4 fields", head + "[Environments]\r\n0=N*?V*?Append*?Yes\r\n",
         [](const Project& p) {
             EXPECT_EQ(p.environments[0], (Record{"N", "V", "Append", "Yes", "Default"}));
         }},
        {"components exactly 6", head + "[Components]\r\n0=a*?b*?c*?d*?e*?f\r\n1=a*?b*?c*?d*?e\r\n",
         [](const Project& p) { EXPECT_EQ(p.components.size(), 1u); }},
        {"prerequisite bitness", head + "[Prerequisites]\r\n0=N*?C*?x86*?All conditions must succeed*?No*?c\r\n",
         [](const Project& p) { EXPECT_EQ(p.prerequisites[0][2], "32-bit"); }},
    };
    // The commands case also shows that a 5-field command is dropped and that the stored word
    // "Manimize" becomes "Minimized".
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(LoadText(c.file));
    }
}

// Files from 7.5 kept a prerequisite as one condition with up to two values. On load it becomes
// the six-field form, with the mode "All conditions must succeed", "No", and a one-item list
// "number. name|value1|value2|;".
TEST(ProjectFileLoad, OldPrerequisiteRecordsGetAConditionList) {
    struct Case {
        const char* version;
        const char* record;
        Record expected;
    };
    // The condition number comes from the condition name: 5 for file version, 11 for registry key,
    // and a name already numbered keeps its number. An unknown name becomes "1. File exists". A
    // 7.5 record needs 5 fields; an 8.6 record needs 6.
    const std::vector<Case> cases = {
        {"7.5",
         "N*?C*?All*?File Version greater or equal*?f.dll*?1.2",
         {"N", "C", "Any", "All conditions must succeed", "No", "5. File Version greater or equal|f.dll|1.2|;"}},
        {"7.5",
         "N*?C*?x64*?Registry Key exists*?HKLM\\X",
         {"N", "C", "64-bit", "All conditions must succeed", "No", "11. Registry Key exists|HKLM\\X||;"}},
        {"7.5",
         "N*?C*?Any*?3. Folder exists*?d",
         {"N", "C", "Any", "All conditions must succeed", "No", "3. Folder exists|d||;"}},
        {"7.5",
         "N*?C*?Any*?Something*?d",
         {"N", "C", "Any", "All conditions must succeed", "No", "1. File exists|d||;"}},
        {"7.5", "N*?C*?Any*?File exists", {}},     // fewer than 5 fields: skipped
        {"8.6", "N*?C*?Any*?File exists*?f", {}},  // current format needs 6
    };
    for (const Case& c : cases) {
        const Project p = LoadText(std::string("[Setup]\r\nUninstall=1\r\nVIVersion=") + c.version +
                                   "\r\n[Prerequisites]\r\n0=" + c.record + "\r\n");
        // An empty expected record marks a case in which nothing may be loaded.
        if (c.expected.empty()) {
            EXPECT_TRUE(p.prerequisites.empty()) << c.record;
        } else {
            ASSERT_EQ(p.prerequisites.size(), 1u) << c.record;
            EXPECT_EQ(p.prerequisites[0], c.expected);
        }
    }
}

TEST(ProjectFileLoad, AddedFilesOfEveryFormat) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<AddedFile> expected;
    };
    // Uninstall=0 keeps the uninstaller entry out, so each expected list holds only the stored
    // files.
    const std::vector<Case> cases = {
        {"three fields are skipped",
         "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nTotalFiles=1\r\n[Files]\r\n0=a.txt?<InstallDir>\\a.txt?1\r\n",
         {}},
        {"6.0 stored the destination first",
         "[Setup]\r\nVIVersion=6.0\r\nUninstall=0\r\nTotalFiles=1\r\n[Files]\r\n0=<InstallDir>\\a.txt?C:\\Src\\a.txt?1?"
         "1\r\n",
         {{"C:\\Src\\a.txt", "<InstallDir>\\a.txt", "1", "1"}}},
        {"5.1 stored words",
         "[Setup]\r\nVIVersion=5.1\r\nUninstall=0\r\nTotalFiles=4\r\n[Files]\r\n0=C:\\a.txt?<InstallDir>\\a.txt?Skip?"
         "No\r\n"
         "1=C:\\b?<InstallDir>\\b?Ask?Yes\r\n2=C:\\c?<InstallDir>\\c?Overwrite only if "
         "newer?x\r\n3=C:\\d?<InstallDir>\\d?Replace?No\r\n",
         {{"C:\\a.txt", "<InstallDir>\\a.txt", "3", "0"},
          {"C:\\b", "<InstallDir>\\b", "0", "1"},
          {"C:\\c", "<InstallDir>\\c", "2", "1"},
          {"C:\\d", "<InstallDir>\\d", "1", "0"}}},
        {"uninstall -1",
         "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nTotalFiles=1\r\n[Files]\r\n0=C:\\a?<InstallDir>\\a?2?-1\r\n",
         {{"C:\\a", "<InstallDir>\\a", "2", "1"}}},
        {"count from AdditionalFiles",
         "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nAdditionalFiles=1\r\n[Files]\r\n0=C:\\a?<InstallDir>\\a?1?1\r\n1="
         "C:\\b?<InstallDir>\\b?1?1\r\n",
         {{"C:\\a", "<InstallDir>\\a", "1", "1"}}},
        {"count from FilesCount plus one",
         "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nFilesCount=1\r\n[Files]\r\n0=C:\\a?<InstallDir>\\a?1?1\r\n1=C:\\b?"
         "<InstallDir>\\b?1?1\r\n",
         {{"C:\\a", "<InstallDir>\\a", "1", "1"}, {"C:\\b", "<InstallDir>\\b", "1", "1"}}},
        {"emptyfoldervi of files without VIVersion",
         "[Setup]\r\nVersion=7.0\r\nUninstall=0\r\nTotalFiles=1\r\n[Files]\r\n0=C:\\e\\emptyfoldervi?<InstallDir>"
         "\\e\\emptyfoldervi?1?1\r\n",
         {{"C:\\e\\", "<InstallDir>\\e\\", "1", "1"}}},
        {"a damaged count reads what is there",
         "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nTotalFiles=2000000000\r\n[Files]\r\n0=C:\\a?<InstallDir>\\a?1?"
         "1\r\n",
         {{"C:\\a", "<InstallDir>\\a", "1", "1"}}},
    };
    // In the cases above, 6.0 files have their two paths swapped. The 5.1 words Skip, Ask,
    // "Overwrite only if newer" and Replace become 3, 0, 2 and 1, and in the last field No gives 0
    // while anything else gives 1. AdditionalFiles counts the entries, whereas FilesCount is one
    // less than the count. A huge TotalFiles still loads only the one record present.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadText(c.file).addedFiles, c.expected) << c.name;
    }
}

TEST(ProjectFileLoad, FileOptionEntriesOfOlderFilesAreMadeRelative) {
    const Project p = LoadText(
        "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nSourceDir=C:\\Src\r\n"
        "[FileOptions]\r\n0=Docs?E1-1\r\n1=C:\\Src\\Docs\\a.txt?D\r\n2=c:\\src\\B?E00\r\n3=X-1\r\n");
    // "E1-1" becomes "E11" and "X-1" becomes "X1". Absolute paths under C:\Src become relative,
    // with letter case ignored, so "c:\src\B" becomes "B".
    EXPECT_EQ(p.fileOptions, (std::vector<std::string>{"Docs?E11", "Docs\\a.txt?D", "B?E00", "X1"}));
    // Without a source directory the section is not read.
    EXPECT_TRUE(
        LoadText("[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\n[FileOptions]\r\n0=Docs?D\r\n").fileOptions.empty());
}

// ---- failures ----

TEST(ProjectFileLoad, DamagedFilesLoadWhatTheyCanWithoutCrashing) {
    // Every key of the format with values that are wrong in each way a damaged file can be.
    const std::vector<std::string> values = {
        "", "-1", "99999999999999999999", "*?*?*?", "?", "??????", "\xff\xfe", "%", "%%", "<", "#[", "##", "abc"};
    // The value is written into each of these keys, into FormWidth with a custom template on, into
    // the first added file, and into records 0 and 1 of six list sections.
    const std::vector<std::string> keys = {"VIVersion",     "Version",         "TotalFiles",          "AdditionalFiles",
                                           "FilesCount",    "InstallLevel",    "IfInstalled",         "Theme",
                                           "Languages",     "SourceDir",       "CustomComboBoxItems", "dotNET",
                                           "dotNETVersion", "SelectFolderMode"};
    for (const std::string& value : values) {
        std::string file = "[Setup]\r\nUninstall=1\r\nCustomTemplate=1\r\n";
        for (const std::string& key : keys) file += key + "=" + value + "\r\n";
        file += "[GUI]\r\nFormWidth=" + value + "\r\n[Files]\r\n0=" + value + "\r\n";
        for (const char* section : {"Prerequisites", "Shortcuts", "Registry", "Commands", "Others", "FileOptions"}) {
            file += std::string("[") + section + "]\r\n0=" + value + "\r\n1=" + value + "\r\n";
        }
        RecordingFeedback feedback;
        Project project;
        // Every one of these files must still load.
        EXPECT_TRUE(
            LoadProjectDocument(project, ini::IniDocument::Parse(file), "C:\\p\\x.vip", TestContext(), feedback))
            << value;
        // Whatever the value, installLevel stays within 0 to 3 and theme within 0 to 2.
        EXPECT_GE(project.installLevel, 0);
        EXPECT_LE(project.installLevel, 3);
        EXPECT_GE(project.theme, 0);
        EXPECT_LE(project.theme, 2);
    }
}

// ---- failures ----

TEST(ProjectFileLoad, AFailedLoadLeavesTheProjectAlone) {
    // notes.vip exists but holds only an [Other] section.
    testing_support::TempDir dir;
    ASSERT_TRUE(fs::WriteWholeFile(dir / "notes.vip", "[Other]\r\nx=1\r\n"));
    struct Case {
        std::string path;
        bool unattended;
        size_t errors;
    };
    // Attended, each failure reports one error; unattended it reports none. The load fails in both
    // cases.
    const std::vector<Case> cases = {{dir / "missing.vip", false, 1},
                                     {dir / "notes.vip", false, 1},
                                     {dir / "missing.vip", true, 0},
                                     {dir / "notes.vip", true, 0}};
    for (const Case& c : cases) {
        BuilderContext context = TestContext();
        context.unattended = c.unattended;
        RecordingFeedback feedback;
        Project project = EveryFieldSet();
        const Project before = project;
        EXPECT_FALSE(LoadProject(project, c.path, context, feedback)) << c.path;
        // The project must compare equal to its state before the call, so a failed load changed
        // none of its fields.
        EXPECT_EQ(project, before);
        EXPECT_EQ(feedback.errors.size(), c.errors) << c.path;
    }
}

TEST(ProjectFileSave, SaveWritesTheFileAndTakesItsPath) {
    testing_support::TempDir dir;
    const std::string path = dir / "app.vip";
    // A stale .backup, as an interrupted save would leave, must be gone after the save succeeds.
    ASSERT_TRUE(fs::WriteWholeFile(path + ".backup", "left by an interrupted save"));
    Project project = EveryFieldSet();
    project.path = std::string(kNewProductPath);
    project.formatVersion = "7.0";
    // The save must clear the modified mark, take the new path and stamp the current format
    // version, replacing 7.0 with 8.6.
    project.SetModified();
    std::string error;
    ASSERT_TRUE(SaveProject(project, path, TestContext(), &error)) << error;
    EXPECT_EQ(project.path, path);
    EXPECT_EQ(project.formatVersion, "8.6");
    EXPECT_FALSE(project.IsModified());
    EXPECT_FALSE(fs::FileExists(path + ".backup"));
    EXPECT_FALSE(fs::FileExists(path + ".saving"));

    Project loaded;
    RecordingFeedback feedback;
    ASSERT_TRUE(LoadProject(loaded, path, TestContext(), feedback));
    // No source directory is set, so the file options were not written and come back empty.
    Project expected = project;
    expected.fileOptions.clear();
    ExpectSameProject(loaded, expected);
}

TEST(ProjectFileSave, AFailedSaveKeepsThePreviousFile) {
    testing_support::TempDir dir;
    const std::string path = dir / "app.vip";
    const std::string previous = "[Setup]\r\nAppName=Old\r\n";
    ASSERT_TRUE(fs::WriteWholeFile(path, previous));
    // A folder where the new file would be written makes the write fail.
    ASSERT_TRUE(fs::CreateDirectoryOne(path + ".saving"));
    // A project full of changes, so that a save which got through would clearly differ from the
    // previous text.
    Project project = EveryFieldSet();
    project.path = path;
    project.SetModified();
    std::string error;
    // The error names the target path. The old file keeps its exact bytes, and the project stays
    // modified because its changes were not stored.
    EXPECT_FALSE(SaveProject(project, path, TestContext(), &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_EQ(fs::ReadWholeFile(path).value_or(""), previous);
    EXPECT_TRUE(project.IsModified());
}

}  // namespace
}  // namespace project
