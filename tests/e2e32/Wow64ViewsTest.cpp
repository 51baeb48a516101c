// What a 32-bit engine on 64-bit Windows sees, shown by the names of the files it installs: registry
// variables read in the view their definition names ("Default" is the package's own: 32-bit for a
// 32-bit package, 64-bit for a 64-bit one, "SystemType" 1), and the system folder a target names is
// the 32-bit one (syswow64) for a 32-bit package but the real 64-bit one for a 64-bit package, whose
// install run switches file-system redirection off.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e32/Wow64Run.h"
#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"

namespace {

namespace stdfs = std::filesystem;
using namespace wow64;
using testing_support::DistDir;
using testing_support::DriveC;
using testing_support::TempDir;

constexpr char kKey[] = "HKLM\\Software\\VelmarWow64Views";
constexpr char kInstallDir[] = "C:\\VelmarWow64Views";

// Each view holds its own number as "View", so a variable read from it carries "32" or "64".
std::string Package(int systemType) {
    return "[Setup]\r\nAppName=Views\r\nAppVersion=1.0\r\nSystemType=" + std::to_string(systemType) +
           "\r\nInstallDir=" + kInstallDir +
           "\r\nTotalFiles=5\r\n"
           "[Variables]\r\n"
           "0=<ByDefault>*?HKLM\\Software\\VelmarWow64Views*?View*?String*?unset*?Default\r\n"
           "1=<By32>*?HKLM\\Software\\VelmarWow64Views*?View*?String*?unset*?32-bit\r\n"
           "2=<By64>*?HKLM\\Software\\VelmarWow64Views*?View*?String*?unset*?64-bit\r\n"
           "[Files]\r\n"
           "0=<InstallDir>\\default-<ByDefault>.txt?10\r\n"
           "1=<InstallDir>\\32-<By32>.txt?10\r\n"
           "2=<InstallDir>\\64-<By64>.txt?10\r\n"
           "3=<SYSTEMDIR>\\velmar-wow64-sys-" +
           std::to_string(systemType) +
           ".txt?10\r\n"
           "4=<SYSTEMDIR64>\\velmar-wow64-sys64-" +
           std::to_string(systemType) + ".txt?10\r\n";
}

struct ViewCase {
    int systemType;
    const char* defaultView;   // the view "Default" reads
    std::string systemTarget;  // where "<SYSTEMDIR>\..." lands
    std::string otherSystem;   // where it must not land
};

class Wow64Views : public ::testing::Test {
protected:
    void TearDown() override { Cleanup(); }
    static void Cleanup() {
        for (int view : {32, 64}) Reg({"delete", kKey, "/f"}, view);
        stdfs::remove_all(DriveC() + "/VelmarWow64Views");
        for (const std::string& folder : {System64(), SysWow64()})
            for (const char* name : {"sys", "sys64"})
                for (int type : {0, 1})
                    stdfs::remove(folder + "/velmar-wow64-" + name + "-" + std::to_string(type) + ".txt");
        RemoveSetupLog();
    }
};

}  // namespace

TEST_F(Wow64Views, VariablesAndSystemFolderFollowThePackagesBitness) {
    const ViewCase cases[] = {
        {0, "32", SysWow64(), System64()},
        {1, "64", System64(), SysWow64()},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE("SystemType=" + std::to_string(c.systemType));
        Cleanup();
        for (int view : {32, 64}) {
            RunResult added = AddViewMarker(kKey, view);
            ASSERT_EQ(added.exitCode, 0) << added.output;
        }
        TempDir dir;
        const std::string setup = dir / "setup.exe";
        testing_support::PackageAssembler package =
            testing_support::TestPackage(Package(c.systemType), ReadAll(DistDir() + "/Languages/English.lng"));
        for (const char* key : {"0", "1", "2", "3", "4"}) package.AddDataFile(key, std::string("file ") + key);
        ASSERT_TRUE(package.WriteTo(setup));

        const std::string installDir = DriveC() + "/VelmarWow64Views";
        RunResult run = RunProgram(setup, {"/S", "/L"});
        ASSERT_EQ(run.exitCode, 0) << Report(run, installDir);
        const std::string sys = "/velmar-wow64-sys-" + std::to_string(c.systemType) + ".txt";
        const std::string sys64 = "/velmar-wow64-sys64-" + std::to_string(c.systemType) + ".txt";
        EXPECT_TRUE(stdfs::exists(installDir + "/default-" + c.defaultView + ".txt")) << Report(run, installDir);
        EXPECT_TRUE(stdfs::exists(installDir + "/32-32.txt")) << Report(run, installDir);
        EXPECT_TRUE(stdfs::exists(installDir + "/64-64.txt")) << Report(run, installDir);
        EXPECT_TRUE(stdfs::exists(c.systemTarget + sys)) << Report(run, installDir);
        EXPECT_FALSE(stdfs::exists(c.otherSystem + sys));
        EXPECT_TRUE(stdfs::exists(c.systemTarget + sys64)) << Report(run, installDir);
        EXPECT_FALSE(stdfs::exists(c.otherSystem + sys64));
    }
}
