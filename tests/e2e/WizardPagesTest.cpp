// The interactive wizard under Wine, driven page by page from outside with vtesttool: a package
// with two languages and the Welcome, License (acceptance box), Readme, User Information, Ready and
// Finish pages. Forward and Back through every page with a language switch, a User Information
// check that keeps the page, the Cancel question answered No and then Yes (exit code 0, nothing
// installed); and a whole install through the wizard that leaves what the silent run leaves.
// With VELMAR_SCREENSHOT_DIR set, each page is saved there as a PNG of the screen (ImageMagick's
// import; scripts/wizard-screenshots.sh runs these tests at several resolutions).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>

#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const char kTitle[] = "Wizard Pages Test Setup";
const char kQuestionTitle[] = "Exit Setup";
const char kRoot[] = "velmar-wizard-pages";

// Control ids of the pages (engine/wizard/*Res.h).
const char kLanguageList[] = "2101";
const char kCompanyLink[] = "1104";
const char kLicenseViewer[] = "2202";
const char kAcceptBox[] = "2204";
const char kPrintLink[] = "1005";
const char kUserName[] = "2403";
const char kCustomField[] = "2407";
const char kReadySummary[] = "2702";
const char kHeaderTitle[] = "1050";
const char kFullTitle[] = "1052";

const char kLicense[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b License terms} of the test.\\par "
    "See https://example.com/license for more.\\par}";

