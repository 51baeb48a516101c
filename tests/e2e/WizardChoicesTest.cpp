// The choices of the Destination and Additional Tasks pages in real runs under Wine, checked from
// outside: a silent run installs what the untouched pages would (a component that starts unticked
// is left out, the custom check box and list give their variables); the wizard, driven with
// vtesttool, refuses an empty folder and a drive without room, then installs into the chosen folder
// without an unticked component and with only the shortcuts whose boxes stay ticked; a folder that
// cannot be created stops the install run with its message and rolls it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "shared/ini/IniDocument.h"
#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const std::string kApp = "C:\\VelmarChoices\\App";

// Two components: the program (ticked, fixed) and the documents (unticked unless asked); the custom check box
// starts ticked ("InfoCustomBoxReq"), the custom list on its second item; a file named after the
// variables shows what they were while installing.
std::string ChoicesIni(const std::string& extraSetup = "", bool documentsTicked = false) {
    return "[Setup]\r\nAppName=Choices App\r\nAppVersion=1.0\r\nGUID={7A41C0DE-5E2B-4C3D-9F10-2B3C4D5E6F70}\r\n"
           "Uninstall=1\r\nInstallDir=" +
           kApp +
           "\r\nTotalFiles=3\r\nTotalSize=3000\r\nCustomComponents=1\r\nCustomComponentsText=Parts\r\n"
           "InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\nInfoCustomBoxName=Sample data\r\n"
           "CustomComboBox=1\r\nCustomComboBoxName=Edition\r\nCustomComboBoxItems=Home##Pro\r\nCustomComboDefItem="
           "1\r\n" +
           extraSetup +
           "[Components]\r\n0=Program*?The program*?\\Bin\\*?1000*?No*?Yes\r\n"
           "1=Documents*?Manuals*?\\Docs\\*?1000*?Yes*?" +
           (documentsTicked ? "Yes" : "No") +
           "\r\n"
           "[Files]\r\n0=<InstallDir>\\Bin\\app.exe?11\r\n1=<InstallDir>\\Docs\\manual.txt?11\r\n"
           "2=<InstallDir>\\choice-<CHECKBOX>-<COMBOBOX>-<COMBOBOXINDEX>-<COMPONENT2>.txt?11\r\n";
}

const char kShortcuts[] =
    "[Shortcuts]\r\n0=<ProgramGroup>\\Choices App.lnk*?<InstallDir>\\Bin\\app.exe*?*?*?*?*?0*?Normal*?No\r\n"
    "1=<Desktop>\\Choices App.lnk*?<InstallDir>\\Bin\\app.exe*?*?*?*?*?0*?Normal*?No\r\n";

PackageAssembler ChoicesPackage(const std::string& ini) {
    PackageAssembler a = TestPackage(ini, ReadAll(DistDir() + "/Languages/English.lng"));
    a.AddDataFile("0", "MZ").AddDataFile("1", "manual").AddDataFile("2", "choice");
    a.AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
    return a;
}

class WizardChoices : public ::testing::Test {
protected:
    void SetUp() override { stdfs::remove_all(DriveC() + "/VelmarChoices"); }
    void TearDown() override { stdfs::remove_all(DriveC() + "/VelmarChoices"); }
};

TEST_F(WizardChoices, SilentRunInstallsWhatTheUntouchedPagesChoose) {
    TempDir dir;
    std::string setup = dir / "setup.exe";
    ASSERT_TRUE(ChoicesPackage(ChoicesIni()).WriteTo(setup));
    RunResult r = RunWine(setup, {"/S", "/L"}, 180);
    WaitForWineProcesses();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(stdfs::exists(OnDriveC(kApp + "\\Bin\\app.exe")));
    EXPECT_FALSE(stdfs::exists(OnDriveC(kApp + "\\Docs\\manual.txt")));
    EXPECT_TRUE(stdfs::exists(OnDriveC(kApp + "\\choice-1-Pro-1-0.txt"))) << "installed: " << [&] {
        std::string names;
        for (const auto& e : stdfs::directory_iterator(OnDriveC(kApp))) names += e.path().filename().string() + " ";
        return names;
    }();
}

const char kTitle[] = "Choices App Setup";
// Control ids of the pages (engine/wizard/*Res.h).
const char kHeaderTitle[] = "1050";
const char kFolderField[] = "1606";
const char kComponentList[] = "1613";
const char kStartMenuBox[] = "1702";
const char kDesktopBox[] = "1703";
const char kMessageText[] = "65535";  // the text of a message box

RunResult Tool(const std::vector<std::string>& args) { return RunWine(DistDir() + "/Tools/vtesttool.exe", args, 120); }

