// The Shortcuts tab and the Register page in the builder's window under Wine, driven from outside
// with vtesttool: a shortcut (its target picked with "Select File or Folder"), a file association,
// an environment variable and a library registration are added through their editors, with the
// editors' refusals of a repeated shortcut and of an extension with its dot; the project is saved,
// opened again with the same rows, built from the window, and the package installs silently with
// the shortcut, the variable and the registration, which the uninstaller takes away again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shared/text/Text.h"
#include "tests/support/BuilderWindow.h"
#include "tests/support/LnkReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Command and control ids of the window (builder/window/*Res.h; an editor's field of column c is
// 4100 + 4c, its "..." 4100 + 4c + 2).
const char kInstallationPage[] = "3111";
const char kRegisterPage[] = "3114";
const char kNextTab[] = "3160";
const char kSaveProject[] = "3103";
const char kBuildProject[] = "3120";
const char kRows[] = "4002";
const char kAdd[] = "4003";
const char kProgramGroup[] = "4412";
const char kPickerPath[] = "4403";
const char kInstallDir[] = "C:\\velmar-e2e-register";
// The package installs for the current user, so its association lives in the user's classes (Wine's
// HKCR shows only the machine's).
const char kClasses[] = "HKCU\\Software\\Classes\\";
const char kClassKey[] = "HKCR\\CLSID\\{7E1A5C3D-9B2F-4E8A-A1C6-5D4B3F2E1A09}";
const char kEnvironment[] = "HKCU\\Environment";

std::string Field(int column, int part = 0) { return std::to_string(4100 + 4 * column + part); }

void Do(const std::vector<std::string>& args) {
    const RunResult r = VTestTool(args);
    ASSERT_EQ(r.exitCode, 0) << args[0] << " " << (args.size() > 2 ? args[2] : "") << ": " << r.output;
}

void CleanUp() {
    fs::remove_all(OnDriveC(kInstallDir));
    ForgetBuilderSettings();
    RunWine("reg", {"delete", kEnvironment, "/v", "VELMAR_E2E_REG", "/f"}, 60);
    RunWine("reg", {"delete", kClassKey, "/f"}, 60);
    for (const char* key : {".velmarreg", "velmarregfile"})
        RunWine("reg", {"delete", std::string(kClasses) + key, "/f", "/reg:32"}, 60);
}