std::string Package(const TempDir& dir) {
    std::string ini =
        "[Setup]\r\nAppName=Wizard Pages Test\r\nAppVersion=1.0\r\nDefaultLanguage=English\r\n"
        "SetupParameters=-silentinstalluserinfo\r\n"
        "DialogWelcome=1\r\nShowPublisher=1\r\nBDID=261213\r\nCompanyName=Example Vendor\r\n"
        "WebSite=https://example.com\r\nAppDescription=A small test program.%nIt does nothing.\r\n"
        "DialogLicense=1\r\nAcceptAgreement=1\r\nDialogReadme=1\r\n"
        "DialogUserInfo=1\r\nInfoUserName=1\r\nInfoUserNameReq=1\r\nInfoCompany=1\r\n"
        "InfoCustom=1\r\nInfoCustomReq=1\r\nInfoCustomType=1\r\nInfoCustomName=Seats\r\n"
        "DialogReady=1\r\nDialogFinish=1\r\n"
        "Uninstall=1\r\nUninstallFileName=Uninstall.exe\r\nInstallDir=C:\\velmar-wizard-pages\\default\r\n"
        "TotalFiles=2\r\nSourceFiles=2\r\n"
        "[Files]\r\n0=<InstallDir>\\readme.txt?11\r\n1=<InstallDir>\\bin\\tool.dat?11\r\n";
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

void Screenshot(const std::string& name) {
    const char* dir = std::getenv("VELMAR_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    stdfs::create_directories(dir);
    RunResult shot = RunNative("import", {"-window", "root", (stdfs::path(dir) / (name + ".png")).string()});
    EXPECT_EQ(shot.exitCode, 0) << shot.output;
}

stdfs::path InstalledAt(const std::string& name) { return stdfs::path(DriveC()) / kRoot / name; }

// Every file below a folder with its bytes, by relative path; the uninstall log with the folder's
// name replaced, so that two installations into different folders compare.
std::map<std::string, std::string> Installed(const std::string& name) {
    std::map<std::string, std::string> files;
    for (const auto& e : stdfs::recursive_directory_iterator(InstalledAt(name))) {
        if (!e.is_regular_file()) continue;
        std::string bytes = ReadAll(e.path());
        std::string rel = stdfs::relative(e.path(), InstalledAt(name)).string();
        std::string folder = std::string("C:\\") + kRoot + "\\" + name;
        if (rel == "Uninstall.ini") {
            for (size_t at; (at = bytes.find(folder)) != std::string::npos;) bytes.replace(at, folder.size(), "<dir>");
        }
        files[rel] = rel == "Uninstall.exe" ? "" : bytes;
    }
    return files;
}

class WizardPages : public ::testing::Test {
protected:
    void SetUp() override { stdfs::remove_all(stdfs::path(DriveC()) / kRoot); }
    void TearDown() override {
        for (const char* name : {"silent", "wizard"}) {
            stdfs::path uninstaller = InstalledAt(name) / "Uninstall.exe";
            if (stdfs::exists(uninstaller)) RunWine(uninstaller.string(), {"/S"});
        }
        WaitForWineProcesses();
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
    }

    // Starts the wizard and waits until Next can be pressed on the first page.
    std::future<RunResult> Start(const std::vector<std::string>& args = {}) {
        package_ = Package(dir_);
        std::future<RunResult> engine =
            std::async(std::launch::async, [=, this] { return RunWine(package_, args, 400); });
        EXPECT_EQ(Tool({"wait-enabled", kTitle, "Next >"}).exitCode, 0);
        return engine;
    }

    // From the language page to the Ready page with valid entries.
    void ToReadyPage() {
        Press("Next >");
        ExpectPage(kFullTitle, "Welcome to the Wizard Pages Test Setup Wizard");
        Press("Next >");
        ExpectPage(kHeaderTitle, "License Agreement");
        ASSERT_EQ(Tool({"check", kTitle, kAcceptBox, "1"}).exitCode, 0);
        Press("Next >");
        ExpectPage(kHeaderTitle, "Information");
        Press("Next >");
        ExpectPage(kHeaderTitle, "User Information");
        ASSERT_EQ(Tool({"set-text", kTitle, kCustomField, "12"}).exitCode, 0);
        Press("Next >");
        ExpectPage(kHeaderTitle, "Ready to Install");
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

    // License: the RTF text, the Print link, Next only while the box is ticked.
    Press("Next >");
    ExpectPage(kHeaderTitle, "License Agreement");
    EXPECT_NE(Read("text", kLicenseViewer).find("License terms of the test."), std::string::npos);
    EXPECT_EQ(Read("state", kPrintLink), "ve");
    EXPECT_EQ(Read("state", "Next >"), "vd");
    EXPECT_EQ(Read("state", kAcceptBox), "vef");
    Screenshot("03-license");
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
    ASSERT_EQ(Tool({"set-text", kTitle, kUserName, " "}).exitCode, 0);
    ASSERT_EQ(Tool({"set-text", kTitle, kCustomField, "12"}).exitCode, 0);
    Press("Next >");
    EXPECT_EQ(Read("state", kUserName), "vef");
    ASSERT_EQ(Tool({"set-text", kTitle, kUserName, "Ann Example"}).exitCode, 0);
    Press("Next >");

    // Ready: the destination in the summary; Install is the next step; Back and forward again.
    ExpectPage(kHeaderTitle, "Ready to Install");
    std::string summary = Read("text", kReadySummary);
    EXPECT_EQ(summary.rfind("Destination folder:\r\n\tC:\\velmar-wizard-pages\\default", 0), 0u) << summary;
    EXPECT_EQ(Read("state", "Install"), "vefd");
    Screenshot("08-ready");
    Press("< Back");
    ExpectPage(kHeaderTitle, "User Information");
    EXPECT_EQ(Read("text", kUserName), "Ann Example");
    EXPECT_EQ(Read("text", kCustomField), "12");
    Press("Next >");
    ExpectPage(kHeaderTitle, "Ready to Install");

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
    EXPECT_FALSE(stdfs::exists(stdfs::path(DriveC()) / kRoot / "default"));
}

TEST_F(WizardPages, InstallThroughTheWizardLeavesWhatTheSilentRunLeaves) {
    const std::string silentDir = std::string("C:\\") + kRoot + "\\silent";
    const std::string wizardDir = std::string("C:\\") + kRoot + "\\wizard";
    // Both runs find the common parent folder, so neither records it.
    stdfs::create_directories(stdfs::path(DriveC()) / kRoot);
    RunResult silent = RunWine(Package(dir_), {"/S", "/D", silentDir}, 240);
    WaitForWineProcesses();
    ASSERT_EQ(silent.exitCode, 0) << silent.output;

    std::future<RunResult> engine = Start({"/D", wizardDir});
    ToReadyPage();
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

    std::map<std::string, std::string> wizard = Installed("wizard");
    EXPECT_EQ(wizard["readme.txt"], "read me");
    EXPECT_EQ(wizard["bin/tool.dat"], "tool bytes");
    EXPECT_EQ(wizard, Installed("silent"));
}
