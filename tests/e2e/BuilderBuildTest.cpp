// Making a package from the builder's window under Wine, driven from outside with vtesttool: the
// Files and Folders tab shows the project's source directory, a file is added through the
// open-file and Add Files dialogs, the project is saved with it, built from the window (the Build
// dialog reaches its end), and the dialog's Test button starts the package, which installs
// silently (no interface); the package also installs with /S. (Wine's folder picker does not go
// to a folder it is given, so choosing the source directory is covered by the Windows unit tests.)
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

// Control and command ids of the window (builder/window/*Res.h) and of the system's dialogs.
const char kInstallationPage[] = "3111";
const char kSaveProject[] = "3103";
const char kBuildProject[] = "3120";
const char kSourceField[] = "3502";
const char kAddFiles[] = "3510";
const char kFileNameField[] = "1148";  // the open-file dialog's file name
const char kSettingsKey[] = "HKCU\\Software\\Kestrova\\Velmar Installer";
const char kInstallDir[] = "C:\\velmar-e2e-window-build";

RunResult Tool(const std::vector<std::string>& args) { return RunWine(DistDir() + "/Tools/vtesttool.exe", args, 120); }

std::string Line(const std::string& text) { return text + "\r\n"; }  // as the tool prints a text

// Waits up to two minutes for a file, and for text in it when given.
bool WaitForFile(const std::filesystem::path& path, const std::string& text = {}) {
    for (int i = 0; i < 240; ++i) {
        if (std::filesystem::exists(path) && ReadAll(path.string()).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(BuilderBuild, PackageMadeInTheWindowBuildsTestsAndInstalls) {
    namespace fs = std::filesystem;
    RunWine("reg", {"delete", kSettingsKey, "/f"}, 60);
    fs::remove_all(OnDriveC(kInstallDir));
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    // The builder's folder as installed: the program, its texts, the engine and a setup language.
    fs::create_directories(vidir / "Data/Lng");
    fs::create_directories(vidir / "Languages");
    for (const char* file :
         {"VInstaller.exe", "Data/Lng/English.ini", "Data/Engine1.dat", "Data/Engine2.dat", "Languages/English.lng"})
        fs::copy_file(DistDir() + "/" + file, vidir / file);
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

    const std::string title = "demo.vip - Velmar Installer 8.6";
    std::future<RunResult> builder = std::async(std::launch::async, [&] {
        return RunWine((vidir / "VInstaller.exe").string(), {ToWindowsPath(project.string())}, 300);
    });
    // A step that fails leaves the window open: it is closed (changes dropped) before the test ends.
    struct CloseOnExit {
        const std::string& title;
        std::future<RunResult>& run;
        ~CloseOnExit() {
            if (!run.valid() || run.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return;
            Tool({"close", title});
            if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                Tool({"click", "Save Changes", "No"});
            run.wait();
        }
    } closeOnExit{title, builder};
    ASSERT_EQ(Tool({"wait-window", title}).exitCode, 0);
    ASSERT_EQ(Tool({"command", title, kInstallationPage}).exitCode, 0);
    ASSERT_EQ(Tool({"wait-enabled", title, kAddFiles}).exitCode, 0);
    EXPECT_EQ(Tool({"text", title, kSourceField}).output, Line("app"));

    // Add Files: the open-file dialog, then the Add dialog with the file's name.
    ASSERT_EQ(Tool({"click", title, kAddFiles}).exitCode, 0);
    ASSERT_EQ(Tool({"set-text", "Open", kFileNameField, ToWindowsPath((projectDir / "extra.txt").string())}).exitCode,
              0);
    ASSERT_EQ(Tool({"click", "Open", "Open"}).exitCode, 0);
    ASSERT_EQ(Tool({"click", "Add Files...", "OK"}).exitCode, 0);

    ASSERT_EQ(Tool({"command", title, kSaveProject}).exitCode, 0);
    EXPECT_TRUE(WaitForFile(project, "extra.txt?<InstallDir>\\extra.txt?1?1\r\n")) << ReadAll(project.string());

    // Build from the window: the dialog ends with Test; Test starts the package (no interface: it
    // installs silently).
    ASSERT_EQ(Tool({"command", title, kBuildProject}).exitCode, 0);
    ASSERT_EQ(Tool({"wait-enabled", "Build", "Close"}).exitCode, 0);
    EXPECT_EQ(Tool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
    const fs::path setup = projectDir / "Output/DemoSetup.exe";
    EXPECT_TRUE(fs::exists(setup));
    ASSERT_EQ(Tool({"click", "Build", "Test"}).exitCode, 0);
    EXPECT_TRUE(WaitForFile(OnDriveC(std::string(kInstallDir) + "\\extra.txt")));
    WaitForWineProcesses();  // the builder keeps running; the package has ended

    ASSERT_EQ(Tool({"close", title}).exitCode, 0);
    if (builder.wait_for(std::chrono::seconds(10)) != std::future_status::ready) Tool({"click", "Save Changes", "No"});
    const RunResult ended = builder.get();
    EXPECT_FALSE(ended.timedOut) << ended.output;
    EXPECT_EQ(ended.exitCode, 0) << ended.output;

    for (const char* file : {"App.exe", "Docs\\readme.txt", "extra.txt"})
        EXPECT_TRUE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\" + file))) << file;
    fs::remove_all(OnDriveC(kInstallDir));
    const RunResult silent = RunWine(setup.string(), {"/S"}, 180);
    EXPECT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(ReadAll(OnDriveC(std::string(kInstallDir) + "\\extra.txt").string()), "extra");
    fs::remove_all(OnDriveC(kInstallDir));
    RunWine("reg", {"delete", kSettingsKey, "/f"}, 60);
}

}  // namespace
