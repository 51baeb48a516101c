// Making a package from the builder's window under Wine, driven from outside with vtesttool: the
// Files and Folders tab shows the project's source directory, a file is added through the
// open-file and Add Files dialogs, the project is saved with it, built from the window (the Build
// dialog reaches its end), and the dialog's Test button starts the package, which installs
// silently (no interface); the package also installs with /S. A brand-new project keeps the
// defaults (the Modern interface): it builds with the Modern-interface engine, installs silently
// with its uninstall log, and its welcome window's Install button installs. (Wine's folder picker
// does not go to a folder it is given, so choosing the source directory is covered by the Windows
// unit tests; the new project gets its file through Add Files.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "tests/support/BuilderWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

// Control and command ids of the window (builder/window/*Res.h) and of the system's dialogs.
const char kNewProject[] = "3100";
const char kInstallationPage[] = "3111";
const char kSaveProject[] = "3103";
const char kSaveProjectAs[] = "3104";
const char kOutputFolderField[] = "3307";
const char kIncludeUninstaller[] = "5701";
const char kNextTab[] = "3160";
const char kModernWelcomeLine[] = "3001";  // the Modern welcome window's welcome line
const char kBuildProject[] = "3120";
const char kSourceField[] = "3502";
const char kAddFiles[] = "3510";
const char kFileNameField[] = "1148";  // the open-file dialog's file name
const char kInstallDir[] = "C:\\velmar-e2e-window-build";

