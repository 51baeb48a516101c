// A target the shipped engine cannot write (a folder stands at its path) rolls the installation back
// through the shipped uninstaller: exit code 99 and no installation folder left. The setup's
// temporary folder goes too, or, when a file in it was still locked at exit (under emulation the
// uninstaller's program file stays locked for a moment after its process ended), a RunOnce command
// removes it at the next logon.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/e2e32/Wow64Run.h"
#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"

namespace {

namespace stdfs = std::filesystem;
using namespace wow64;
using testing_support::DistDir;
using testing_support::DriveC;
using testing_support::TempDir;

constexpr char kRoot[] = "VelmarWow64Rollback";
constexpr char kRunOnce[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

std::set<std::string> SetupTempFolders() {
    std::set<std::string> found;
    std::error_code ec;
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users", ec))
        for (const auto& e : stdfs::directory_iterator(user.path() / "Temp", ec))
            if (e.path().filename().string().rfind("VITMP", 0) == 0) found.insert(e.path().string());
    return found;
}

}  // namespace

TEST(Wow64Rollback, UnwritableTargetRollsBack) {
    const std::string installDir = DriveC() + "/" + kRoot + "/App";
    stdfs::remove_all(DriveC() + "/" + kRoot);
    RemoveSetupLog();
    const std::string ini =
        "[Setup]\r\nAppName=Rollback\r\nAppVersion=1.0\r\nGUID={0B7C55D2-61A4-4E0B-9C3E-2E6D1C1A7F31}\r\n"
        "Uninstall=1\r\nUninstallFileName=Uninstall.exe\r\nInstallDir=C:\\VelmarWow64Rollback\\App\r\n"
        "TotalFiles=4\r\nSourceFiles=4\r\n"
        "[Files]\r\n"
        "0=<InstallDir>\\a.txt?11\r\n"
        "1=<InstallDir>\\blocked\\?11\r\n"
        "2=<InstallDir>\\blocked?11\r\n"
        "3=<InstallDir>\\z.txt?11\r\n";
    testing_support::PackageAssembler package =
        testing_support::TestPackage(ini, ReadAll(DistDir() + "/Languages/English.lng"));
    package.AddDataFile("0", "alpha").AddDataFile("2", "cannot be written here").AddDataFile("3", "zulu");
    package.AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
    TempDir dir;
    const std::string setup = dir / "setup.exe";
    ASSERT_TRUE(package.WriteTo(setup));

    const std::set<std::string> tempBefore = SetupTempFolders();
    RunResult run = RunProgram(setup, {"/S", "/L"});
    EXPECT_EQ(run.exitCode, 99) << Report(run, installDir);
    EXPECT_FALSE(stdfs::exists(DriveC() + "/" + kRoot)) << Report(run, installDir);
    const std::string runOnce = testing_support::RunWine("reg", {"query", kRunOnce}, 120).output;
    for (const std::string& folder : SetupTempFolders()) {
        if (tempBefore.count(folder)) continue;
        std::string windows = "C:" + folder.substr(DriveC().size());
        for (char& c : windows)
            if (c == '/') c = '\\';
        EXPECT_NE(runOnce.find("RMDIR /S /Q \"" + windows + "\""), std::string::npos)
            << folder << " left without a command that removes it\n"
            << runOnce << "\n"
            << SetupLog();
        stdfs::remove_all(folder);
    }
    stdfs::remove_all(DriveC() + "/" + kRoot);
}
