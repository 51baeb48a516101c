// Author variables in real silent runs under Wine: a "HALT(" definition whose registry value is
// missing ends the run with exit code 5 (and leaves no temporary folder); the same package runs
// through once the value exists; and variables read from the registry, an INI file and the
// environment shape the paths the install run writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/E2ePackage.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::ReadAll;

const char kEnglish[] =
    "\xEF\xBB\xBF[Info]\r\nlng=en\r\nid=1033\r\n[Title]\r\n0=Variables Setup\r\n"
    "[Messages]\r\n0=Exit Setup\r\n1=Leave?\r\n";
const char kTestKey[] = "HKCU\\Software\\VelmarVariablesTest";

PackageAssembler Package(const std::string& ini) { return TestPackage(ini, kEnglish); }

std::set<std::string> SetupTempFolders() {
    std::set<std::string> found;
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users")) {
        std::error_code ec;
        for (const auto& e : stdfs::directory_iterator(user.path() / "Temp", ec))
            if (e.path().filename().string().rfind("VITMP", 0) == 0) found.insert(e.path().string());
    }
    return found;
}

RunResult RunPackage(const PackageAssembler& package, std::set<std::string>* leftFolders = nullptr) {
    TempDir dir;
    std::string path = dir / "setup.exe";
    EXPECT_TRUE(package.WriteTo(path));
    std::set<std::string> before = SetupTempFolders();
    RunResult result = RunWine(path, {"/S"}, 120);
    WaitForWineProcesses();
    if (leftFolders)
        for (const std::string& f : SetupTempFolders())
            if (!before.count(f)) leftFolders->insert(f);
    return result;
}

void Reg(const std::vector<std::string>& args) { RunWine("reg", args, 60); }

class VariablesRun : public ::testing::Test {
protected:
    void SetUp() override {
        Reg({"delete", kTestKey, "/f"});
        stdfs::remove_all(DriveC() + "/VelmarVars");
    }
    void TearDown() override {
        Reg({"delete", kTestKey, "/f"});
        stdfs::remove_all(DriveC() + "/VelmarVars");
    }
};

// A required registry value: missing, the setup stops with 5 after its (silent) message; present,
// the run goes on and ends with 0.
TEST_F(VariablesRun, HaltDefinitionEndsTheSilentRun) {
    const std::string ini =
        "[Setup]\r\nAppName=Halting\r\nAppVersion=1.0\r\n"
        "[Variables]\r\n"
        "0=<Note>*?HKCU\\Software\\VelmarVariablesTest*?Missing*?String*?MSG(only shown with a window)[x]*?Default\r\n"
        "1=<Need>*?HKCU\\Software\\VelmarVariablesTest*?Path*?String*?HALT(Install Acme first.)*?Default\r\n";

    std::set<std::string> left;
    RunResult halted = RunPackage(Package(ini), &left);
    EXPECT_FALSE(halted.timedOut);
    EXPECT_EQ(halted.exitCode, 5) << halted.output;
    EXPECT_TRUE(left.empty()) << *left.begin();

    Reg({"add", kTestKey, "/v", "Path", "/t", "REG_SZ", "/d", "C:\\Acme", "/f"});
    RunResult passed = RunPackage(Package(ini));
    EXPECT_EQ(passed.exitCode, 0) << passed.output;
}

// Values from the registry (a string and the greatest version among subkeys), an INI file and the
// environment end up in the path of an installed file.
TEST_F(VariablesRun, DefinedValuesShapeInstalledPaths) {
    setenv("VELMAR_VARS_ENV", "FromEnv", 1);  // Wine passes the environment on to the package
    Reg({"add", kTestKey, "/v", "Folder", "/t", "REG_SZ", "/d", "FromRegistry", "/f"});
    for (const char* version : {"1.9", "1.10", "beta"})
        Reg({"add", std::string(kTestKey) + "\\Versions\\" + version, "/f"});
    stdfs::create_directories(DriveC() + "/VelmarVars");
    std::ofstream(DriveC() + "/VelmarVars/source.ini", std::ios::binary) << "[Paths]\r\nLeaf=FromIni\r\n";

    const std::string ini =
        "[Setup]\r\nAppName=Vars\r\nAppVersion=2.0\r\nTotalFiles=1\r\n"
        "[Variables]\r\n"
        "0=<Base>*?*?*?String*?C:\\VelmarVars\\out*?Default\r\n"
        "1=<Folder>*?HKCU\\Software\\VelmarVariablesTest*?Folder*?String*?none*?Default\r\n"
        "2=<Newest>*?HKCU\\Software\\VelmarVariablesTest\\Versions*?GETMAXREGKEY*?String*?*?Default\r\n"
        "3=<Leaf>*?C:\\VelmarVars\\source.ini*?Paths;Leaf*?String*?none*?Default\r\n"
        "4=<Env>*?*?*?String*?<%VELMAR_VARS_ENV%>*?Default\r\n"
        "[Files]\r\n0=<Base>\\<Folder>\\<Newest>\\<Leaf>\\<AppName>-GETVERX[<AppVersion>] <Env>.txt?10\r\n";
    PackageAssembler package = Package(ini);
    package.AddDataFile("0", "payload");

    RunResult run = RunPackage(package);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const stdfs::path installed = DriveC() + "/VelmarVars/out/FromRegistry/1.10/FromIni/Vars-2.0.0.0 FromEnv.txt";
    EXPECT_TRUE(stdfs::exists(installed)) << installed;
    EXPECT_EQ(ReadAll(installed), "payload");
}

}  // namespace