TEST(BuilderBuild, PackageMadeInTheWindowBuildsTestsAndInstalls) {
    namespace fs = std::filesystem;
    ForgetBuilderSettings();
    fs::remove_all(OnDriveC(kInstallDir));
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    MakeBuilderFolder(vidir);
    fs::create_directories(projectDir / "app/Docs");
    std::ofstream(projectDir / "app/App.exe", std::ios::binary) << "app";
    std::ofstream(projectDir / "app/Docs/readme.txt", std::ios::binary) << "docs";
    std::ofstream(projectDir / "extra.txt", std::ios::binary) << "extra";
    const fs::path project = projectDir / "demo.vip";
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nGUID={6F1C2A7E-3B4D-4E5F-8A9B-0C1D2E3F4A5C}\r\nAppName=Demo\r\n"
           "AppVersion=1.0\r\nInstallLevel=0\r\nWindows 7=1\r\nWindows 8=1\r\nWindows 8.1=1\r\nWindows 10=1\r\n"
           "Windows 11=1\r\nTheme=0\r\nSetupFolder=Output\r\n"
           "SetupFileName=DemoSetup\r\nSourceDir=app\r\nInstallDir="
        << kInstallDir << "\r\nLanguages=English,\r\nDefaultLanguage=English\r\n";

    // A step that fails leaves the window open: the run closes it (changes dropped) when the test ends.
    BuilderRun builder(vidir, project);
    const std::string& title = builder.Title();
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kInstallationPage}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", title, kAddFiles}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kSourceField}).output, ToolLine("app"));

    // Add Files: the open-file dialog, then the Add dialog with the file's name.
    ASSERT_EQ(VTestTool({"click", title, kAddFiles}).exitCode, 0);
    ASSERT_EQ(
        VTestTool({"set-text", "Open", kFileNameField, ToWindowsPath((projectDir / "extra.txt").string())}).exitCode,
        0);
    ASSERT_EQ(VTestTool({"click", "Open", "Open"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Add Files...", "OK"}).exitCode, 0);

    ASSERT_EQ(VTestTool({"command", title, kSaveProject}).exitCode, 0);
    EXPECT_TRUE(WaitForFileText(project, "extra.txt?<InstallDir>\\extra.txt?1?1\r\n")) << ReadAll(project.string());

    // Build from the window: the dialog ends with Test; Test starts the package (no interface: it
    // installs silently).
    ASSERT_EQ(VTestTool({"command", title, kBuildProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", "Build", "Close"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
    const fs::path setup = projectDir / "Output/DemoSetup.exe";
    EXPECT_TRUE(fs::exists(setup));
    ASSERT_EQ(VTestTool({"click", "Build", "Test"}).exitCode, 0);
    EXPECT_TRUE(WaitForFileText(OnDriveC(std::string(kInstallDir) + "\\extra.txt")));
    WaitForWineProcesses();  // the builder keeps running; the package has ended

    const RunResult ended = builder.Close();
    EXPECT_FALSE(ended.timedOut) << ended.output;
    EXPECT_EQ(ended.exitCode, 0) << ended.output;

    for (const char* file : {"App.exe", "Docs\\readme.txt", "extra.txt"})
        EXPECT_TRUE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\" + file))) << file;
    fs::remove_all(OnDriveC(kInstallDir));
    const RunResult silent = RunWine(setup.string(), {"/S"}, 180);
    EXPECT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(ReadAll(OnDriveC(std::string(kInstallDir) + "\\extra.txt").string()), "extra");
    fs::remove_all(OnDriveC(kInstallDir));
    ForgetBuilderSettings();
}

TEST(BuilderBuild, NewDefaultProjectBuildsAModernPackage) {
    namespace fs = std::filesystem;
    ForgetBuilderSettings();
    const std::string installDir = "C:\\Program Files (x86)\\New Product";
    fs::remove_all(OnDriveC(installDir));
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    // The builder's folder as installed, with the Modern-interface engine and the default logo.
    MakeBuilderFolder(vidir, {"Uninstall.exe", "Data/Engine.dat", "Bitmaps/Logo/01.bmp"});
    fs::create_directories(projectDir);
    std::ofstream(projectDir / "App.exe", std::ios::binary) << "app";
    // The builder starts on an older Classic project of the same file name as the new one, so that
    // the window has one title before New Project and after Save As.
    const fs::path older = fs::path(temp.Path()) / "old/New.vip", project = projectDir / "New.vip";
    fs::create_directories(older.parent_path());
    std::ofstream(older, std::ios::binary) << "[Setup]\r\nVIVersion=8.6\r\nAppName=Old\r\nTheme=1\r\n";

    BuilderRun builder(vidir, older);
    const std::string fresh = "New Product - Velmar Installer 8.6";
    ASSERT_EQ(VTestTool({"wait-window", builder.Title()}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", builder.Title(), kNewProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-window", fresh}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", fresh, kInstallationPage}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", fresh, kAddFiles}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", fresh, kAddFiles}).exitCode, 0);
    ASSERT_EQ(
        VTestTool({"set-text", "Open", kFileNameField, ToWindowsPath((projectDir / "App.exe").string())}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Open", "Open"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Add Files...", "OK"}).exitCode, 0);
    // Files and Folders, Shortcuts, Uninstallation: the uninstaller, so that the run leaves its log.
    for (int tab = 0; tab < 2; ++tab) ASSERT_EQ(VTestTool({"command", fresh, kNextTab}).exitCode, 0);
    ASSERT_EQ(VTestTool({"check", fresh, kIncludeUninstaller, "1"}).exitCode, 0);
    // The package goes beside the project rather than into the user's documents.
    ASSERT_EQ(VTestTool({"set-text", fresh, kOutputFolderField, "Output"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", fresh, kSaveProjectAs}).exitCode, 0);
    ASSERT_EQ(VTestTool({"set-text", "Save As", kFileNameField, ToWindowsPath(project.string())}).exitCode, 0);
    ASSERT_EQ(VTestTool({"click", "Save As", "Save"}).exitCode, 0);
    ASSERT_TRUE(WaitForFileText(project, "Theme=2\r\n")) << ReadAll(project.string());

    ASSERT_EQ(VTestTool({"command", builder.Title(), kBuildProject}).exitCode, 0);
    // The new project names no main executable: the build offers to go and set it; No builds on.
    ASSERT_EQ(VTestTool({"click", "Velmar Installer", "No"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", "Build", "Close"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
    ASSERT_EQ(VTestTool({"click", "Build", "Close"}).exitCode, 0);
    const RunResult ended = builder.Close();
    EXPECT_EQ(ended.exitCode, 0) << ended.output;

    const fs::path setup = projectDir / "Output/Setup.exe";
    const RunResult silent = RunWine(setup.string(), {"/S"}, 180);
    EXPECT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(ReadAll(OnDriveC(installDir + "\\App.exe").string()), "app");
    const std::string log = ReadAll(OnDriveC(installDir + "\\Uninstall.ini").string());
    EXPECT_NE(log.find("App.exe"), std::string::npos) << log;
    const auto uninstall = [&] {
        const RunResult removed = RunWine(OnDriveC(installDir + "\\Uninstall.exe").string(), {"/S"}, 180);
        WaitForWineProcesses();
        EXPECT_EQ(removed.exitCode, 0) << removed.output;
        EXPECT_FALSE(fs::exists(OnDriveC(installDir + "\\App.exe")));
    };
    uninstall();

    // The wizard: the Modern welcome window, whose Install button installs with the defaults.
    std::future<RunResult> wizard = std::async(std::launch::async, [&] { return RunWine(setup.string(), {}, 240); });
    const std::string wizardTitle = "New Product Setup";
    ASSERT_EQ(VTestTool({"wait-enabled", wizardTitle, "Install"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", wizardTitle, kModernWelcomeLine}).output, ToolLine("Welcome to New Product Setup"));
    ASSERT_EQ(VTestTool({"click", wizardTitle, "Install"}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", wizardTitle, "Finish"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(OnDriveC(installDir + "\\App.exe")));
    ASSERT_EQ(VTestTool({"click", wizardTitle, "Finish"}).exitCode, 0);
    const RunResult wizardRun = wizard.get();
    EXPECT_FALSE(wizardRun.timedOut) << wizardRun.output;
    EXPECT_EQ(wizardRun.exitCode, 0) << wizardRun.output;
    WaitForWineProcesses();
    uninstall();
    fs::remove_all(OnDriveC(installDir));
    ForgetBuilderSettings();
}

}  // namespace
