// The Prerequisites tab of the builder's window under Wine, driven from outside with vtesttool: a
// runtime is ticked and an additional prerequisite with two conditions is made in the editor, the
// project is saved and opened again in a new builder, which builds it; the package then finds the
// runtime, evaluates the conditions, runs the prerequisite's command and installs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/BuilderWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

// Control and command ids of the window (builder/window/*Res.h).
const char kSaveProject[] = "3103";
const char kBuildProject[] = "3120";
const char kNextTab[] = "3160";
const char kAddRow[] = "4003";
const char kJava[] = "5412";
const char kJavaVersion[] = "5422";
// The prerequisite editor.
const char kEditor[] = "Add Prerequisite";
const char kName[] = "5502";
const char kCommand[] = "5504";
const char kConditionType[] = "5514";
const char kObject[] = "5516";
const char kValue[] = "5518";
const char kAddCondition[] = "5519";

const char kJavaKey[] = "HKLM\\SOFTWARE\\JavaSoft\\JRE";
const char kInstallDir[] = "C:\\velmar-e2e-prereq\\App";
const char kMarker[] = "C:\\velmar-e2e-prereq\\marker.txt";

bool Has(const std::string& flags, char flag) { return flags.find(flag) != std::string::npos; }

TEST(BuilderPrerequisites, MadeInTheWindowSavedReopenedBuiltAndRun) {
    namespace fs = std::filesystem;
    ForgetBuilderSettings();
    const fs::path root = OnDriveC("C:\\velmar-e2e-prereq");
    fs::remove_all(root);
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    MakeBuilderFolder(vidir);
    fs::create_directories(projectDir / "app");
    std::ofstream(projectDir / "app/App.exe", std::ios::binary) << "app";
    const fs::path project = projectDir / "prereq.vip";
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nGUID={0B7E4C1A-5D2F-4A3B-9C8D-7E6F5A4B3C2D}\r\nAppName=Prereq\r\n"
           "AppVersion=1.0\r\nInstallLevel=0\r\nWindows 7=1\r\nWindows 8=1\r\nWindows 8.1=1\r\nWindows 10=1\r\n"
           "Windows 11=1\r\nTheme=0\r\nSetupFolder=Output\r\nSetupFileName=PrereqSetup\r\nSourceDir=app\r\nInstallDir="
        << kInstallDir << "\r\nLanguages=English,\r\nDefaultLanguage=English\r\n";

    {
        BuilderRun builder(vidir, project);
        const std::string& title = builder.Title();
        ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
        for (int tab = 0; tab < 3; ++tab) ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        ASSERT_EQ(VTestTool({"wait-enabled", title, kAddRow}).exitCode, 0);

        // A runtime's version is chosen only while it is required.
        EXPECT_FALSE(Has(VTestTool({"state", title, kJavaVersion}).output, 'e'));
        ASSERT_EQ(VTestTool({"check", title, kJava, "1"}).exitCode, 0);
        EXPECT_TRUE(Has(VTestTool({"state", title, kJavaVersion}).output, 'e'));
        ASSERT_EQ(VTestTool({"choose", title, kJavaVersion, "11"}).exitCode, 0);
        // Unticking Java sets its choice back to "8".
        ASSERT_EQ(VTestTool({"check", title, kJava, "0"}).exitCode, 0);
        EXPECT_EQ(VTestTool({"text", title, kJavaVersion}).output, "8\r\n");
        ASSERT_EQ(VTestTool({"check", title, kJava, "1"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"choose", title, kJavaVersion, "11"}).exitCode, 0);

        ASSERT_EQ(VTestTool({"click", title, kAddRow}).exitCode, 0);
        ASSERT_EQ(VTestTool({"wait-window", kEditor}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", kEditor, kName, "Marker Tool"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", kEditor, kCommand,
                             std::string("C:\\windows\\system32\\cmd.exe /c echo done > ") + kMarker})
                      .exitCode,
                  0);
        // OK without conditions keeps the editor open with a message.
        ASSERT_EQ(VTestTool({"click", kEditor, "OK"}).exitCode, 0);
        EXPECT_EQ(
            VTestTool({"text", "Velmar Installer", "The list of conditions is empty. Add at least one condition."})
                .exitCode,
            0);
        ASSERT_EQ(VTestTool({"click", "Velmar Installer", "OK"}).exitCode, 0);

        // A comparison takes a value; a type without one empties and disables the field.
        ASSERT_EQ(VTestTool({"choose", kEditor, kConditionType, "7. Variable greater or equal"}).exitCode, 0);
        EXPECT_TRUE(Has(VTestTool({"state", kEditor, kValue}).output, 'e'));
        ASSERT_EQ(VTestTool({"set-text", kEditor, kValue, "1.0"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"choose", kEditor, kConditionType, "3. Folder exists"}).exitCode, 0);
        EXPECT_FALSE(Has(VTestTool({"state", kEditor, kValue}).output, 'e'));
        EXPECT_EQ(VTestTool({"text", kEditor, kValue}).output, "\r\n");
        ASSERT_EQ(VTestTool({"set-text", kEditor, kObject, "C:\\windows"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"click", kEditor, kAddCondition}).exitCode, 0);
        ASSERT_EQ(VTestTool({"choose", kEditor, kConditionType, "1. File exists"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", kEditor, kObject, kMarker}).exitCode, 0);
        ASSERT_EQ(VTestTool({"click", kEditor, kAddCondition}).exitCode, 0);
        ASSERT_EQ(VTestTool({"click", kEditor, "OK"}).exitCode, 0);

        ASSERT_EQ(VTestTool({"command", title, kSaveProject}).exitCode, 0);
        const RunResult ended = builder.Close();
        EXPECT_EQ(ended.exitCode, 0) << ended.output;
        EXPECT_FALSE(builder.AskedToSave());
    }
    const std::string saved = ReadAll(project.string());
    EXPECT_NE(saved.find("Java=1\r\nJavaVersion=3\r\n"), std::string::npos) << saved;
    EXPECT_NE(
        saved.find(std::string("[Prerequisites]\r\n0=Marker Tool*?C:\\windows\\system32\\cmd.exe /c echo done > ") +
                   kMarker + "*?Any*?All conditions must succeed*?No*?3. Folder exists|C:\\windows||;" +
                   "1. File exists|" + kMarker + "||;\r\n"),
        std::string::npos)
        << saved;

    // A new builder shows what was saved and builds it (every tab stores its fields first).
    {
        BuilderRun builder(vidir, project);
        const std::string& title = builder.Title();
        ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
        ASSERT_EQ(VTestTool({"command", title, kBuildProject}).exitCode, 0);
        ASSERT_EQ(VTestTool({"wait-enabled", "Build", "Close"}).exitCode, 0);
        EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
        ASSERT_EQ(VTestTool({"click", "Build", "Close"}).exitCode, 0);
        const RunResult ended = builder.Close();
        EXPECT_EQ(ended.exitCode, 0) << ended.output;
        EXPECT_FALSE(builder.AskedToSave());
    }

    // Java 17 is there; the marker is not (its folder is), so the prerequisite's command runs
    // before the install.
    RunWine("reg", {"add", kJavaKey, "/v", "CurrentVersion", "/d", "17", "/f", "/reg:64"}, 60);
    fs::create_directories(root);
    const fs::path setup = projectDir / "Output/PrereqSetup.exe";
    ASSERT_TRUE(fs::exists(setup));
    const RunResult installed = RunWine(setup.string(), {"/S"}, 180);
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_TRUE(fs::exists(OnDriveC(kMarker)));
    EXPECT_EQ(ReadAll(OnDriveC(std::string(kInstallDir) + "\\App.exe").string()), "app");

    RunWine("reg", {"delete", kJavaKey, "/f", "/reg:64"}, 60);
    ForgetBuilderSettings();
    fs::remove_all(root);
}

}  // namespace
