// The choices of the Destination and Additional Tasks pages in real runs under Wine, checked from
// outside: a silent run installs what the untouched pages would (a component that starts unticked
// is left out, the custom check box and list give their variables).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const std::string kApp = "C:\\VelmarChoices\\App";

// Two components: the program (ticked, fixed) and the documents (unticked); the custom check box
// starts ticked ("InfoCustomBoxReq"), the custom list on its second item; a file named after the
// variables shows what they were while installing.
std::string ChoicesIni(const std::string& extraSetup = "") {
    return "[Setup]\r\nAppName=Choices App\r\nAppVersion=1.0\r\nGUID={7A41C0DE-5E2B-4C3D-9F10-2B3C4D5E6F70}\r\n"
           "Uninstall=1\r\nInstallDir=" +
           kApp +
           "\r\nTotalFiles=3\r\nTotalSize=3000\r\nCustomComponents=1\r\nCustomComponentsText=Parts\r\n"
           "InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\nInfoCustomBoxName=Sample data\r\n"
           "CustomComboBox=1\r\nCustomComboBoxName=Edition\r\nCustomComboBoxItems=Home##Pro\r\nCustomComboDefItem="
           "1\r\n" +
           extraSetup +
           "[Components]\r\n0=Program*?The program*?\\Bin\\*?1000*?No*?Yes\r\n"
           "1=Documents*?Manuals*?\\Docs\\*?1000*?Yes*?No\r\n"
           "[Files]\r\n0=<InstallDir>\\Bin\\app.exe?11\r\n1=<InstallDir>\\Docs\\manual.txt?11\r\n"
           "2=<InstallDir>\\choice-<CHECKBOX>-<COMBOBOX>-<COMBOBOXINDEX>-<COMPONENT2>.txt?11\r\n";
}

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

}  // namespace
