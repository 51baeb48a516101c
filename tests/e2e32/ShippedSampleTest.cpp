// The sample project built by the shipped Linux builder, installed silently by the shipped 32-bit
// engine and removed by the uninstaller it installed: the installation lands in the 32-bit program
// files folder with its uninstall log, its registry value and Programs-and-Features entry in the
// 32-bit view, its shortcut pointing there; the uninstaller removes what the log records, in the
// registry view each record names.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/e2e32/Wow64Run.h"
#include "tests/support/LnkReader.h"
#include "tests/support/SampleProject.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"

namespace {

namespace stdfs = std::filesystem;
using namespace wow64;
using testing_support::DistDir;
using testing_support::RunNative;
using testing_support::TempDir;

constexpr char kAppFolder[] = "Velmar Sample";
constexpr char kKeyParent[] = "HKLM\\Software\\VelmarWow64";
// The key of the sample's own registry value (a 32-bit package: it lands in the 32-bit view).
constexpr char kProductKey[] = "HKLM\\Software\\Velmar Sample";
// Its Programs-and-Features entry, named by the project's GUID, for all users.
constexpr char kEntryKey[] =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{6F1C2A7E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}";

using testing_support::kSampleFiles;

// Registry key records the uninstaller is given: view letter, key below kKeyParent, and the view
// whose key goes (its twin in the other view stays). The sample is a 32-bit package, so its log's
// default view "D" is the 32-bit one.
struct KeyRecord {
    char view;
    const char* name;
    int removedIn;
};
constexpr KeyRecord kKeyRecords[] = {{'D', "ByDefault", 32}, {'3', "By32", 32}, {'6', "By64", 64}};

std::string Key(const char* name) { return std::string(kKeyParent) + "\\" + name; }

void RemoveKeys() {
    for (const char* key : {kKeyParent, kProductKey, kEntryKey})
        for (int view : {32, 64}) Reg({"delete", key, "/f"}, view);
}

// Adds the key records to the installed log, in a [RegistryKeys] section of their own or after the
// records the engine wrote there.
void AddKeyRecords(const std::string& logPath) {
    std::string records;
    int number = 90;
    for (const KeyRecord& r : kKeyRecords)
        records +=
            std::to_string(number++) + "=" + r.view + "HKEY_LOCAL_MACHINE\\Software\\VelmarWow64\\" + r.name + "\r\n";
    std::string log = ReadAll(logPath);
    const std::string header = "[RegistryKeys]\r\n";
    size_t at = log.find(header);
    if (at == std::string::npos) {
        if (!log.empty() && log.back() != '\n') log += "\r\n";
        log += header + records;
    } else {
        log.insert(at + header.size(), records);
    }
    WriteAll(logPath, log);
}

// The shortcut the log records (a "C:\\...\\*.lnk" record), as a Linux path below the prefix.
std::string RecordedShortcut(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t drive = line.find("=C:\\");
        if (drive == std::string::npos || line.size() < 4 || line.compare(line.size() - 4, 4, ".lnk") != 0) continue;
        std::string path = line.substr(drive + 3);
        for (char& c : path)
            if (c == '\\') c = '/';
        return testing_support::DriveC() + path;
    }
    return {};
}

class ShippedSample : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& base : {ProgramFiles86(), ProgramFiles64()}) stdfs::remove_all(base + "/" + kAppFolder);
        RemoveKeys();
        RemoveSetupLog();
    }
    void TearDown() override {
        stdfs::remove_all(ProgramFiles86() + "/" + kAppFolder);
        RemoveKeys();
    }
};

}  // namespace

TEST_F(ShippedSample, InstallsInto32BitProgramFilesAndUninstallsPerView) {
    TempDir dir;
    const std::string sample = dir / "Sample";
    stdfs::copy(testing_support::SourceTree() + "/examples/Sample", sample, stdfs::copy_options::recursive);
    stdfs::remove_all(sample + "/Output");
    RunResult build = RunNative(DistDir() + "/vinstaller", {"/S", sample + "/Sample.vip"});
    ASSERT_EQ(build.exitCode, 0) << build.output;

    const std::string installDir = ProgramFiles86() + "/" + kAppFolder;
    RunResult install = RunProgram(sample + "/Output/SampleSetup.exe", {"/S", "/L"});
    ASSERT_EQ(install.exitCode, 0) << Report(install, installDir);
    EXPECT_FALSE(stdfs::exists(ProgramFiles64() + "/" + kAppFolder))
        << "installed into the 64-bit program files folder";
    for (const auto& file : kSampleFiles)
        EXPECT_EQ(ReadAll(installDir + "/" + file.relative), ReadAll(sample + "/app/" + file.relative))
            << file.relative;
    const std::string logPath = installDir + "/Uninstall.ini";
    const std::string log = ReadAll(logPath);
    EXPECT_NE(log.find("C:\\Program Files (x86)\\Velmar Sample\\SampleApp.exe"), std::string::npos) << log;
    ASSERT_TRUE(stdfs::exists(installDir + "/Uninstall.exe")) << Report(install, installDir);
    EXPECT_EQ(testing_support::RegQuery(kProductKey, "InstallDir", false), "C:\\Program Files (x86)\\Velmar Sample");
    EXPECT_FALSE(KeyExists(kProductKey, 64)) << "the 32-bit package wrote into the 64-bit view";
    EXPECT_TRUE(KeyExists(kEntryKey, 32)) << log;
    EXPECT_FALSE(KeyExists(kEntryKey, 64)) << "the Programs-and-Features entry went into the 64-bit view";
    const std::string shortcut = RecordedShortcut(log);
    std::optional<testing_support::LnkContents> link = testing_support::ReadLnk(ReadAll(shortcut));
    ASSERT_TRUE(link) << "no shortcut at " << shortcut << "\n" << log;
    EXPECT_EQ(link->target, "C:\\Program Files (x86)\\Velmar Sample\\SampleApp.exe");

    for (const KeyRecord& r : kKeyRecords)
        for (int view : {32, 64}) {
            RunResult added = AddViewMarker(Key(r.name), view);
            ASSERT_EQ(added.exitCode, 0) << added.output;
        }
    AddKeyRecords(logPath);

    RunResult uninstall = RunProgram(installDir + "/Uninstall.exe", {"/S"});
    EXPECT_EQ(uninstall.exitCode, 0) << Report(uninstall, installDir);
    for (const auto& file : kSampleFiles)
        EXPECT_EQ(stdfs::exists(installDir + "/" + file.relative), file.keptOnUninstall) << file.relative;
    EXPECT_FALSE(stdfs::exists(installDir + "/Uninstall.exe"));
    EXPECT_FALSE(stdfs::exists(logPath));
    EXPECT_FALSE(KeyExists(kProductKey, 32));
    EXPECT_FALSE(stdfs::exists(shortcut));
    EXPECT_FALSE(KeyExists(kEntryKey, 32));
    for (const KeyRecord& r : kKeyRecords)
        for (int view : {32, 64})
            EXPECT_EQ(KeyExists(Key(r.name), view), view != r.removedIn)
                << r.view << " " << r.name << " in the " << view << "-bit view";
}
