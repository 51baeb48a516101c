// The sample project from examples/ built by both unattended builders: the Linux "vinstaller /S"
// and "VInstaller.exe /S" under Wine give the same bytes; a project with a missing file fails with
// exit code 1 and leaves the package built before untouched; the package installs silently with
// every file byte for byte and with its date, and the uninstaller removes what it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/package/SetupArchive.h"
#include "shared/zip/Zip.h"
#include "tests/support/HttpServer.h"
#include "tests/support/SampleProject.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"
#include "tests/unit/builder/BuildFixture.h"

namespace {

using testing_support::ReadAll;

namespace stdfs = std::filesystem;
using testing_support::DistDir;
using testing_support::DriveC;
using testing_support::RunNative;
using testing_support::RunResult;
using testing_support::RunWine;
using testing_support::TempDir;
using testing_support::ToWindowsPath;

constexpr const char* kBuildDate = "1700000000";  // SOURCE_DATE_EPOCH for every build here

std::string RepositoryRoot() { return testing_support::SourceTree(); }

// A private copy of examples/Sample, so that builds write nothing into the repository.
struct SampleCopy {
    TempDir dir;
    std::string root = dir / "Sample";
    std::string project = root + "/Sample.vip";
    std::string package = root + "/Output/SampleSetup.exe";

