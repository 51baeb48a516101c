// The interactive wizard under Wine, driven page by page from outside with vtesttool: a package
// with two languages and every page switched on (Welcome, License with its acceptance box, Readme,
// User Information, Destination with components, Additional Tasks, Ready, Finish). Forward and Back
// through every page with a language switch, a User Information check that keeps the page, the
// destination folder that follows the user name until the user types one, the Cancel question
// answered No and then Yes (exit code 0, nothing installed), every control Tab reaches named for
// screen readers and the links reached by Tab; and a whole install through the
// wizard that leaves the files, uninstall log and registry entry the silent run leaves.
// With VELMAR_SCREENSHOT_DIR set, each page is saved there as a PNG of the screen (ImageMagick's
// import; scripts/wizard-screenshots.sh runs these tests at several resolutions).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <sstream>

#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const char kTitle[] = "Wizard Pages Test Setup";
const char kQuestionTitle[] = "Exit Setup";
const char kRoot[] = "velmar-wizard-pages";
const char kGuid[] = "{5C2D7E10-3A4B-4C5D-8E6F-7A8B9C0D1E2F}";

// Control ids of the pages (engine/wizard/*Res.h).
const char kLanguageList[] = "2101";
const char kCompanyLink[] = "1104";
const char kLicenseViewer[] = "2202";
const char kAcceptBox[] = "2204";
const char kPrintLink[] = "1005";
const char kUserName[] = "2403";
const char kCustomField[] = "2407";
const char kReadySummary[] = "2702";
const char kFolderField[] = "1606";
const char kComponentList[] = "1613";
const char kStartMenuBox[] = "1702";
const char kDesktopBox[] = "1703";
const char kHeaderTitle[] = "1050";
const char kFullTitle[] = "1052";

const char kLicense[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b License terms} of the test.\\par "
    "See https://example.com/license for more.\\par}";

// The destination names the user (<UserName>); two components: the program (fixed) and the
// documents; a Start-menu and a desktop shortcut; a Programs and Features entry.
std::string Package(const TempDir& dir) {
    std::string ini =
        "[Setup]\r\nAppName=Wizard Pages Test\r\nAppVersion=1.0\r\nDefaultLanguage=English\r\n"
        "SetupParameters=-silentinstalluserinfo\r\n"
        "DialogWelcome=1\r\nShowPublisher=1\r\nBDID=261213\r\nCompanyName=Example Vendor\r\n"
        "WebSite=https://example.com\r\nAppDescription=A small test program.%nIt does nothing.\r\n"
        "DialogLicense=1\r\nAcceptAgreement=1\r\nDialogReadme=1\r\n"
        "DialogUserInfo=1\r\nInfoUserName=1\r\nInfoUserNameReq=1\r\nInfoCompany=1\r\n"
        "InfoCustom=1\r\nInfoCustomReq=1\r\nInfoCustomType=1\r\nInfoCustomName=Seats\r\n"
        "DialogDestinationFolder=1\r\nDialogAdditionalTasks=1\r\nProgramGroup=Wizard Pages Test\r\n"
        "CustomComponents=1\r\nCustomComponentsText=Parts\r\nCalcCompoSize=1\r\nTotalSize=3000\r\n"
        "DialogReady=1\r\nDialogFinish=1\r\nGUID=" +
        std::string(kGuid) +
        "\r\nShowAddRemove=1\r\nUninstall=1\r\nUninstallFileName=Uninstall.exe\r\n"
        "InstallDir=C:\\velmar-wizard-pages\\<UserName>\r\nTotalFiles=2\r\nSourceFiles=2\r\n"
        "[Components]\r\n0=Program*?The program*?\\bin\\*?1000*?No*?Yes\r\n"
        "1=Documents*?The manual*?\\docs\\*?2000*?Yes*?Yes\r\n"
        "[Shortcuts]\r\n0=<ProgramGroup>\\Pages Tool.lnk*?<InstallDir>\\bin\\tool.dat*?*?*?*?*?0*?Normal*?No\r\n"
        "1=<Desktop>\\Pages Tool.lnk*?<InstallDir>\\bin\\tool.dat*?*?*?*?*?0*?Normal*?No\r\n"
        "[Files]\r\n0=<InstallDir>\\docs\\readme.txt?11\r\n1=<InstallDir>\\bin\\tool.dat?11\r\n";
    PackageAssembler a = TestPackage(ini, ReadAll(DistDir() + "/Languages/English.lng"));
    a.AddSetupFile("Germanvi.lng", ReadAll(DistDir() + "/Languages/German.lng"))
        .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"))
        .AddSetupFile("L(Default).rtf", kLicense)
        .AddSetupFile("R(Default).rtf", "Readme of the test package.\r\nSecond line.\r\n")
        .AddDataFile("0", "read me")
        .AddDataFile("1", "tool bytes");
    std::string path = dir / "setup.exe";
    EXPECT_TRUE(a.WriteTo(path));
    return path;
}

