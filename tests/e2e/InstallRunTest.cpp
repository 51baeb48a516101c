// Silent installs of assembled packages under Wine, checked from outside: the files, their stored
// dates and the uninstall log; the uninstaller then removes exactly what was recorded; existing
// files follow their overwrite mode; a file that cannot be written rolls back (exit code 99) and
// leaves nothing, or with "-silentignoreerror" is passed over and the run is marked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/hash/Sha256.h"
#include "tests/support/HttpServer.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::ReadAll;

const char kRoot[] = "VelmarInstallRun";
const char kWinApp[] = "C:\\VelmarInstallRun\\App";

stdfs::path App(const std::string& rel = "") {
    stdfs::path p = stdfs::path(DriveC()) / kRoot / "App";
    return rel.empty() ? p : p / rel;
}

time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

time_t ModifiedTime(const stdfs::path& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 ? st.st_mtime : 0;
}

void SetModifiedTime(const stdfs::path& p, time_t t) {
    stdfs::last_write_time(p, stdfs::file_time_type::clock::now() + std::chrono::seconds(t - std::time(nullptr)));
}

struct FileSpec {
    std::string key;
    std::string target;  // with variables
    std::string flags;   // mode + uninstall digit
    std::string bytes;   // empty for a folder entry
};

// The package: the real engine and uninstaller of the test dist folder, the English language file,
// and the files given (their [Files] keys as given, so a test can leave gaps).
std::string BuildPackage(const TempDir& dir, const std::vector<FileSpec>& files, int totalFiles,
                         const std::string& extraSetup = "", const std::vector<NamedBytes>& setupFiles = {}) {
    auto a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
    EXPECT_TRUE(a) << "engine missing in " << DistDir();
    if (!a) return {};
    // The extra keys come first: of two equal keys the first one counts.
    std::string ini = "[Setup]\r\n" + extraSetup +
                      "AppName=Velmar Run Test\r\nAppVersion=1.0\r\nGUID={5A1E0C9B-7D11-4C55-9E0A-3C3F7F0B1E42}\r\n"
                      "Uninstall=1\r\nUninstallFileName=Uninstall.exe\r\nInstallDir=" +
                      std::string(kWinApp) + "\r\nTotalFiles=" + std::to_string(totalFiles) +
                      "\r\nSourceFiles=" + std::to_string(totalFiles) + "\r\n[Files]\r\n";
    for (const FileSpec& f : files) {
        ini += f.key + "=" + f.target + "?" + f.flags + "\r\n";
        if (!f.bytes.empty()) a->AddDataFile(f.key, f.bytes);
    }
    a->SetupIni(ini)
        .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
        .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
    for (const NamedBytes& f : setupFiles) a->AddSetupFile(f.name, f.bytes);
    std::string path = dir / "setup.exe";
    EXPECT_TRUE(a->WriteTo(path));
    return path;
}

RunResult RunSilent(const std::string& package, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"/S"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunWine(package, args, 180);
    WaitForWineProcesses();
    return r;
}

// The "/L" setup log of the last run, from the Windows temporary folder.
std::string SetupLog() {
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users")) {
        stdfs::path p = user.path() / "Temp" / "VISETUPLOG.TXT";
        if (stdfs::exists(p)) return ReadAll(p);
    }
    return {};
}

void RemoveSetupLogs() {
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users"))
        stdfs::remove(user.path() / "Temp" / "VISETUPLOG.TXT");
}

class InstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
        RemoveSetupLogs();
    }
    void TearDown() override { stdfs::remove_all(stdfs::path(DriveC()) / kRoot); }
    TempDir dir_;
};

}  // namespace

