// A package whose data archive was damaged after the build (bytes flipped inside one entry's
// compressed data) is reported as a damaged package, run silently under Wine: exit code 1, the
// setup log names the entry and its target and records the rollback, nothing of the package stays
// installed, and the setup temporary folder is gone after the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const char kRoot[] = "VelmarDamagedPackage";
const char kWinApp[] = "C:\\VelmarDamagedPackage\\App";

// The folders of the Windows temporary folder whose names start with prefix.
std::set<std::string> TempFolders(const std::string& prefix) {
    std::set<std::string> found;
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users")) {
        std::error_code ec;
        for (const auto& e : stdfs::directory_iterator(user.path() / "Temp", ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.insert(e.path().string());
    }
    return found;
}

std::string SetupLog() {
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users")) {
        stdfs::path p = user.path() / "Temp" / "VISETUPLOG.TXT";
        if (stdfs::exists(p)) return ReadAll(p);
    }
    return {};
}

// Flips bytes in the middle of the compressed data of the data archive entry `name`, which starts
// after the engine image: the entry's local header is found by its signature and name.
bool DamageDataEntry(std::string& package, size_t engineSize, const std::string& name) {
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(package[at]) | static_cast<unsigned char>(package[at + 1])
                                                                                 << 8);
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    for (size_t at = package.find("PK\x03\x04", engineSize); at != std::string::npos;
         at = package.find("PK\x03\x04", at + 4)) {
        if (u16(at + 26) != name.size() || package.compare(at + 30, name.size(), name) != 0) continue;
        size_t data = at + 30 + name.size() + u16(at + 28);
        size_t length = u32(at + 18);
        if (length < 8) return false;
        for (size_t i = length / 2; i < length / 2 + 4; ++i) package[data + i] ^= 0x55;
        return true;
    }
    return false;
}

}  // namespace

TEST(DamagedPackage, SilentRunReportsTheEntryAndLeavesNothing) {
    const std::string engine = ReadAll(DistDir() + "/Data/Engine1.dat");
    ASSERT_FALSE(engine.empty()) << "engine missing in " << DistDir();
    auto a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
    ASSERT_TRUE(a);
    std::string beta;
    for (int i = 0; i < 200; ++i) beta += "line " + std::to_string(i) + " of the second file\r\n";
    a->SetupIni(
         "[Setup]\r\nAppName=Velmar Damaged\r\nAppVersion=1.0\r\nUninstall=1\r\n"
         "UninstallFileName=Uninstall.exe\r\nInstallDir=" +
         std::string(kWinApp) +
         "\r\nTotalFiles=3\r\nSourceFiles=3\r\n[Files]\r\n0=<InstallDir>\\a.txt?11\r\n"
         "1=<InstallDir>\\sub\\b.txt?11\r\n2=<InstallDir>\\c.txt?11\r\n")
        .AddDataFile("0", "alpha")
        .AddDataFile("1", beta)
        .AddDataFile("2", "gamma")
        .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
        .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
    std::string package = a->Build();
    ASSERT_TRUE(DamageDataEntry(package, engine.size(), "1"));
    TempDir dir;
    const std::string path = dir / "setup.exe";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(package.data(), static_cast<std::streamsize>(package.size()));
    }
    stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
    const std::set<std::string> before = TempFolders("VITMP");

    RunResult r = RunWine(path, {"/S", "/L"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(r.exitCode, 1) << r.output;

    const std::string log = SetupLog();
    const std::string target = std::string(kWinApp) + "\\sub\\b.txt";
    EXPECT_NE(log.find("Damaged package: data archive entry 1 for " + target + ": "), std::string::npos) << log;
    EXPECT_NE(log.find("Rolling back the installation"), std::string::npos) << log;
    EXPECT_EQ(log.find("Unable to create file"), std::string::npos) << log;
    EXPECT_FALSE(stdfs::exists(stdfs::path(DriveC()) / kRoot)) << "the rollback left files behind";
    EXPECT_EQ(TempFolders("VITMP"), before) << "the setup temporary folder stayed";
    stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
}