RunResult Tool(const std::vector<std::string>& args) { return RunWine(DistDir() + "/Tools/vtesttool.exe", args, 120); }

// A control's text or state as vtesttool prints it, without the console's line end.
std::string Read(const char* verb, const std::string& control, const std::string& window = kTitle) {
    std::string out = Tool({verb, window, control}).output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void Press(const std::string& button) { ASSERT_EQ(Tool({"click", kTitle, button}).exitCode, 0) << button; }

// Waits until the page's title shows; the full pages and the header pages have their own label.
void ExpectPage(const std::string& titleControl, const std::string& title) {
    for (int i = 0; i < 50 && Read("text", titleControl) != title; ++i) Tool({"exit", "0"});
    EXPECT_EQ(Read("text", titleControl), title);
}

// Every control that Tab reaches on the page shown has a name that a screen reader reads.
void ExpectNamedControls(const std::string& page) {
    RunResult names = Tool({"names", kTitle});
    ASSERT_EQ(names.exitCode, 0) << names.output;
    std::istringstream lines(names.output);
    std::string line;
    int controls = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        ++controls;
        EXPECT_LT(tab + 1, line.size()) << page << ": control " << line.substr(0, tab) << " has no name\n"
                                        << names.output;
    }
    EXPECT_GT(controls, 0) << page;
}

// Tab moves the focus until it reaches the control; false when it never does.
bool TabReaches(const std::string& control) {
    for (int i = 0; i < 12; ++i) {
        if (Read("state", control).find('f') != std::string::npos) return true;
        Tool({"key", kTitle, "tab"});
    }
    return false;
}