    SampleCopy() {
        setenv("SOURCE_DATE_EPOCH", kBuildDate, 1);
        stdfs::copy(RepositoryRoot() + "/examples/Sample", root, stdfs::copy_options::recursive);
        stdfs::remove_all(root + "/Output");
    }
    RunResult BuildOnLinux() const { return RunNative(DistDir() + "/vinstaller", {"/S", project}); }
    RunResult BuildOnWindows() const {
        return RunWine(DistDir() + "/VInstaller.exe", {"/S", ToWindowsPath(project)}, 300);
    }
    // Adds an installation file whose source does not exist.
    void AddMissingFile() const {
        std::string vip = ReadAll(project);
        size_t files = vip.find("[Files]\r\n");
        ASSERT_NE(files, std::string::npos);
        vip.insert(vip.find("\r\n[", files) + 2, "1=Missing\\Plugin.dll?<InstallDir>\\Plugin.dll?1?1\r\n");
        size_t total = vip.find("TotalFiles=1");
        ASSERT_NE(total, std::string::npos);
        vip.replace(total, 12, "TotalFiles=2");
        std::ofstream(project, std::ios::binary) << vip;
    }
    // "<ProgramFiles>\<AppName>": the program files folder as the engine sees it (the 32-bit one
    // for the shipped engine on 64-bit Windows, the 64-bit one for the x86-64 test engine).
    static constexpr const char* kInstallFolders[] = {"/Program Files/Velmar Sample",
                                                      "/Program Files (x86)/Velmar Sample"};
    static void ClearInstallFolders() {
        for (const char* folder : kInstallFolders) stdfs::remove_all(DriveC() + folder);
    }
    // Installs the package silently into cleared folders; returns the installation folder, the one
    // that holds `marker` afterwards, or "" when none does.
    std::string InstallSilently(const std::string& marker) const {
        ClearInstallFolders();
        RunResult install = RunWine(package, {"/S"}, 300);
        testing_support::WaitForWineProcesses();
        EXPECT_EQ(install.exitCode, 0) << install.output;
        for (const char* folder : kInstallFolders)
            if (stdfs::exists(DriveC() + folder + "/" + marker)) return DriveC() + folder;
        return "";
    }
};

TEST(BuildSample, LinuxAndWindowsBuildersWriteTheSameBytes) {
    SampleCopy sample;
    RunResult linux = sample.BuildOnLinux();
    ASSERT_EQ(linux.exitCode, 0) << linux.output;
    const std::string fromLinux = ReadAll(sample.package);
    ASSERT_GT(fromLinux.size(), 400000u);

    RunResult again = sample.BuildOnLinux();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(ReadAll(sample.package) == fromLinux) << "build after build";

    stdfs::remove(sample.package);
    RunResult windows = sample.BuildOnWindows();
    ASSERT_EQ(windows.exitCode, 0) << windows.output;
    EXPECT_TRUE(ReadAll(sample.package) == fromLinux) << "VInstaller.exe /S under Wine";
}

TEST(BuildSample, MissingSourceFileFailsAndKeepsThePreviousPackage) {
    SampleCopy sample;
    ASSERT_EQ(sample.BuildOnLinux().exitCode, 0);
    const std::string good = ReadAll(sample.package);
    sample.AddMissingFile();

    RunResult linux = sample.BuildOnLinux();
    EXPECT_EQ(linux.exitCode, 1);
    EXPECT_NE(linux.output.find("Plugin.dll"), std::string::npos) << "the message names the file: " << linux.output;
    EXPECT_TRUE(ReadAll(sample.package) == good);

    RunResult windows = sample.BuildOnWindows();
    EXPECT_EQ(windows.exitCode, 1) << windows.output;
    EXPECT_TRUE(ReadAll(sample.package) == good);
    EXPECT_FALSE(stdfs::exists(sample.package + ".part"));
}

// A new project points at the builder's own pictures ("<VIDir>\\Bitmaps\\..."): they ship, so a
// Classic wizard project that keeps them builds and its package carries them.
TEST(BuildSample, DefaultPicturesShipAndTravelInThePackage) {
    SampleCopy sample;
    std::string vip = ReadAll(sample.project);
    for (const char* line : {"WizardBitmap=\r\n", "HeaderBitmap=\r\n"}) {
        const size_t at = vip.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        vip.erase(at, std::string(line).size());
    }
    ASSERT_NE(vip.find("Theme=1\r\n"), std::string::npos);  // the Classic wizard
    std::ofstream(sample.project, std::ios::binary) << vip;

    RunResult build = sample.BuildOnLinux();
    ASSERT_EQ(build.exitCode, 0) << build.output;
    const auto package = build::testing::ReadPackage(sample.package);
    ASSERT_TRUE(package);
    for (std::string_view wanted : {package::kWizardBitmapEntry, package::kHeaderBitmapEntry}) {
        bool found = false;
        for (const zip::EntryInfo& entry : package->setupEntries)
            found = found || (entry.name == wanted && entry.uncompressedSize > 54);  // more than a bitmap's headers
        EXPECT_TRUE(found) << wanted;
    }
}

TEST(BuildSample, UnattendedBuildWithoutAProjectFails) {
    RunResult missingProject = RunWine(DistDir() + "/VInstaller.exe", {"/S"}, 60);
    EXPECT_EQ(missingProject.exitCode, 1);
}

using testing_support::kSampleFiles;

// Windows keeps the 32-bit program files folder in the 32-bit registry view, where a 32-bit package
// looks for "<ProgramFiles>". A Wine prefix made without 32-bit support lacks that value; the test
// gives the prefix what 64-bit Windows has.
void Ensure32BitProgramFilesValue() {
    const std::string key = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion";
    if (!testing_support::RegQuery(key, "ProgramFilesDir", false).empty()) return;
    RunWine("reg",
            {"add", key, "/v", "ProgramFilesDir", "/t", "REG_SZ", "/d", "C:\\Program Files (x86)", "/f", "/reg:32"});
}

TEST(BuildSample, PackageInstallsSilentlyAndUninstalls) {
    Ensure32BitProgramFilesValue();
    SampleCopy sample;
    ASSERT_EQ(sample.BuildOnLinux().exitCode, 0);
    std::string installDir = sample.InstallSilently("Uninstall.exe");
    ASSERT_FALSE(installDir.empty()) << "no installation folder under the program files folders";
    for (const auto& file : kSampleFiles) {
        std::string source = sample.root + "/app/" + file.relative;
        std::string installed = installDir + "/" + file.relative;
        ASSERT_TRUE(stdfs::exists(installed)) << installed;
        EXPECT_TRUE(ReadAll(installed) == ReadAll(source)) << file.relative;
        auto sourceTime = zip::FileDosDateTime(source);
        auto installedTime = zip::FileDosDateTime(installed);
        ASSERT_TRUE(sourceTime && installedTime);
        EXPECT_EQ(installedTime->date, sourceTime->date) << file.relative;
        EXPECT_EQ(installedTime->time, sourceTime->time) << file.relative;
    }

    RunResult uninstall = RunWine(installDir + "/Uninstall.exe", {"/S"}, 300);
    testing_support::WaitForWineProcesses();
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    for (const auto& file : kSampleFiles)
        EXPECT_EQ(stdfs::exists(installDir + "/" + file.relative), file.keptOnUninstall) << file.relative;
    stdfs::remove_all(installDir);
}

// The sample with its source directory in a data file, built by vinstaller with that file already in
// the output folder (so the build records its digest), installed silently: the setup extracts the
// files with the package's own 7-Zip, every file byte for byte.
void InstallWithDataFile(const SampleCopy& sample, const std::string& packageKeys) {
    std::string vip = ReadAll(sample.project);
    size_t type = vip.find("PackageType=0");
    ASSERT_NE(type, std::string::npos);
    vip.replace(type, 13, packageKeys);
    std::ofstream(sample.project, std::ios::binary) << vip;
    RunResult build = sample.BuildOnLinux();
    ASSERT_EQ(build.exitCode, 0) << build.output;
    EXPECT_EQ(build.output.find("not found"), std::string::npos) << build.output;

    std::string installDir = sample.InstallSilently(kSampleFiles[0].relative);
    EXPECT_FALSE(installDir.empty()) << "nothing extracted under the program files folders";
    for (const auto& file : kSampleFiles)
        if (!installDir.empty())
            EXPECT_TRUE(ReadAll(installDir + "/" + file.relative) == ReadAll(sample.root + "/app/" + file.relative))
                << file.relative;
    // Uninstalled again so that the product's registration does not reach the next test.
    if (!installDir.empty() && stdfs::exists(installDir + "/Uninstall.exe")) {
        RunResult uninstall = RunWine(installDir + "/Uninstall.exe", {"/S"}, 300);
        testing_support::WaitForWineProcesses();
        EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    }
    SampleCopy::ClearInstallFolders();
}

// Packs the sample's source directory into Output/Data.7z with the Linux 7-Zip.
std::string PackDataFile(const SampleCopy& sample) {
    stdfs::create_directories(sample.root + "/Output");
    std::string archive = sample.root + "/Output/Data.7z";
    std::string pack = "cd '" + sample.root + "/app' && 7z a -bd -y '" + archive + "' . >/dev/null";
    EXPECT_EQ(std::system(pack.c_str()), 0);
    return archive;
}

TEST(BuildSample, DataFileBesideThePackageInstalls) {
    Ensure32BitProgramFilesValue();
    SampleCopy sample;
    PackDataFile(sample);
    InstallWithDataFile(sample, "PackageType=1\r\nDataFileName=Data.7z");
}

// Type 2: the setup downloads the data file from a local web server with its Downloader.exe.
TEST(BuildSample, DownloadedDataFileInstalls) {
    Ensure32BitProgramFilesValue();
    SampleCopy sample;
    TempDir served;
    stdfs::copy_file(PackDataFile(sample), served.Path() + "/Data.7z");
    testing_support::HttpServer server(served.Path());
    InstallWithDataFile(sample, "PackageType=2\r\nDataFileName=" + server.Url("Data.7z"));
    EXPECT_NE(server.Requests().find("/Data.7z"), std::string::npos) << server.Requests();
}

}  // namespace
