// The uninstall log a real silent install writes, read from outside: the [General] settings with
// their conditions, and the uninstaller's and update checker's texts taken from the language file,
// expanded, with line breaks kept as "<#>".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/ini/IniDocument.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::ReadAll;

// The install folder in Windows form, with backslashes; the expected InstallDir and MainExecutable
// values in the log are built from this string.
const char kWinApp[] = "C:\\VelmarLogTest\\App";

class UninstallLogOfAnInstall : public ::testing::Test {
protected:
    // Clearing the folder on Wine's drive C before and after each test keeps a log left by an
    // earlier run from being read as this run's output.
    void SetUp() override { stdfs::remove_all(DriveC() + "/VelmarLogTest"); }
    void TearDown() override { stdfs::remove_all(DriveC() + "/VelmarLogTest"); }

    // Installs silently and returns the log placed beside the uninstaller.
    ini::IniDocument Install(const std::string& setupKeys) {
        // If the engine is missing, the EXPECT fails and an empty document is returned, so each
        // key check then fails instead of the test crashing.
        std::optional<PackageAssembler> a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
        EXPECT_TRUE(a) << "engine missing in " << DistDir();
        if (!a) return {};
        // The caller's setupKeys sit between the fixed [Setup] keys and [Files], so they become
        // [Setup] keys; the one file entry installs the "MZ" data file as app.exe.
        std::string ini =
            "[Setup]\r\nAppName=Log Test\r\nAppVersion=3.1\r\nGUID={0C4D1F7A-2B7E-4D0B-9B7F-1C2D3E4F5A6B}\r\n"
            "Uninstall=1\r\nInstallDir=" +
            std::string(kWinApp) + "\r\nTotalFiles=1\r\n" + setupKeys + "[Files]\r\n0=<InstallDir>\\app.exe?11\r\n";
        // The log's Messages and Updater texts are taken from this language file, so it is added
        // under the name Englishvi.lng.
        a->SetupIni(ini)
            .AddDataFile("0", "MZ")
            .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
            .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
        TempDir dir;
        std::string package = dir / "setup.exe";
        EXPECT_TRUE(a->WriteTo(package));
        RunResult r = RunWine(package, {"/S"}, 180);
        // The log is read only after every Wine process the setup started has ended.
        WaitForWineProcesses();
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string bytes = ReadAll(DriveC() + "/VelmarLogTest/App/Uninstall.ini");
        // rfind with position 0 matches only at the start, so this checks for a leading byte-order
        // mark.
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "no UTF-8 byte-order mark";
        return ini::IniDocument::Parse(bytes);
    }
};

TEST_F(UninstallLogOfAnInstall, GeneralSettingsAndTexts) {
    ini::IniDocument log = Install(
        "MainExe=<InstallDir>\\app.exe\r\nSilentUninstall=1\r\nUninstallForce=1\r\n"
        "UninstallSettings=0\r\nUninstallSettingsCommand=<InstallDir>\\reset.exe\r\n"
        "VisitUninstallPage=1\r\nUninstallURL=https://example.com/bye?v=<AppVersion>\r\n"
        "Updater=1\r\nUpdateURL=https://example.com/<AppName>.ini\r\nCheckUpdaterParam=?v=<AppVersion>\r\n");

    // UninstallSettings=0 leaves UninstallSettingsCommand present but empty, and SilentUninstall=1
    // is written as SilentMode. The <AppVersion> and <AppName> placeholders are expanded, and the
    // space in "Log Test" stays in the URL.
    const std::vector<std::pair<std::string, std::string>> general = {
        {"AppName", "Log Test"},
        {"AppVersion", "3.1"},
        {"GUID", "{0C4D1F7A-2B7E-4D0B-9B7F-1C2D3E4F5A6B}"},
        {"CurrentUser", "0"},
        {"x64", "0"},
        {"InstallDir", kWinApp},
        {"MainExecutable", std::string(kWinApp) + "\\app.exe"},
        {"SilentMode", "1"},
        {"UninstallForce", "1"},
        {"UninstallRestart", "0"},
        {"UninstallSettingsCommand", ""},
        {"UninstallURL", "https://example.com/bye?v=3.1"},
        {"CloseMainExe", "0"},
        {"UpdateURL", "https://example.com/Log Test.ini"},
        {"AutoCheckUpdate", "0"},
        {"UpdateFrequency", "0"},
        {"CheckUpdaterParam", "?v=3.1"},
    };
    // The "<absent>" default tells a missing key apart from an empty value.
    for (const auto& [key, value] : general) EXPECT_EQ(log.ReadString("General", key, "<absent>"), value) << key;
    EXPECT_FALSE(log.HasKey("General", "CloseApp"));
    EXPECT_FALSE(log.HasKey("General", "UpdaterParameters"));
    EXPECT_NE(log.ReadString("General", "ProgramGroupDir"), "");

    EXPECT_EQ(log.ReadString("Messages", "0"), "Uninstall Log Test");
    EXPECT_EQ(log.ReadString("Messages", "9"), "The uninstall information cannot be read:<#>%s");
    // The key counts fix how many texts are copied into each section.
    EXPECT_EQ(log.KeyCount("Messages"), 10u);
    EXPECT_EQ(log.ReadString("Updater", "0"), "Log Test Update");
    EXPECT_EQ(log.KeyCount("Updater"), 29u);
}

}  // namespace