void Screenshot(const std::string& name) {
    const char* dir = std::getenv("VELMAR_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    stdfs::create_directories(dir);
    RunResult shot = RunNative("import", {"-window", "root", (stdfs::path(dir) / (name + ".png")).string()});
    EXPECT_EQ(shot.exitCode, 0) << shot.output;
}

const std::string kFolder = std::string("C:\\") + kRoot + "\\";

// What an installation leaves, as seen from outside: every file below the product's folder with its
// bytes (the uninstall log among them; the uninstaller only by name), and the Programs and Features
// entry as "reg query" lists it in both registry views.
struct Installation {
    std::map<std::string, std::string> files;
    std::string entry;

    static Installation Of(const std::string& folder) {
        Installation result;
        stdfs::path root = OnDriveC(folder);
        for (const auto& e : stdfs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string rel = stdfs::relative(e.path(), root).string();
            result.files[rel] = rel == "Uninstall.exe" ? "" : ReadAll(e.path());
        }
        for (const char* view : {"/reg:32", "/reg:64"})
            result.entry +=
                RunWine(
                    "reg",
                    {"query", std::string("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kGuid,
                     "/s", view},
                    60)
                    .output;
        return result;
    }
};

// The uninstaller of an installation, run silently.
void Uninstall(const std::string& folder) {
    stdfs::path uninstaller = OnDriveC(folder + "\\Uninstall.exe");
    if (stdfs::exists(uninstaller)) RunWine(uninstaller.string(), {"/S"}, 180);
    WaitForWineProcesses();
}

// The one folder an installation made below the test root (its name is the user's).
std::string OnlyFolder() {
    std::string found;
    for (const auto& e : stdfs::directory_iterator(stdfs::path(DriveC()) / kRoot))
        if (e.is_directory()) found = kFolder + e.path().filename().string();
    return found;
}

class WizardPages : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        stdfs::path root = stdfs::path(DriveC()) / kRoot;
        if (stdfs::exists(root))
            for (const auto& e : stdfs::directory_iterator(root)) Uninstall(kFolder + e.path().filename().string());
        stdfs::remove_all(root);
    }

    // Starts the wizard and waits until Next can be pressed on the first page.
    std::future<RunResult> Start(const std::vector<std::string>& args = {}) {
        package_ = Package(dir_);
        std::future<RunResult> engine =
            std::async(std::launch::async, [=, this] { return RunWine(package_, args, 400); });
        EXPECT_EQ(Tool({"wait-enabled", kTitle, "Next >"}).exitCode, 0);
        return engine;
    }

    // From the language page to the Ready page with valid entries, leaving every choice as it
    // starts; returns the destination folder.
    std::string ToReadyPage() {
        Press("Next >");
        ExpectPage(kFullTitle, "Welcome to the Wizard Pages Test Setup Wizard");
        Press("Next >");
        ExpectPage(kHeaderTitle, "License Agreement");
        EXPECT_EQ(Tool({"check", kTitle, kAcceptBox, "1"}).exitCode, 0);
        Press("Next >");
        ExpectPage(kHeaderTitle, "Information");
        Press("Next >");
        ExpectPage(kHeaderTitle, "User Information");
        EXPECT_EQ(Tool({"set-text", kTitle, kCustomField, "12"}).exitCode, 0);
        Press("Next >");
        ExpectPage(kHeaderTitle, "Choose Install Location");
        std::string folder = Read("text", kFolderField);
        Press("Next >");
        ExpectPage(kHeaderTitle, "Additional Tasks");
        Press("Next >");
        ExpectPage(kHeaderTitle, "Ready to Install");
        return folder;
    }

    TempDir dir_;
    std::string package_;
};

}  // namespace

