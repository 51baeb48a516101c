// The Interface page under Wine, driven from outside with vtesttool: in one builder run an
// interface is picked, a dialog switched off and the license page on (its "I accept" box follows),
// a second setup language ticked, a user-information field, the components page with a component
// added through its editor and finish actions with the restart rule; the saved project opens again
// with every choice, and the package built from the window carries them in its Setup configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shared/package/SetupArchive.h"
#include "tests/support/BuilderWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"
#include "tests/unit/builder/BuildFixture.h"

using namespace testing_support;

namespace {

// Command and control ids of the window (builder/window/*Res.h).
const char kInterfacePage[] = "3112";
const char kNextTab[] = "3160";
const char kSaveProject[] = "3103";
const char kBuildProject[] = "3120";
const char kTheme[] = "4802";
const char kLicensePage[] = "4822";
const char kUserInfoPage[] = "4824";
const char kReadyPage[] = "4827";
const char kLicenseFile[] = "4834";
const char kAccept[] = "4840";
const char kLanguages[] = "4902";
const char kDefaultLanguage[] = "4904";
const char kUserName[] = "4951";
const char kUserNameRequired[] = "4952";
const char kShowComponents[] = "6020";
const char kComponentsName[] = "6022";
const char kComponentRows[] = "4002";
const char kAddComponent[] = "4003";
const char kComponentName[] = "6102";
const char kComponentLink[] = "6108";
const char kLaunch[] = "5001";
const char kLaunchFile[] = "5003";
const char kLaunchChecked[] = "5005";
const char kCustomAction[] = "5010";
const char kCustomActionName[] = "5012";
const char kCustomActionCommand[] = "5014";
const char kRestart[] = "5020";

TEST(BuilderInterface, ChoicesMadeOnThePageAreSavedReopenedAndBuilt) {
    namespace fs = std::filesystem;
    ForgetBuilderSettings();
    TempDir temp;
    const fs::path vidir = fs::path(temp.Path()) / "vi", projectDir = fs::path(temp.Path()) / "proj";
    // The builder's folder: the program, its texts, the engines, two setup languages and the
    // classic wizard's default pictures.
    MakeBuilderFolder(vidir, {"Languages/German.lng"});
    for (const char* folder : {"Bitmaps/Wizard", "Bitmaps/Header"}) fs::create_directories(vidir / folder);
    for (const char* picture : {"Bitmaps/Wizard/01.bmp", "Bitmaps/Header/01.bmp"})
        std::ofstream(vidir / picture, std::ios::binary) << "BM";
    fs::create_directories(projectDir / "app");
    std::ofstream(projectDir / "app/App.exe", std::ios::binary) << "app";
    std::ofstream(projectDir / "eula.txt", std::ios::binary) << "terms";
    const fs::path project = projectDir / "iface.vip";
    std::ofstream(project, std::ios::binary)
        << "\xEF\xBB\xBF[Setup]\r\nVIVersion=8.6\r\nGUID={0B7C6D5E-4F3A-4B2C-9D8E-7F6A5B4C3D2E}\r\nAppName=Iface\r\n"
           "AppVersion=1.0\r\nInstallLevel=0\r\nWindows 10=1\r\nWindows 11=1\r\nTheme=2\r\nSetupFolder=Output\r\n"
           "SetupFileName=IfaceSetup\r\nSourceDir=app\r\nInstallDir=<AppData>\\Iface\r\nLanguages=English,\r\n"
           "DefaultLanguage=English\r\n";

    {
        BuilderRun builder(vidir, project);
        const std::string& title = builder.Title();
        ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
        ASSERT_EQ(VTestTool({"command", title, kInterfacePage}).exitCode, 0);

        // Main: Classic offers every page; the license page ticks its "I accept" box.
        ASSERT_EQ(VTestTool({"choose", title, kTheme, "Classic Wizard"}).exitCode, 0);
        EXPECT_EQ(builder.State(kReadyPage), ToolLine("vec"));
        ASSERT_EQ(VTestTool({"check", title, kReadyPage, "0"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"check", title, kUserInfoPage, "1"}).exitCode, 0);
        EXPECT_EQ(builder.State(kAccept), ToolLine("v"));
        ASSERT_EQ(VTestTool({"check", title, kLicensePage, "1"}).exitCode, 0);
        EXPECT_EQ(builder.State(kAccept), ToolLine("vec"));
        ASSERT_EQ(VTestTool({"set-text", title, kLicenseFile, "eula.txt"}).exitCode, 0);

        // Languages: German ticked besides English; the default stays the first ticked.
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        ASSERT_EQ(VTestTool({"check-item", title, kLanguages, "1", "1"}).exitCode, 0);
        EXPECT_EQ(VTestTool({"text", title, kDefaultLanguage}).output, ToolLine("English"));

        // User Information: the user name, whose "Required" it enables.
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        EXPECT_EQ(builder.State(kUserNameRequired), ToolLine("v"));
        ASSERT_EQ(VTestTool({"check", title, kUserName, "1"}).exitCode, 0);
        EXPECT_EQ(builder.State(kUserNameRequired), ToolLine("ve"));

        // Custom: the components page, offered once shown, with a component made in its editor.
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        EXPECT_EQ(builder.State(kAddComponent), ToolLine("v"));
        ASSERT_EQ(VTestTool({"check", title, kShowComponents, "1"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", title, kComponentsName, "Pick parts"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"click", title, kAddComponent}).exitCode, 0);
        ASSERT_EQ(VTestTool({"wait-window", "Add Component"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", "Add Component", kComponentName, "Program"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", "Add Component", kComponentLink, "$SourceDir"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"click", "Add Component", "OK"}).exitCode, 0);
        EXPECT_EQ(VTestTool({"rows", title, kComponentRows}).output, ToolLine("Program\t\t$SourceDir\t\tYes\tNo"));

        // Finish: a restart takes both actions away, and gives them back when it goes.
        ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
        ASSERT_EQ(VTestTool({"check", title, kLaunch, "1"}).exitCode, 0);
        EXPECT_EQ(builder.State(kLaunchChecked), ToolLine("vec"));
        ASSERT_EQ(VTestTool({"set-text", title, kLaunchFile, "<InstallDir>\\App.exe"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"check", title, kRestart, "1"}).exitCode, 0);
        EXPECT_EQ(builder.State(kLaunch), ToolLine("v"));
        EXPECT_EQ(builder.State(kCustomAction), ToolLine("v"));
        ASSERT_EQ(VTestTool({"check", title, kRestart, "0"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"check", title, kCustomAction, "1"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", title, kCustomActionName, "Visit Web Site"}).exitCode, 0);
        ASSERT_EQ(VTestTool({"set-text", title, kCustomActionCommand, "<WebSite>"}).exitCode, 0);

        ASSERT_EQ(VTestTool({"command", title, kSaveProject}).exitCode, 0);
        EXPECT_TRUE(WaitForFileText(project, "CustomAction=1")) << ReadAll(project.string());
        EXPECT_EQ(builder.Close().exitCode, 0);
    }
    const std::string saved = ReadAll(project.string());
    for (const char* line :
         {"Theme=1\r\n", "DialogReady=0\r\n", "DialogLicense=1\r\n", "AcceptAgreement=1\r\n",
          "Languages=English,German,\r\n", "InfoUserName=1\r\n", "LaunchFile=0\r\n", "CustomAction=1\r\n",
          "RestartComputer=0\r\n", "CustomComponents=1\r\n", "CustomComponentsText=Pick parts\r\n",
          "[Components]\r\n0=Program*?*?$SourceDir*?*?Yes*?No\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;

    // Opened again, the page shows the saved choices; the package built from it carries them.
    BuilderRun builder(vidir, project);
    const std::string& title = builder.Title();
    ASSERT_EQ(VTestTool({"wait-window", title}).exitCode, 0);
    ASSERT_EQ(VTestTool({"command", title, kInterfacePage}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", title, kTheme}).output, ToolLine("Classic Wizard"));
    EXPECT_EQ(builder.State(kReadyPage), ToolLine("ve"));
    EXPECT_EQ(builder.State(kAccept), ToolLine("vec"));
    for (int tab = 0; tab < 3; ++tab) ASSERT_EQ(VTestTool({"command", title, kNextTab}).exitCode, 0);
    EXPECT_EQ(VTestTool({"rows", title, kComponentRows}).output, ToolLine("Program\t\t$SourceDir\t\tYes\tNo"));
    ASSERT_EQ(VTestTool({"command", title, kBuildProject}).exitCode, 0);
    ASSERT_EQ(VTestTool({"wait-enabled", "Build", "Close"}).exitCode, 0);
    EXPECT_EQ(VTestTool({"text", "Build", "3901"}).output.rfind("Build completed successfully.\t", 0), 0u);
    ASSERT_EQ(VTestTool({"click", "Build", "Close"}).exitCode, 0);
    EXPECT_EQ(builder.Close().exitCode, 0);

    const auto package = build::testing::ReadPackage((projectDir / "Output/IfaceSetup.exe").string());
    ASSERT_TRUE(package);
    const ini::IniDocument& config = package->config;
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{{"DialogReady", "0"},
                                                                                     {"DialogLicense", "1"},
                                                                                     {"AcceptAgreement", "1"},
                                                                                     {"DialogUserInfo", "1"},
                                                                                     {"InfoUserName", "1"},
                                                                                     {"DefaultLanguage", "English"},
                                                                                     {"CustomAction", "1"},
                                                                                     {"CustomComponents", "1"}})
        EXPECT_EQ(config.ReadString("Setup", key), value) << key;
    EXPECT_EQ(config.ReadString("Components", "0"), "Program*?*?$SourceDir*?*?Yes*?No");
    EXPECT_FALSE(config.HasKey("Setup", "LaunchFile"));
    bool german = false;
    for (const zip::EntryInfo& entry : package->setupEntries)
        german = german || entry.name == package::LanguageEntryName("German");
    EXPECT_TRUE(german);
    ForgetBuilderSettings();
}

}  // namespace