// Nested files, an empty-folder entry, a file kept on uninstall (digit 0), an entry for the setup
// temporary folder and a gap in the keys: installed with their stored dates and recorded in the
// log; the uninstaller then leaves only the kept file.
TEST_F(InstallRun, SilentInstallThenUninstallLeavesOnlyKeptFile) {
    std::vector<FileSpec> files{
        {"0", "<InstallDir>\\a.txt", "11", "alpha"},
        {"1", "<InstallDir>\\sub\\deep\\b.txt", "11", "beta"},
        {"2", "<InstallDir>\\empty\\", "11", ""},
        {"3", "<InstallDir>\\settings.cfg", "10", "kept"},
        {"4", "<SetupTempDir>\\helper.txt", "10", "temporary"},
        {"6", "<InstallDir>\\sub\\c.txt", "11", "gamma"},  // key 5 is missing
    };
    std::string package = BuildPackage(dir_, files, 7);
    RunResult r = RunSilent(package);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    EXPECT_EQ(ReadAll(App("a.txt")), "alpha");
    EXPECT_EQ(ReadAll(App("sub/deep/b.txt")), "beta");
    EXPECT_EQ(ReadAll(App("sub/c.txt")), "gamma");
    EXPECT_EQ(ReadAll(App("settings.cfg")), "kept");
    EXPECT_TRUE(stdfs::is_directory(App("empty")));
    EXPECT_TRUE(stdfs::exists(App("Uninstall.exe")));
    // The stored modification time of the archive entry (local time, 2-second resolution).
    EXPECT_NEAR(static_cast<double>(ModifiedTime(App("sub/deep/b.txt"))),
                static_cast<double>(LocalTime(2024, 5, 17, 12, 30, 0)), 2.0);

    std::string log = ReadAll(App("Uninstall.ini"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u);
    std::string w = kWinApp;
    for (const std::string& record :
         {"[Files]\r\n0=" + w + "\\a.txt\r\n1=" + w + "\\sub\\deep\\b.txt\r\n2=" + w + "\\sub\\c.txt\r\n3=" + w +
              "\\Uninstall.exe\r\n4=" + w + "\\Uninstall.ini\r\n",
          "[Folders]\r\n0=C:\\VelmarInstallRun\r\n1=" + w + "\r\n2=" + w + "\\sub\r\n3=" + w + "\\sub\\deep\r\n4=" + w +
              "\\empty\r\n",
          "InstallDir=" + w + "\r\n"})
        EXPECT_NE(log.find(record), std::string::npos) << record << "\n--- log:\n" << log;
    EXPECT_EQ(log.find("settings.cfg"), std::string::npos);
    EXPECT_EQ(log.find("helper.txt"), std::string::npos);

    RunResult u = RunWine(App("Uninstall.exe").string(), {"/S"});
    WaitForWineProcesses();
    EXPECT_EQ(u.exitCode, 0) << u.output;
    std::vector<std::string> left;
    for (const auto& e : stdfs::recursive_directory_iterator(stdfs::path(DriveC()) / kRoot))
        left.push_back(stdfs::relative(e.path(), stdfs::path(DriveC()) / kRoot).string());
    EXPECT_EQ(left, (std::vector<std::string>{"App", "App/settings.cfg"}));
}

// Existing files: Overwrite replaces, Skip keeps, "only if newer" and (silently) Ask replace only
// a file older than the package's; with "-nomodifydate" the installed file carries the time of
// installation.
TEST_F(InstallRun, OverwriteModesInSilentRun) {
    struct Case {
        const char* name;
        char mode;
        time_t existingTime;
        bool replaced;
    } cases[] = {
        {"overwrite-newer.txt", '1', LocalTime(2030, 1, 1, 0, 0, 0), true},
        {"skip-older.txt", '3', LocalTime(2020, 1, 1, 0, 0, 0), false},
        {"newer-older.txt", '2', LocalTime(2020, 1, 1, 0, 0, 0), true},
        {"newer-newer.txt", '2', LocalTime(2030, 1, 1, 0, 0, 0), false},
        {"ask-older.txt", '0', LocalTime(2020, 1, 1, 0, 0, 0), true},
        {"ask-newer.txt", '0', LocalTime(2030, 1, 1, 0, 0, 0), false},
    };
    std::vector<FileSpec> files;
    int key = 0;
    for (const Case& c : cases) {
        stdfs::create_directories(App());
        std::ofstream(App(c.name), std::ios::binary) << "old";
        SetModifiedTime(App(c.name), c.existingTime);
        files.push_back(
            {std::to_string(key++), std::string("<InstallDir>\\") + c.name, std::string(1, c.mode) + "1", "new"});
    }
    ASSERT_EQ(RunSilent(BuildPackage(dir_, files, key)).exitCode, 0);
    for (const Case& c : cases) EXPECT_EQ(ReadAll(App(c.name)), c.replaced ? "new" : "old") << c.name;

    TempDir second;
    time_t before = std::time(nullptr);
    ASSERT_EQ(RunSilent(BuildPackage(second, {{"0", "<InstallDir>\\fresh.txt", "11", "x"}}, 1,
                                     "SetupParameters=-nomodifydate\r\n"))
                  .exitCode,
              0);
    EXPECT_GE(ModifiedTime(App("fresh.txt")) + 2, before);
}

// A target that cannot be written (a folder stands at its path) rolls back: exit code 99 and
// nothing of the package is left. With "-silentignoreerror" the file is passed over, the rest is
// installed and the run is marked as installed with error.
TEST_F(InstallRun, UnwritableTargetRollsBackOrIsIgnored) {
    std::vector<FileSpec> files{
        {"0", "<InstallDir>\\a.txt", "11", "alpha"},
        {"1", "<InstallDir>\\blocked\\", "11", ""},
        {"2", "<InstallDir>\\blocked", "11", "cannot be written here"},
        {"3", "<InstallDir>\\z.txt", "11", "zulu"},
    };
    RunResult r = RunSilent(BuildPackage(dir_, files, 4));
    EXPECT_EQ(r.exitCode, 99) << r.output;
    EXPECT_FALSE(stdfs::exists(stdfs::path(DriveC()) / kRoot)) << "rollback left files behind";

    TempDir second;
    r = RunSilent(BuildPackage(second, files, 4, "SetupParameters=-silentignoreerror\r\n"), {"/L"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadAll(App("z.txt")), "zulu");
    std::string setupLog = SetupLog();
    EXPECT_NE(setupLog.find("Unable to create file: " + std::string(kWinApp) + "\\blocked"), std::string::npos)
        << setupLog;
    EXPECT_NE(setupLog.find("InstalledWithError=-1"), std::string::npos) << setupLog;
}

// External data: a missing 7-Zip or a downloader that ends with exit code 2 mark the run as
// installed with error and roll nothing back, and so does a 7-Zip that fails. The test tool stands
// in for both programs: it ends with 2 on their arguments.
TEST_F(InstallRun, ExternalDataFailuresMarkTheRun) {
    std::string tool = ReadAll(DistDir() + "/Tools/vtesttool.exe");
    ASSERT_FALSE(tool.empty());
    std::vector<FileSpec> files{{"0", "<InstallDir>\\a.txt", "11", "alpha"}};
    struct Case {
        const char* name;
        std::string setup;
        std::vector<NamedBytes> programs;
        bool dataFileBeside;
        bool marked;
    } cases[] = {
        {"download fails",
         "PackageType=2\r\nDataFileName=http://127.0.0.1:9/data.7z\r\n",
         {{"Downloader.exe", tool}, {"7za.exe", tool}},
         false,
         true},
        {"no downloader",
         "PackageType=2\r\nDataFileName=http://127.0.0.1:9/data.7z\r\n",
         {{"7za.exe", tool}},
         false,
         true},
        {"no 7-Zip", "PackageType=1\r\nDataFileName=data.7z\r\n", {}, true, true},
        {"7-Zip fails", "PackageType=1\r\nDataFileName=data.7z\r\n", {{"7za.exe", tool}}, true, true},
    };
    for (const Case& c : cases) {
        RemoveSetupLogs();
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
        TempDir dir;
        std::string package = BuildPackage(dir, files, 1, c.setup, c.programs);
        if (c.dataFileBeside) std::ofstream(dir / "data.7z", std::ios::binary) << "7z";
        RunResult r = RunSilent(package, {"/L"});
        EXPECT_EQ(r.exitCode, 0) << c.name << r.output;
        EXPECT_EQ(ReadAll(App("a.txt")), "alpha") << c.name;
        std::string log = SetupLog();
        EXPECT_NE(log.find(c.marked ? "InstalledWithError=-1" : "InstalledWithError=0"), std::string::npos)
            << c.name << "\n"
            << log;
    }
}

namespace {

// The data file's content for the external-data runs: nested folders, as a source directory has.
const std::vector<std::pair<std::string, std::string>> kPayload = {
    {"Program.txt", "the program"}, {"Docs/Guide/intro.txt", "read me first"}, {"Docs/notes.txt", "notes"}};

// Packs the payload with the host's 7-Zip into dir/name (the format from the extension); extra
// switches such as a password go before the file list.
std::string PackPayload(const TempDir& dir, const std::string& name, const std::string& switches = "") {
    stdfs::path payload = stdfs::path(dir.Path()) / "payload";
    for (const auto& [rel, bytes] : kPayload) {
        stdfs::create_directories((payload / rel).parent_path());
        std::ofstream(payload / rel, std::ios::binary) << bytes;
    }
    std::string archive = dir / name;
    std::string command = "cd '" + payload.string() + "' && 7z a -bd -y " + switches + " '" + archive + "' . >'" +
                          (dir / "7z.log") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "7z.log");
    return archive;
}

std::string Sha256Of(const std::string& path) { return hash::Sha256Hex(ReadAll(path)); }

}  // namespace

// Package type 1 with the real 7-Zip console: a .zip or .7z data file beside the package is
// extracted into the installation folder with its folders when its SHA-256 is the one the package
// names (or when the package names none); a data file that differs, is damaged or asks for a
// password ends the run installed with error with nothing extracted, and never hangs the setup (the
// hidden 7-Zip of a silent run has no input to wait for).
TEST_F(InstallRun, ExternalDataBesideThePackageIsCheckedAndExtracted) {
    const std::string sevenZip = ReadAll(DistDir() + "/Data/7za.exe");
    ASSERT_FALSE(sevenZip.empty()) << "7za.exe missing in " << DistDir() << "/Data (scripts/seven-zip.sh)";
    std::vector<FileSpec> files{{"0", "<InstallDir>\\a.txt", "11", "alpha"}};
    enum class Digest { Matching, None, Other };
    struct Case {
        const char* name;
        std::string dataFile;
        Digest digest;
        std::string switches = "";  // of the host's 7-Zip
        bool damage = false;        // cut the archive in half after packing
        bool extracted = true;
    } cases[] = {
        {"zip", "Data.zip", Digest::Matching},
        {"7z", "Data.7z", Digest::Matching},
        {"7z, package without a digest", "Data.7z", Digest::None},
        {"zip changed after the build", "Data.zip", Digest::Other, "", false, false},
        {"damaged 7z, package without a digest", "Data.7z", Digest::None, "", true, false},
        {"7z with a password", "Data.7z", Digest::Matching, "-psecret -mhe=on", false, false},
    };
    for (const Case& c : cases) {
        RemoveSetupLogs();
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
        TempDir dir;
        std::string archive = PackPayload(dir, c.dataFile, c.switches);
        if (c.damage) stdfs::resize_file(archive, stdfs::file_size(archive) / 2);
        std::string setup =
            "PackageType=1\r\nDataFileName=" + c.dataFile + "\r\nDataExtractParam=-o\"" + kWinApp + "\" -aoa\r\n";
        if (c.digest == Digest::Matching) setup += "DataFileSHA256=" + Sha256Of(archive) + "\r\n";
        if (c.digest == Digest::Other) setup += "DataFileSHA256=" + std::string(64, '0') + "\r\n";
        std::string package = BuildPackage(dir, files, 1, setup, {{"7za.exe", sevenZip}});
        RunResult r = RunSilent(package, {"/L"});
        EXPECT_FALSE(r.timedOut) << c.name;
        EXPECT_EQ(r.exitCode, 0) << c.name << r.output;
        EXPECT_EQ(ReadAll(App("a.txt")), "alpha") << c.name;
        for (const auto& [rel, bytes] : kPayload)
            EXPECT_EQ(ReadAll(App(rel)), c.extracted ? bytes : "") << c.name << ": " << rel;
        std::string log = SetupLog();
        EXPECT_NE(log.find(c.extracted ? "InstalledWithError=0" : "InstalledWithError=-1"), std::string::npos)
            << c.name << "\n"
            << log;
        if (c.digest == Digest::Other)
            EXPECT_NE(log.find("does not match this setup package"), std::string::npos) << log;
    }
}

// Package type 2: the data file is fetched from a local web server by the real downloader and
// extracted by the real 7-Zip when its SHA-256 is the package's; a missing file (404), a connection
// dropped half-way and a file that differs from the package's all end installed with error with
// nothing extracted.
TEST_F(InstallRun, ExternalDataDownloadedIsCheckedAndExtracted) {
    const std::string sevenZip = ReadAll(DistDir() + "/Data/7za.exe");
    const std::string downloader = ReadAll(DistDir() + "/Downloader.exe");
    ASSERT_FALSE(sevenZip.empty()) << "7za.exe missing in " << DistDir() << "/Data";
    ASSERT_FALSE(downloader.empty()) << "Downloader.exe missing in " << DistDir();
    TempDir served;
    const std::string archive = PackPayload(served, "data.7z");
    const std::string digest = Sha256Of(archive);
    HttpServer server(served.Path());
    std::vector<FileSpec> files{{"0", "<InstallDir>\\a.txt", "11", "alpha"}};
    struct Case {
        const char* name;
        std::string path;    // on the server
        std::string digest;  // recorded in the package
        bool extracted;
    } cases[] = {
        {"served", "data.7z", digest, true},
        {"not found", "404/data.7z", digest, false},
        {"connection dropped", "drop/data.7z", digest, false},
        {"another file served", "data.7z", std::string(64, 'f'), false},
    };
    for (const Case& c : cases) {
        RemoveSetupLogs();
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
        TempDir dir;
        std::string setup = "PackageType=2\r\nDataFileName=" + server.Url(c.path) + "\r\nDataExtractParam=-o\"" +
                            kWinApp + "\" -aoa\r\nDataFileSHA256=" + c.digest + "\r\n";
        std::string package =
            BuildPackage(dir, files, 1, setup, {{"7za.exe", sevenZip}, {"Downloader.exe", downloader}});
        RunResult r = RunSilent(package, {"/L"});
        EXPECT_FALSE(r.timedOut) << c.name;
        EXPECT_EQ(r.exitCode, 0) << c.name << r.output;
        EXPECT_EQ(ReadAll(App("a.txt")), "alpha") << c.name;
        for (const auto& [rel, bytes] : kPayload)
            EXPECT_EQ(ReadAll(App(rel)), c.extracted ? bytes : "") << c.name << ": " << rel;
        std::string log = SetupLog();
        EXPECT_NE(log.find(c.extracted ? "InstalledWithError=0" : "InstalledWithError=-1"), std::string::npos)
            << c.name << "\n"
            << log << "\n"
            << server.Requests();
    }
}

// The update checker's files: without an uninstaller the log goes to "Updater.ini" (unless the
// author keeps a custom one); the downloader is copied into the installation folder and recorded
// when the update checker uses it.
TEST_F(InstallRun, UpdaterFilesPlaced) {
    std::string tool = ReadAll(DistDir() + "/Tools/vtesttool.exe");
    std::vector<FileSpec> files{{"0", "<InstallDir>\\a.txt", "11", "alpha"}};
    struct Case {
        const char* name;
        std::string setup;
        bool updaterIni;
        bool uninstaller;
        bool downloader;
    } cases[] = {
        {"updater without uninstaller", "Uninstall=0\r\nUpdater=1\r\n", true, false, false},
        {"custom updater ini", "Uninstall=0\r\nUpdater=1\r\nSetupParameters=-customupdaterini\r\n", false, false,
         false},
        {"downloader for updates", "Updater=1\r\nCheckUseDownloader=1\r\n", false, true, true},
    };
    for (const Case& c : cases) {
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
        TempDir dir;
        std::string package = BuildPackage(dir, files, 1, c.setup, {{"Downloader.exe", tool}});
        ASSERT_EQ(RunSilent(package).exitCode, 0) << c.name;
        EXPECT_EQ(stdfs::exists(App("Updater.ini")), c.updaterIni) << c.name;
        EXPECT_EQ(stdfs::exists(App("Uninstall.exe")), c.uninstaller) << c.name;
        EXPECT_EQ(stdfs::exists(App("Downloader.exe")), c.downloader) << c.name;
        if (c.updaterIni) EXPECT_NE(ReadAll(App("Updater.ini")).find("[General]"), std::string::npos) << c.name;
        if (c.downloader)
            EXPECT_NE(ReadAll(App("Uninstall.ini")).find(std::string(kWinApp) + "\\Downloader.exe"), std::string::npos);
    }
}

// A destination that is not absolute (a folder variable that resolved to nothing leaves
// "\Velmar...") installs nothing: it would otherwise land in the root of the current drive.
TEST_F(InstallRun, RelativeDestinationInstallsNothing) {
    const char* name = "VelmarRelativeDestination";
    std::vector<FileSpec> files{{"0", "<InstallDir>\\a.txt", "11", "alpha"}};
    std::string package = BuildPackage(dir_, files, 1, std::string("InstallDir=\\") + name + "\r\n");
    RunResult r = RunSilent(package);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_FALSE(stdfs::exists(stdfs::path("/") / name));
    EXPECT_FALSE(stdfs::exists(stdfs::path(DriveC()) / name));
    stdfs::remove_all(stdfs::path("/") / name);
}

// "UninstallForce" is withdrawn in the log when the destination is a protected folder that existed
// before; the uninstaller then removes only the recorded files and the folder survives. An
// ordinary destination keeps it, but the folder goes as a whole only when this installation
// created it: what stood in a folder that existed before is never removed with it.
TEST_F(InstallRun, ForcedRemovalWithdrawnForProtectedDestination) {
    struct Case {
        std::string destination;
        stdfs::path linuxFolder;
        bool forceKept;
        bool existedBefore;
    } cases[] = {
        {"C:\\windows", stdfs::path(DriveC()) / "windows", false, true},
        {kWinApp, App(), true, false},
        {kWinApp, App(), true, true},
    };
    for (const Case& c : cases) {
        stdfs::remove_all(App());
        if (c.existedBefore) stdfs::create_directories(c.linuxFolder);
        const stdfs::path ownFile = c.linuxFolder / "velmar-not-installed.txt";
        if (c.existedBefore && c.forceKept) std::ofstream(ownFile, std::ios::binary) << "mine";
        TempDir dir;
        std::vector<FileSpec> files{{"0", "<InstallDir>\\velmar-force-test.txt", "11", "x"}};
        std::string package = BuildPackage(dir, files, 1, "InstallDir=" + c.destination + "\r\nUninstallForce=1\r\n");
        ASSERT_EQ(RunSilent(package).exitCode, 0) << c.destination;
        std::string log = ReadAll(c.linuxFolder / "Uninstall.ini");
        EXPECT_NE(log.find(c.forceKept ? "UninstallForce=1" : "UninstallForce=0"), std::string::npos) << c.destination;
        RunResult u = RunWine((c.linuxFolder / "Uninstall.exe").string(), {"/S"});
        WaitForWineProcesses();
        EXPECT_EQ(u.exitCode, 0) << u.output;
        EXPECT_FALSE(stdfs::exists(c.linuxFolder / "velmar-force-test.txt")) << c.destination;
        EXPECT_FALSE(stdfs::exists(c.linuxFolder / "Uninstall.exe")) << c.destination;
        EXPECT_EQ(stdfs::exists(c.linuxFolder), c.existedBefore) << c.destination;
        if (c.existedBefore && c.forceKept) EXPECT_TRUE(stdfs::exists(ownFile)) << "a file the setup did not install";
    }
    EXPECT_TRUE(stdfs::exists(stdfs::path(DriveC()) / "windows" / "system32"));
}
