// The builder's main window under Wine, driven from outside with vtesttool: a project opened from
// the command line shows its General fields, edits and a change rule reach the saved file, and the
// saved project, first in the recent list, opens again at start-up with them; a missing project
// starts a new one; unsaved changes are asked about before they are lost; the user-interface
// language comes from the registry and changes at run time in the Options dialog; "/SFA" registers
// the project file type.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <utility>
#include <vector>

#include "tests/support/BuilderWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

// Control and command ids of the window (builder/window/*Res.h).
const char kProductName[] = "3203";
const char kProductNameLabel[] = "3202";
const char kInstallLevel[] = "3222";
const char kInternet[] = "3258";
const char kLanguageChoice[] = "5621";
const char kNewProject[] = "3100";
const char kSaveProject[] = "3103";
const char kOptions[] = "3116";
const char kNextTab[] = "3160";

// A second language with the few texts the checks read.
const char kTesterTexts[] =
    "[Messages]\r\n0=Hilfe mit F1\r\n2=Projekt \"%s\" speichern?\r\n3=Speichern\r\n"
    "[TabInfo]\r\n5=Produktname:\r\n[Options]\r\n0=Optionen\r\n5=Sprache:\r\n[Buttons]\r\n0=Gut\r\n1=Abbrechen\r\n";

void Reg(const std::vector<std::string>& args) { RunWine("reg", args, 60); }

// A builder folder of its own: the program and its language files, no updater beside it.
class BuilderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetBuilderSettings();
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "Data/Lng");
        fs::copy_file(DistDir() + "/VInstaller.exe", dir_ / "VInstaller.exe");
        fs::copy_file(DistDir() + "/Data/Lng/English.ini", dir_ / "Data/Lng/English.ini");
        std::ofstream(dir_ / "Data/Lng/Tester.ini", std::ios::binary) << kTesterTexts;
    }
    void TearDown() override {
        // A test that stopped early leaves its window open: close it, dropping its changes.
        for (auto& [title, run] : runs_) {
            if (run.wait_for(std::chrono::seconds(0)) == std::future_status::ready) continue;
            VTestTool({"close", title});
            if (run.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
                VTestTool({"click", "Save Changes", "No"});
            run.wait();
        }
        WaitForWineProcesses();
        ForgetBuilderSettings();
    }

    // Starts the builder, whose main window will carry title.
    std::shared_future<RunResult> Start(const std::string& title, const std::vector<std::string>& args) {
        std::shared_future<RunResult> run = std::async(
            std::launch::async, [this, args] { return RunWine((dir_ / "VInstaller.exe").string(), args, 300); });
        runs_.emplace_back(title, run);
        return run;
    }
    static void ExpectEnded(const std::shared_future<RunResult>& run) {
        const RunResult& result = run.get();
        EXPECT_FALSE(result.timedOut) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }

    std::vector<std::pair<std::string, std::shared_future<RunResult>>> runs_;
    TempDir tempDir_;
    std::filesystem::path dir_ = tempDir_.Path();
};