TEST_F(WizardPages, ForwardBackLanguageSwitchUserInfoCheckAndCancel) {
    std::future<RunResult> engine = Start();

    // Language page: picking German switches the wizard at once, English switches back.
    ExpectPage(kFullTitle, "Choose the setup language");
    EXPECT_EQ(Read("state", kLanguageList), "vef");
    Screenshot("01-language");
    ExpectNamedControls("language");
    ASSERT_EQ(Tool({"choose", kTitle, kLanguageList, "German"}).exitCode, 0);
    EXPECT_EQ(Tool({"wait-enabled", kTitle, "Weiter >"}).exitCode, 0);
    EXPECT_EQ(Read("text", "Abbrechen"), "Abbrechen");
    Screenshot("01-language-german");
    ASSERT_EQ(Tool({"choose", kTitle, kLanguageList, "English"}).exitCode, 0);
    EXPECT_EQ(Tool({"wait-enabled", kTitle, "Next >"}).exitCode, 0);

    // Welcome: the description after the welcome text, the publisher line with the company link.
    Press("Next >");
    ExpectPage(kFullTitle, "Welcome to the Wizard Pages Test Setup Wizard");
    std::string welcome = Read("text", "1053");
    EXPECT_NE(welcome.find("\r\n\r\nA small test program.\r\nIt does nothing."), std::string::npos) << welcome;
    EXPECT_EQ(Read("text", "1103"), "Copyright \xC2\xA9 2026 ");
    EXPECT_EQ(Read("text", kCompanyLink), "Example Vendor");
    EXPECT_EQ(Read("state", "< Back"), "ve");
    Screenshot("02-welcome");
    ExpectNamedControls("welcome");
    EXPECT_TRUE(TabReaches(kCompanyLink));

    // License: the RTF text, the Print link, Next only while the box is ticked.
    Press("Next >");
    ExpectPage(kHeaderTitle, "License Agreement");
    EXPECT_NE(Read("text", kLicenseViewer).find("License terms of the test."), std::string::npos);
    EXPECT_EQ(Read("state", kPrintLink), "ve");
    EXPECT_EQ(Read("state", "Next >"), "vd");
    EXPECT_EQ(Read("state", kAcceptBox), "vef");
    Screenshot("03-license");
    ExpectNamedControls("license");
    EXPECT_TRUE(TabReaches(kPrintLink));
    ASSERT_EQ(Tool({"check", kTitle, kAcceptBox, "1"}).exitCode, 0);
    EXPECT_EQ(Read("state", "Next >"), "vefd");
    ASSERT_EQ(Tool({"check", kTitle, kAcceptBox, "0"}).exitCode, 0);
    EXPECT_EQ(Read("state", "Next >"), "vd");
    ASSERT_EQ(Tool({"check", kTitle, kAcceptBox, "1"}).exitCode, 0);

    // Readme: the plain text; the Print link belongs to the license page only.
    Press("Next >");
    ExpectPage(kHeaderTitle, "Information");
    std::string readme = Read("text", kLicenseViewer);
    EXPECT_EQ(readme.rfind("Readme of the test package.\r", 0), 0u) << readme;
    EXPECT_NE(readme.find("\nSecond line."), std::string::npos) << readme;
    EXPECT_EQ(Read("state", kPrintLink), "e");
    Screenshot("04-readme");
    ExpectNamedControls("readme");

    // User Information: required markers, the prefilled user name, a custom whole number "12a"
    // keeps the page and takes the focus; Back keeps what was typed.
    Press("Next >");
    ExpectPage(kHeaderTitle, "User Information");
    EXPECT_EQ(Read("text", "2402"), "User name:*");
    EXPECT_EQ(Read("text", "2404"), "Organisation:");
    EXPECT_EQ(Read("text", "2406"), "Seats:*");
    EXPECT_FALSE(Read("text", kUserName).empty());
    EXPECT_EQ(Read("state", kUserName), "vef");
    ASSERT_EQ(Tool({"set-text", kTitle, kCustomField, "12a"}).exitCode, 0);
    Press("Next >");
    EXPECT_EQ(Read("state", kCustomField), "vef");
    EXPECT_EQ(Read("text", kHeaderTitle), "User Information");
    Screenshot("05-user-information");
    ExpectNamedControls("user information");
    ASSERT_EQ(Tool({"set-text", kTitle, kUserName, " "}).exitCode, 0);
    ASSERT_EQ(Tool({"set-text", kTitle, kCustomField, "12"}).exitCode, 0);
    Press("Next >");
    EXPECT_EQ(Read("state", kUserName), "vef");
    ASSERT_EQ(Tool({"set-text", kTitle, kUserName, "Ann Example"}).exitCode, 0);
    Press("Next >");

    // Destination: the folder names the user and follows a changed name, until the user types a
    // folder of their own, which stays through Back and another name.
    ExpectPage(kHeaderTitle, "Choose Install Location");
    EXPECT_EQ(Read("text", kFolderField), kFolder + "Ann Example");
    EXPECT_EQ(Read("state", kComponentList), "ve");
    Screenshot("06-destination");
    ExpectNamedControls("destination");
    // Back to the User Information, another name, Next: the folder the Destination page shows then.
    auto folderAfterName = [](const std::string& name) {
        Press("< Back");
        ExpectPage(kHeaderTitle, "User Information");
        EXPECT_EQ(Tool({"set-text", kTitle, kUserName, name}).exitCode, 0);
        Press("Next >");
        ExpectPage(kHeaderTitle, "Choose Install Location");
        return Read("text", kFolderField);
    };
    EXPECT_EQ(folderAfterName("Bo Example"), kFolder + "Bo Example");
    ASSERT_EQ(Tool({"set-text", kTitle, kFolderField, kFolder + "mine"}).exitCode, 0);
    EXPECT_EQ(folderAfterName("Ann Example"), kFolder + "mine");
    Press("Next >");

    // Additional Tasks: both shortcut boxes start ticked.
    ExpectPage(kHeaderTitle, "Additional Tasks");
    EXPECT_EQ(Read("state", kStartMenuBox), "vec");
    EXPECT_EQ(Read("state", kDesktopBox), "vec");
    Screenshot("07-tasks");
    ExpectNamedControls("tasks");
    Press("Next >");

    // Ready: the destination and the tasks in the summary; Install is the next step; Back through
    // the pages keeps what was entered on them.
    ExpectPage(kHeaderTitle, "Ready to Install");
    std::string summary = Read("text", kReadySummary);
    EXPECT_EQ(summary.rfind("Destination folder:\r\n\t" + kFolder +
                                "mine\r\n\r\nAdditional tasks:\r\n\tCreate a Start menu folder\r\n"
                                "\tCreate a desktop shortcut",
                            0),
              0u)
        << summary;
    EXPECT_EQ(Read("state", "Install"), "vefd");
    Screenshot("08-ready");
    ExpectNamedControls("ready");
    Press("< Back");
    ExpectPage(kHeaderTitle, "Additional Tasks");
    Press("< Back");
    ExpectPage(kHeaderTitle, "Choose Install Location");
    Press("< Back");
    ExpectPage(kHeaderTitle, "User Information");
    EXPECT_EQ(Read("text", kUserName), "Ann Example");
    EXPECT_EQ(Read("text", kCustomField), "12");
    for (const char* page : {"Choose Install Location", "Additional Tasks", "Ready to Install"}) {
        Press("Next >");
        ExpectPage(kHeaderTitle, page);
    }

    // Cancel: No keeps the wizard on its page, Yes ends the run with 0 and installs nothing.
    Press("Cancel");
    EXPECT_EQ(Tool({"wait-window", kQuestionTitle}).exitCode, 0);
    Screenshot("08-ready-cancel-question");
    ASSERT_EQ(Tool({"click", kQuestionTitle, "No"}).exitCode, 0);
    EXPECT_NE(Read("state", "Install").find("ve"), std::string::npos);
    EXPECT_EQ(Read("text", kHeaderTitle), "Ready to Install");
    Press("Cancel");
    ASSERT_EQ(Tool({"click", kQuestionTitle, "Yes"}).exitCode, 0);

    RunResult run = engine.get();
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    WaitForWineProcesses();
    EXPECT_FALSE(stdfs::exists(stdfs::path(DriveC()) / kRoot));
}

