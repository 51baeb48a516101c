// The Installation page's Uninstallation, Updater and Advanced tabs and the Options dialog under
// Wine, driven from outside with vtesttool in one builder run: switching the uninstaller and the
// update checker on enables their options, the options set there and a file option kept with the
// project ("Common Options" cleared) are saved, shown again when the project is opened, and the
// package built from the window installs Uninstall.exe and Updater.exe and leaves out the files the
// project's options exclude.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/BuilderWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

// Control and command ids of the window (builder/window/*Res.h).
const char kInstallationPage[] = "3111";
const char kNextTab[] = "3160";
const char kSaveProject[] = "3103";
const char kBuildProject[] = "3120";
const char kOptions[] = "3116";
const char kIncludeUninstaller[] = "5701";
const char kAddRemove[] = "5702";
const char kSilentUninstall[] = "5703";
const char kCommandField[] = "5714";
const char kIncludeUpdater[] = "5751";
const char kAutoCheck[] = "5764";
const char kFrequency[] = "5765";
const char kInstallSilently[] = "5766";
const char kSetupParameters[] = "5833";
const char kAllowNoSpace[] = "5834";
const char kCommonOptions[] = "5627";
const char kExtensions[] = "5654";
const char kInstallDir[] = "C:\\velmar-e2e-tool-tabs";

bool HasFlag(const std::string& title, const char* control, char flag) {
    return VTestTool({"state", title, control}).output.find(flag) != std::string::npos;
}