TEST(BuilderRegister, ListsMadeInTheWindowInstallAndUninstall) {
    CleanUp();
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    MakeBuilderFolder(vidir, {"Uninstall.exe"});
    fs::create_directories(projectDir / "app");
    std::ofstream(projectDir / "app/App.exe", std::ios::binary) << "app";
    fs::copy_file(DistDir() + "/Tools/vselfreg.dll", projectDir / "app/vselfreg.dll");
    const fs::path project = projectDir / "demo.vip";
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nGUID={0A7C3E21-5B9D-4F6A-8E1C-2D3B4A5F6E70}\r\nAppName=Demo\r\n"
           "AppVersion=1.0\r\nCompanyName=Velmar Tests\r\nInstallLevel=0\r\nWindows 7=1\r\nWindows 8=1\r\n"
           "Windows 8.1=1\r\nWindows 10=1\r\nWindows 11=1\r\nTheme=0\r\nSetupFolder=Output\r\n"
           "SetupFileName=DemoSetup\r\nSourceDir=app\r\nMainExe=<InstallDir>\\App.exe\r\nUninstall=1\r\nInstallDir="
        << kInstallDir << "\r\nLanguages=English,\r\nDefaultLanguage=English\r\n";
    const std::string title = "demo.vip - Velmar Installer 8.6";

    const std::string shortcutRow = "<Desktop>\tApp\t<InstallDir>\\App.exe\t\t\t<InstallDir>\t\t0\tMaximized\tNo";
    const std::string associationRow = "velmarreg\t<InstallDir>\\App.exe\tVelmar Reg Document\t\t0";
    const std::string environmentRow = "VELMAR_E2E_REG\t<InstallDir>\\bin\tOverwrite\tYes\tUser";
    const std::string registrationRow = "DLL/ActiveX\t<InstallDir>\\vselfreg.dll\tYes";
    {
        BuilderRun builder(vidir, project, 600);
        Do({"wait-window", title});
        Do({"command", title, kInstallationPage});
        Do({"command", title, kNextTab});
        Do({"wait-enabled", title, kAdd});
        Do({"choose", title, kProgramGroup, "<CompanyName>\\<AppName>"});

        // A shortcut whose target comes from the picker, opened on the main executable: the name
        // and the working directory follow the picked file.
        Do({"click", title, kAdd});
        Do({"set-text", "Create Shortcut", Field(2), "<MainExecutable>"});
        Do({"click", "Create Shortcut", Field(2, 2)});
        EXPECT_EQ(VTestTool({"text", "Select File or Folder", kPickerPath}).output, ToolLine("<InstallDir>\\App.exe"));
        Do({"click", "Select File or Folder", "OK"});
        EXPECT_EQ(VTestTool({"text", "Create Shortcut", Field(1)}).output, ToolLine("App"));
        EXPECT_EQ(VTestTool({"text", "Create Shortcut", Field(5)}).output, ToolLine("<InstallDir>"));
        Do({"choose", "Create Shortcut", Field(8), "Maximized"});
        Do({"click", "Create Shortcut", "OK"});
        // The same location and name again, in other letter case: refused, the editor stays.
        Do({"click", title, kAdd});
        Do({"set-text", "Create Shortcut", Field(2), "<InstallDir>\\App.exe"});
        Do({"set-text", "Create Shortcut", Field(1), "APP"});
        Do({"click", "Create Shortcut", "OK"});
        EXPECT_NE(VTestTool({"text", "Velmar Installer", "65535"}).output.find("<Desktop>\\APP"), std::string::npos);
        Do({"click", "Velmar Installer", "OK"});
        Do({"click", "Create Shortcut", "Cancel"});

        // An association: first typed with its dot (refused), then without.
        Do({"command", title, kRegisterPage});
        Do({"wait-enabled", title, kAdd});
        Do({"click", title, kAdd});
        Do({"set-text", "Add File Association", Field(0), ".velmarreg"});
        Do({"click", "Add File Association", "OK"});
        Do({"click", "Error", "OK"});
        Do({"set-text", "Add File Association", Field(0), "velmarreg"});
        Do({"set-text", "Add File Association", Field(1), "<InstallDir>\\App.exe"});
        Do({"set-text", "Add File Association", Field(2), "Velmar Reg Document"});
        Do({"click", "Add File Association", "OK"});

        Do({"command", title, kNextTab});
        Do({"click", title, kAdd});
        Do({"set-text", "Add Environment Variable", Field(0), "VELMAR_E2E_REG"});
        Do({"set-text", "Add Environment Variable", Field(1), "<InstallDir>\\bin"});
        Do({"choose", "Add Environment Variable", Field(2), "Overwrite"});
        Do({"choose", "Add Environment Variable", Field(4), "User"});
        Do({"click", "Add Environment Variable", "OK"});

        Do({"command", title, kNextTab});
        Do({"click", title, kAdd});
        Do({"set-text", "Add Registration", Field(1), "<InstallDir>\\vselfreg.dll"});
        Do({"click", "Add Registration", "OK"});

        Do({"command", title, kSaveProject});
        ASSERT_TRUE(WaitForFileText(project, "[Others]")) << ReadAll(project.string());
        const RunResult ended = builder.Close();
        EXPECT_EQ(ended.exitCode, 0) << ended.output;
    }
    const std::string saved = ReadAll(project.string());
    EXPECT_NE(saved.find("ProgramGroup=<CompanyName>\\<AppName>\r\n"), std::string::npos) << saved;

    // Opened again: the rows as they were added; then built from the window.
    {
        BuilderRun builder(vidir, project, 600);
        Do({"wait-window", title});
        Do({"command", title, kInstallationPage});
        Do({"command", title, kNextTab});
        EXPECT_EQ(VTestTool({"rows", title, kRows}).output, ToolLine(shortcutRow));
        EXPECT_EQ(VTestTool({"text", title, kProgramGroup}).output, ToolLine("<CompanyName>\\<AppName>"));
        Do({"command", title, kRegisterPage});
        EXPECT_EQ(VTestTool({"rows", title, kRows}).output, ToolLine(associationRow));
        Do({"command", title, kNextTab});
        EXPECT_EQ(VTestTool({"rows", title, kRows}).output, ToolLine(environmentRow));
        Do({"command", title, kNextTab});
        EXPECT_EQ(VTestTool({"rows", title, kRows}).output, ToolLine(registrationRow));
        Do({"command", title, kBuildProject});
        Do({"wait-enabled", "Build", "Close"});
        EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
        Do({"click", "Build", "Close"});
        builder.Close();
    }

    const fs::path setup = projectDir / "Output/DemoSetup.exe";
    ASSERT_TRUE(fs::exists(setup));
    const RunResult installed = RunWine(setup.string(), {"/S"}, 180);
    WaitForWineProcesses();
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    const std::string app = kInstallDir;
    const std::string log = ReadAll(OnDriveC(app + "\\Uninstall.ini").string());
    const size_t at = log.find("Desktop\\App.lnk");
    ASSERT_NE(at, std::string::npos) << log;
    const size_t start = log.rfind('=', at) + 1;
    const std::string link = log.substr(start, log.find('\r', at) - start);
    const std::optional<LnkContents> lnk = ReadLnk(ReadAll(OnDriveC(link).string()));
    ASSERT_TRUE(lnk) << link;
    EXPECT_TRUE(text::EqualsNoCase(lnk->target, app + "\\App.exe")) << lnk->target;
    EXPECT_TRUE(text::EqualsNoCase(lnk->workingFolder, app)) << lnk->workingFolder;
    EXPECT_EQ(lnk->showCommand, 3u);  // maximized
    EXPECT_EQ(RegQuery(kEnvironment, "VELMAR_E2E_REG"), app + "\\bin");
    EXPECT_EQ(RegQuery(std::string(kClassKey) + "\\InprocServer32", ""), app + "\\vselfreg.dll");
    EXPECT_EQ(RegQuery(std::string(kClasses) + ".velmarreg", ""), "velmarregfile");
    EXPECT_EQ(RegQuery(std::string(kClasses) + "velmarregfile", ""), "Velmar Reg Document");

    const RunResult removed = RunWine(OnDriveC(app + "\\Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(removed.exitCode, 0) << removed.output;
    EXPECT_FALSE(fs::exists(OnDriveC(link)));
    EXPECT_NE(RunWine("reg", {"query", kEnvironment, "/v", "VELMAR_E2E_REG"}, 60).exitCode, 0);
    EXPECT_NE(RunWine("reg", {"query", kClassKey}, 60).exitCode, 0) << "the library is still registered";
    EXPECT_NE(RunWine("reg", {"query", std::string(kClasses) + ".velmarreg"}, 60).exitCode, 0);
    CleanUp();
}

}  // namespace
