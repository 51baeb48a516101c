// The System page's lists made in the builder's window under Wine, driven from outside with
// vtesttool: one item added to each of the Registry, INI Files, Variables and Commands lists through
// its editor, the project saved; the project opened again in a new builder, built from the window
// without changes, and the package installed silently does what each item says (a registry value,
// an INI value holding a variable, a command's marker file); the uninstaller takes the registry and
// INI values away again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/BuilderWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

// Ids of the window (builder/window/*Res.h): menu commands, the list tab's "Add..." and the item
// editors' fields (column c of a list at 4100 + 4 * c).
const char kSystemPage[] = "3113";
const char kNextTab[] = "3160";
const char kSaveProject[] = "3103";
const char kBuildProject[] = "3120";
const char kAdd[] = "4003";
std::string Field(int column) { return std::to_string(4100 + 4 * column); }

const char kValueKey[] = "HKCU\\Software\\VelmarListsE2E";
const char kInstallDir[] = "C:\\velmar-e2e-lists";

// Opens the editor with "Add...", fills its fields (a text, a choice's entry, or a check box's
// "0"/"1") and presses OK.
void AddItem(const std::string& window, const std::string& editor,
             const std::vector<std::tuple<const char*, int, std::string>>& fields) {
    ASSERT_EQ(VTestTool({"click", window, kAdd}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-window", editor}).exitCode, 0);
    for (const auto& [verb, column, value] : fields) {
        ASSERT_EQ(VTestTool({verb, editor, Field(column), value}).exitCode, 0) << editor << " column " << column;
    }
    ASSERT_EQ(VTestTool({"click", editor, "OK"}).exitCode, 0);
}

TEST(BuilderLists, SystemListsMadeInTheWindowReloadBuildAndInstall) {
    namespace fs = std::filesystem;
    ForgetBuilderSettings();
    RunWine("reg", {"delete", kValueKey, "/f"}, 60);
    fs::remove_all(OnDriveC(kInstallDir));
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    MakeBuilderFolder(vidir, {"Uninstall.exe"});
    fs::create_directories(projectDir / "app");
    std::ofstream(projectDir / "app/App.exe", std::ios::binary) << "app";
    const fs::path project = projectDir / "lists.vip";
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nGUID={0B7D3C9E-2A41-4F6B-9C8D-7E6F5A4B3C2D}\r\nAppName=Lists\r\n"
           "AppVersion=1.0\r\nInstallLevel=0\r\nWindows 7=1\r\nWindows 8=1\r\nWindows 8.1=1\r\nWindows 10=1\r\n"
           "Windows 11=1\r\nTheme=0\r\nSetupFolder=Output\r\nSetupFileName=ListsSetup\r\nSourceDir=app\r\n"
           "Uninstall=1\r\nInstallDir="
        << kInstallDir << "\r\nLanguages=English,\r\nDefaultLanguage=English\r\n";

    {
        BuilderRun builder(vidir, project);
        const std::string& title = builder.Title();
        ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
        ASSERT_EQ(VTestTool({"command", title, kSystemPage}).exitCode, 0);
        AddItem(title, "Add Registry Value",
                {{"set-text", 0, "HKEY_CURRENT_USER\\Software\\VelmarListsE2E"},
                 {"set-text", 1, "Answer"},
                 {"choose", 2, "REG_DWORD"},
                 {"set-text", 3, "42"}});
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        AddItem(title, "Add INI Value",
                {{"set-text", 0, "<InstallDir>\\settings.ini"},
                 {"set-text", 1, "Main"},
                 {"set-text", 2, "Data"},
                 {"set-text", 3, "<ListsVar>"}});
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        AddItem(title, "Add Variable",
                {{"set-text", 0, "<ListsVar>"},
                 {"set-text", 1, "HKEY_CURRENT_USER\\Software\\VelmarListsE2E\\None"},
                 {"set-text", 2, "Missing"},
                 {"set-text", 4, "<AppName>-default"}});
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        AddItem(title, "Add Command",
                {{"set-text", 0, "<SystemDir>\\cmd.exe"},
                 {"set-text", 1, "/c echo done> \"<InstallDir>\\command.txt\""},
                 {"choose", 2, "Hide"},
                 {"choose", 3, "After Installation"},
                 {"check", 4, "1"}});
        ASSERT_EQ(VTestTool({"command", title, kSaveProject}).exitCode, 0);
        EXPECT_TRUE(WaitForFileText(project,
                                    "[Commands]\r\n"
                                    "0=<SystemDir>\\cmd.exe*?/c echo done> \"<InstallDir>\\command.txt\"*?Hide*?"
                                    "After Installation*?Yes*?Any*?No\r\n"))
            << ReadAll(project.string());
        const std::string saved = ReadAll(project.string());
        for (const char* row :
             {"[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\VelmarListsE2E*?Answer*?REG_DWORD*?42*?Yes*?Yes*?"
              "Default\r\n",
              "[INI]\r\n0=<InstallDir>\\settings.ini*?Main*?Data*?<ListsVar>*?Yes*?Yes*?No\r\n",
              "[Variables]\r\n0=<ListsVar>*?HKEY_CURRENT_USER\\Software\\VelmarListsE2E\\None*?Missing*?STRING*?"
              "<AppName>-default*?Default\r\n"})
            EXPECT_NE(saved.find(row), std::string::npos) << row << saved;
        EXPECT_EQ(builder.Close().exitCode, 0);
        EXPECT_FALSE(builder.AskedToSave());
    }

    // Opened again, the lists load as saved: the build from the window makes the package of them, and
    // nothing is left to save.
    const std::string before = ReadAll(project.string());
    {
        BuilderRun builder(vidir, project);
        ASSERT_EQ(VTestTool({"wait-window", builder.Title()}).exitCode, 0);
        ASSERT_EQ(VTestTool({"command", builder.Title(), kSystemPage}).exitCode, 0);
        ASSERT_EQ(VTestTool({"command", builder.Title(), kBuildProject}).exitCode, 0);
        ASSERT_EQ(VTestTool({"wait-enabled", "Build", "Close"}).exitCode, 0);
        EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
        ASSERT_EQ(VTestTool({"click", "Build", "Close"}).exitCode, 0);
        EXPECT_EQ(builder.Close().exitCode, 0);
        EXPECT_FALSE(builder.AskedToSave());
    }
    EXPECT_EQ(ReadAll(project.string()), before);

    const fs::path setup = projectDir / "Output/ListsSetup.exe";
    const RunResult install = RunWine(setup.string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(install.exitCode, 0) << install.output;
    EXPECT_EQ(RegQuery(kValueKey, "Answer"), "0x2a");
    const std::string settings = ReadAll(OnDriveC(std::string(kInstallDir) + "\\settings.ini").string());
    EXPECT_NE(settings.find("Data=Lists-default\r\n"), std::string::npos) << settings;
    EXPECT_TRUE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\command.txt")));

    const RunResult uninstall = RunWine(OnDriveC(std::string(kInstallDir) + "\\Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    EXPECT_EQ(RegQuery(kValueKey, "Answer"), "");
    EXPECT_FALSE(fs::exists(OnDriveC(std::string(kInstallDir) + "\\settings.ini")));

    fs::remove_all(OnDriveC(kInstallDir));
    RunWine("reg", {"delete", kValueKey, "/f"}, 60);
    ForgetBuilderSettings();
}

}  // namespace