TEST(BuilderToolTabs, UninstallerUpdaterAndOptionsSetInTheWindowReachThePackage) {
    namespace fs = std::filesystem;
    ForgetBuilderSettings();
    // No start-up update check: the update checker lies beside the builder here.
    RunWine("reg",
            {"add", std::string(kBuilderSettingsKey) + "\\Settings", "/v", "OptionCheckForUpdates", "/t", "REG_DWORD",
             "/d", "0", "/f"},
            60);
    fs::remove_all(OnDriveC(kInstallDir));
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    // The builder's folder as installed, with the uninstaller and the update checker it packs.
    MakeBuilderFolder(vidir, {"Uninstall.exe", "Updater.exe"});
    fs::create_directories(projectDir / "app");
    std::ofstream(projectDir / "app/App.exe", std::ios::binary) << "app";
    std::ofstream(projectDir / "app/old.bak", std::ios::binary) << "old";
    const fs::path project = projectDir / "tools.vip";
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nGUID={0B6E2C1D-5A4F-4B3C-9D8E-7F6A5B4C3D2E}\r\nAppName=Tools\r\n"
           "AppVersion=1.0\r\nInstallLevel=0\r\nWindows 7=1\r\nWindows 8=1\r\nWindows 8.1=1\r\nWindows 10=1\r\n"
           "Windows 11=1\r\nTheme=0\r\nSetupFolder=Output\r\nSetupFileName=ToolsSetup\r\nSourceDir=app\r\n"
           "UpdateURL=https://example.invalid/update.txt\r\nInstallDir="
        << kInstallDir << "\r\nLanguages=English,\r\nDefaultLanguage=English\r\n";

    const std::string title = "tools.vip - Velmar Installer 8.6";
    // One builder run at a time; a step that fails leaves the window open, and the run closes it
    // (changes dropped) before the test ends.
    std::optional<BuilderRun> builder;
    auto endBuilder = [&] {
        const RunResult ended = builder->Close();
        EXPECT_FALSE(ended.timedOut) << ended.output;
        EXPECT_EQ(ended.exitCode, 0) << ended.output;
        EXPECT_FALSE(builder->AskedToSave());
        builder.reset();
    };

    builder.emplace(vidir, project);
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kInstallationPage}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);  // Uninstallation
    EXPECT_FALSE(HasFlag(title, kSilentUninstall, 'e')) << "the options wait for the uninstaller";
    ASSERT_EQ(VTestTool({"check", title, kIncludeUninstaller, "1"}).exitCode, 0);
    EXPECT_TRUE(HasFlag(title, kAddRemove, 'c')) << "switched on with the uninstaller";
    ASSERT_EQ(VTestTool({"check", title, kSilentUninstall, "1"}).exitCode, 0);
    EXPECT_FALSE(HasFlag(title, kCommandField, 'e')) << "its box is clear";

    ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);  // Updater
    ASSERT_EQ(VTestTool({"check", title, kIncludeUpdater, "1"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"check", title, kAutoCheck, "1"}).exitCode, 0);
    EXPECT_TRUE(HasFlag(title, kInstallSilently, 'e'));
    ASSERT_EQ(VTestTool({"choose", title, kFrequency, "Every Month"}).exitCode, 0);

    ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);  // Advanced
    ASSERT_EQ(VTestTool({"set-text", title, kSetupParameters, "/NOICONS"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"check", title, kAllowNoSpace, "1"}).exitCode, 0);

    // Options for this project only: ".bak" files stay out, and the shared settings stay as they are.
    ASSERT_EQ(VTestTool({"command", title, kOptions}).exitCode, 0);
    ASSERT_EQ(VTestTool({"check", "Options", kCommonOptions, "0"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"set-text", "Options", kExtensions, ".bak"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Options", "OK"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kSaveProject}).exitCode, 0);
    EXPECT_TRUE(WaitForFileText(project, "OptionExcludeExtensions=.bak\r\n")) << ReadAll(project.string());
    endBuilder();
    const std::string saved = ReadAll(project.string());
    for (const char* line :
         {"Uninstall=1\r\n", "ShowAddRemove=1\r\n", "SilentUninstall=1\r\n", "Updater=1\r\n", "AutoCheckUpdate=1\r\n",
          "UpdateFrequency=3\r\n", "SetupParameters=/NOICONS\r\n", "AllowInstallIfNoSpace=1\r\n",
          "<VIDir>\\Uninstall.exe?<InstallDir>\\Uninstall.exe?1?1\r\n",
          "<VIDir>\\Updater.exe?<InstallDir>\\Updater.exe?1?1\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    }
    EXPECT_EQ(RegQuery(std::string(kBuilderSettingsKey) + "\\Settings", "OptionExcludeExtensions"), "");

    // Opened again (taking the project's own options), the tabs show what was saved; the build
    // from the window packs both tools.
    builder.emplace(vidir, project);
    ASSERT_EQ(VTestTool({"click", "Velmar Installer", "Yes"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    EXPECT_TRUE(HasFlag(title, kSilentUninstall, 'c'));
    EXPECT_TRUE(HasFlag(title, kInstallSilently, 'e'));
    EXPECT_TRUE(HasFlag(title, kAllowNoSpace, 'c'));
    ASSERT_EQ(VTestTool({"command", title, kBuildProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", "Build", "Close"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u)
        << VTestTool({"text", "Build", "3901"}).output;
    ASSERT_EQ(VTestTool({"click", "Build", "Close"}).exitCode, 0);
    endBuilder();

    const RunResult install = RunWine((projectDir / "Output/ToolsSetup.exe").string(), {"/S"}, 180);
    EXPECT_EQ(install.exitCode, 0) << install.output;
    for (const char* file : {"App.exe", "Uninstall.exe", "Updater.exe"})
        EXPECT_TRUE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\" + file))) << file;
    EXPECT_FALSE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\old.bak")));
    // The installed uninstaller removes the installation.
    const RunResult uninstall = RunWine(std::string(kInstallDir) + "\\Uninstall.exe", {"/S"}, 300);
    WaitForWineProcesses();
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    EXPECT_FALSE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\App.exe")));
    fs::remove_all(OnDriveC(kInstallDir));
    ForgetBuilderSettings();
}

}  // namespace