std::string Read(const char* verb, const std::string& control) {
    std::string out = Tool({verb, kTitle, control}).output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void ExpectPage(const std::string& title) {
    for (int i = 0; i < 50 && Read("text", kHeaderTitle) != title; ++i) Tool({"exit", "0"});
    ASSERT_EQ(Read("text", kHeaderTitle), title);
}

// Next keeps the page with a warning that starts so; OK closes it.
void ExpectRefusal(const std::string& folder, const std::string& warningStart) {
    ASSERT_EQ(Tool({"set-text", kTitle, kFolderField, folder}).exitCode, 0);
    ASSERT_EQ(Tool({"click", kTitle, "Next >"}).exitCode, 0);
    std::string warning = Read("text", kMessageText);
    EXPECT_EQ(warning.substr(0, warningStart.size()), warningStart) << folder;
    ASSERT_EQ(Tool({"click", kTitle, "OK"}).exitCode, 0);
    // The box closes after the click: the topmost window of the title is the wizard again.
    for (int i = 0; i < 50 && Tool({"list", kTitle}).output.find(std::string(kMessageText) + "\t") != std::string::npos;
         ++i)
        Tool({"exit", "0"});
    ExpectPage("Choose Install Location");
}

TEST_F(WizardChoices, WizardInstallsWhatThePagesChose) {
    std::string ini = ChoicesIni(
                          "DialogDestinationFolder=1\r\nDialogAdditionalTasks=1\r\nAllowInstallIfNoSpace=0\r\n"
                          "ProgramGroup=Velmar Choices\r\n",
                          true) +
                      kShortcuts;
    TempDir dir;
    std::string setup = dir / "setup.exe";
    ASSERT_TRUE(ChoicesPackage(ini).WriteTo(setup));
    std::future<RunResult> engine = std::async(std::launch::async, [&] { return RunWine(setup, {}, 150); });
    ASSERT_EQ(Tool({"wait-enabled", kTitle, "Next >"}).exitCode, 0);
    ExpectPage("Choose Install Location");
    EXPECT_EQ(Read("text", kFolderField), kApp);

    ExpectRefusal("", "Choose a valid folder in which to install");
    ExpectRefusal("Q:\\Nowhere\\App", "There is not enough free space on drive Q:");

    const std::string chosen = "C:\\VelmarChoices\\Chosen";
    ASSERT_EQ(Tool({"set-text", kTitle, kFolderField, chosen}).exitCode, 0);
    ASSERT_EQ(Tool({"check-item", kTitle, kComponentList, "1", "0"}).exitCode, 0);
    ASSERT_EQ(Tool({"click", kTitle, "Next >"}).exitCode, 0);

    ExpectPage("Additional Tasks");
    ASSERT_EQ(Tool({"check", kTitle, kStartMenuBox, "0"}).exitCode, 0);
    EXPECT_EQ(Read("state", kDesktopBox), "vec");
    ASSERT_EQ(Tool({"click", kTitle, "Install"}).exitCode, 0);

    RunResult run = engine.get();
    WaitForWineProcesses();
    EXPECT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_FALSE(stdfs::exists(OnDriveC(kApp)));
    EXPECT_TRUE(stdfs::exists(OnDriveC(chosen + "\\Bin\\app.exe")));
    EXPECT_FALSE(stdfs::exists(OnDriveC(chosen + "\\Docs\\manual.txt")));
    EXPECT_TRUE(stdfs::exists(OnDriveC(chosen + "\\choice-1-Pro-1-0.txt")));
    ini::IniDocument log = ini::IniDocument::Parse(ReadAll(OnDriveC(chosen + "\\Uninstall.ini")));
    std::string links;
    for (size_t i = 0; i < log.KeyCount("Files"); ++i) {
        std::string path = log.ReadString("Files", std::to_string(i));
        if (path.size() > 4 && path.substr(path.size() - 4) == ".lnk") links += path + "\n";
    }
    EXPECT_NE(links.find("\\Desktop\\Choices App.lnk"), std::string::npos) << links;
    EXPECT_EQ(links.find("Velmar Choices"), std::string::npos) << links;
    EXPECT_EQ(links.find("Docs"), std::string::npos) << links;

    RunResult u = RunWine(OnDriveC(chosen + "\\Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(u.exitCode, 0) << u.output;
    EXPECT_FALSE(stdfs::exists(OnDriveC(chosen)));
    EXPECT_TRUE(links.empty() || !stdfs::exists(OnDriveC(links.substr(0, links.find('\n')))));
}

// A file stands where the destination needs a folder: the install run stops with the folder's
// message, and OK rolls the run back (exit code 99) without leaving anything beside that file.
TEST_F(WizardChoices, FolderThatCannotBeCreatedStopsTheInstall) {
    const stdfs::path blocked = OnDriveC("C:\\VelmarChoices\\blocked");
    stdfs::create_directories(blocked.parent_path());
    { std::ofstream(blocked) << "a file, not a folder"; }
    TempDir dir;
    std::string setup = dir / "setup.exe";
    ASSERT_TRUE(ChoicesPackage(ChoicesIni("DialogDestinationFolder=1\r\n")).WriteTo(setup));
    std::future<RunResult> engine = std::async(std::launch::async, [&] { return RunWine(setup, {}, 150); });
    ASSERT_EQ(Tool({"wait-enabled", kTitle, "Install"}).exitCode, 0);
    ExpectPage("Choose Install Location");
    ASSERT_EQ(Tool({"set-text", kTitle, kFolderField, "C:\\VelmarChoices\\blocked\\App"}).exitCode, 0);
    ASSERT_EQ(Tool({"click", kTitle, "Install"}).exitCode, 0);

    std::string message = Tool({"text", "Error", kMessageText}).output;
    EXPECT_EQ(message.rfind("The folder cannot be created:\r\nC:\\VelmarChoices\\blocked\r\n", 0), 0u) << message;
    ASSERT_EQ(Tool({"click", "Error", "OK"}).exitCode, 0);
    RunResult run = engine.get();
    WaitForWineProcesses();
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 99) << run.output;
    std::vector<std::string> left;
    for (const auto& e : stdfs::directory_iterator(blocked.parent_path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"blocked"});
    EXPECT_TRUE(stdfs::is_regular_file(blocked));
}

}  // namespace