TEST_F(BuilderWindow, EditsOfAnOpenedProjectAreSavedAndShownAgain) {
    const std::string project = (dir_ / "demo.vip").string();
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nAppName=Demo\r\nAppVersion=2.0\r\n"
           "InstallLevel=1\r\nRunAsAdmin=1\r\nInstallDir=<ProgramFiles>\\Demo\r\n"
           "Windows 10=1\r\n";
    const std::string title = "demo.vip - Velmar Installer 8.6";
    auto run = Start(title, {ToWindowsPath(project)});
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kProductName}).output, ToolLine("Demo"));

    ASSERT_EQ(VTestTool({"set-text", title, kProductName, "Edited Product"}).exitCode, 0);
    // Parameters: "Current User only" moves the all-users folder aside, administrator rights go.
    ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", title, kInstallLevel}).exitCode, 0);
    ASSERT_EQ(VTestTool({"choose", title, kInstallLevel, "Current User only"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);  // Requirements
    ASSERT_EQ(VTestTool({"wait-enabled", title, kInternet}).exitCode, 0);
    ASSERT_EQ(VTestTool({"check", title, kInternet, "1"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kSaveProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"close", title}).exitCode, 0);  // saved: closes without a question
    ExpectEnded(run);

    const std::string saved = ReadAll(project);
    for (const char* line :
         {"AppName=Edited Product\r\n", "InstallLevel=0\r\n", "RunAsAdmin=0\r\n", "InstallDir=<AppData>\\Demo\r\n",
          "AltInstallDir=<ProgramFiles>\\Demo\r\n", "Internet=1\r\n", "AppVersion=2.0\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    }
    // The close remembered the window and the recent list; "Open Last Project" opens it again.
    EXPECT_EQ(RegQuery(std::string(kBuilderSettingsKey) + "\\Recent", "1"), ToWindowsPath(project));
    EXPECT_EQ(RegQuery(std::string(kBuilderSettingsKey) + "\\Settings", "Main_Maximized"), "0x0");
    EXPECT_FALSE(RegQuery(std::string(kBuilderSettingsKey) + "\\Settings", "Main_Width").empty());
    Reg({"add", std::string(kBuilderSettingsKey) + "\\Settings", "/v", "OptionOnStartup", "/t", "REG_DWORD", "/d", "2",
         "/f"});
    auto again = Start(title, {});
    EXPECT_EQ(VTestTool({"text", title, kProductName}).output, ToolLine("Edited Product"));
    EXPECT_NE(VTestTool({"state", title, kInternet}).output.find('c'), std::string::npos);  // ticked
    ASSERT_EQ(VTestTool({"close", title}).exitCode, 0);
    ExpectEnded(again);
}

TEST_F(BuilderWindow, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    const std::string title = "New Product - Velmar Installer 8.6";
    // A project path that does not exist starts a new project.
    auto run = Start(title, {ToWindowsPath((dir_ / "missing.vip").string())});
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kProductName}).output, ToolLine("New Product"));
    ASSERT_EQ(VTestTool({"set-text", title, kProductName, "Changed"}).exitCode, 0);

    // Cancel keeps the window and the edit.
    ASSERT_EQ(VTestTool({"close", title}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Save Changes", "Cancel"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kProductName}).output, ToolLine("Changed"));

    // No drops the edit for a new project, which then asks nothing before the next one.
    ASSERT_EQ(VTestTool({"command", title, kNewProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Save Changes", "No"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kProductName}).output, ToolLine("New Product"));
    ASSERT_EQ(VTestTool({"command", title, kNewProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"close", title}).exitCode, 0);
    ExpectEnded(run);
}

TEST_F(BuilderWindow, LanguageComesFromTheRegistryAndSwitchesAtRunTime) {
    Reg({"add", kBuilderSettingsKey, "/v", "Language", "/t", "REG_SZ", "/d", "Tester", "/f"});
    const std::string title = "New Product - Velmar Installer 8.6";
    auto run = Start(title, {});
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kProductNameLabel}).output, ToolLine("Produktname:"));

    ASSERT_EQ(VTestTool({"command", title, kOptions}).exitCode, 0);
    ASSERT_EQ(VTestTool({"choose", "Optionen", kLanguageChoice, "English"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Optionen", "Gut"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kProductNameLabel}).output, ToolLine("Product Name:"));
    EXPECT_EQ(RegQuery(kBuilderSettingsKey, "Language"), "English");
    ASSERT_EQ(VTestTool({"close", title}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Save Changes", "No"}).exitCode, 0);  // OK in the Options dialog marks the project
    ExpectEnded(run);

    // A language whose file is missing falls back to English without a word.
    Reg({"add", kBuilderSettingsKey, "/v", "Language", "/t", "REG_SZ", "/d", "Missing", "/f"});
    auto fallback = Start(title, {});
    EXPECT_EQ(VTestTool({"text", title, kProductNameLabel}).output, ToolLine("Product Name:"));
    ASSERT_EQ(VTestTool({"close", title}).exitCode, 0);
    ExpectEnded(fallback);
}

// "/SFA" makes project files open with this builder for every user and ends without a window.
TEST_F(BuilderWindow, FileTypeRegistrationForAllUsers) {
    const std::string builder = (dir_ / "VInstaller.exe").string();
    RunResult run = RunWine(builder, {"/sfa"}, 120);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string classes = "HKLM\\SOFTWARE\\Classes\\";
    EXPECT_EQ(RegQuery(classes + ".vip", ""), "vipfile");
    EXPECT_EQ(RegQuery(classes + "vipfile", ""), "Velmar Installer Project");
    EXPECT_EQ(RegQuery(classes + "vipfile\\DefaultIcon", ""), ToWindowsPath(builder) + ",1");
    EXPECT_EQ(RegQuery(classes + "vipfile\\shell\\open\\command", ""), "\"" + ToWindowsPath(builder) + "\" \"%1\"");
    Reg({"delete", classes + ".vip", "/f"});
    Reg({"delete", classes + "vipfile", "/f"});
}

}  // namespace