// The untouched wizard installs what the silent run installs: the same files, uninstall log
// (shortcuts among its entries) and Programs and Features entry, in the same folder.
TEST_F(WizardPages, InstallThroughTheWizardLeavesWhatTheSilentRunLeaves) {
    RunResult silent = RunWine(Package(dir_), {"/S"}, 240);
    WaitForWineProcesses();
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    const std::string folder = OnlyFolder();
    ASSERT_FALSE(folder.empty());
    Installation bySilentRun = Installation::Of(folder);
    Uninstall(folder);
    ASSERT_FALSE(stdfs::exists(OnDriveC(folder)));

    std::future<RunResult> engine = Start();
    EXPECT_EQ(ToReadyPage(), folder);
    Press("Install");
    ExpectPage(kHeaderTitle, "Installing");
    Screenshot("09-installing");
    EXPECT_EQ(Tool({"wait-enabled", kTitle, "Finish"}).exitCode, 0);
    ExpectPage(kFullTitle, "Completing the Wizard Pages Test Setup Wizard");
    EXPECT_EQ(Read("text", "1053"),
              "Wizard Pages Test has been installed on your computer.\r\n\r\nClick Finish to close Setup.");
    EXPECT_EQ(Read("state", "Finish"), "vefd");
    Screenshot("10-finish");
    EXPECT_EQ(Read("state", "< Back").find('v'), std::string::npos);
    EXPECT_EQ(Read("state", "Cancel").find('v'), std::string::npos);
    Press("Finish");
    RunResult run = engine.get();
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    WaitForWineProcesses();

    Installation byWizard = Installation::Of(folder);
    EXPECT_EQ(byWizard.files["docs/readme.txt"], "read me");
    EXPECT_EQ(byWizard.files["bin/tool.dat"], "tool bytes");
    const std::string& log = byWizard.files["Uninstall.ini"];
    EXPECT_NE(log.find("\\Wizard Pages Test\\Pages Tool.lnk"), std::string::npos) << log;
    EXPECT_NE(log.find("\\Desktop\\Pages Tool.lnk"), std::string::npos) << log;
    EXPECT_NE(byWizard.entry.find("DisplayName"), std::string::npos) << byWizard.entry;
    EXPECT_EQ(byWizard.files, bySilentRun.files);
    EXPECT_EQ(byWizard.entry, bySilentRun.entry);
}
