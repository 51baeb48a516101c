// Previous versions under Wine, from real silent installs checked from outside: version 1.0 of a
// package is installed, then 1.1 in each "IfInstalled" mode and as an upgrade in and out of its
// version range; after each, the files, the uninstall log and the Programs-and-Features key show
// what happened, and the uninstaller then removes what the log names (in overwrite mode also the
// files only 1.0 installed). A damaged uninstall key is passed over without starting anything.
#include <gtest/gtest.h>

#include <filesystem>

#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const std::string kRoot = "C:\\VelmarPrevTest";
const std::string kApp = kRoot + "\\App";
const std::string kGuid = "{5E1F0C2A-9B7D-4E3F-8A6B-0C1D2E3F4A5B}";
const std::string kKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kGuid;

bool Exists(const std::string& windowsPath) { return stdfs::exists(OnDriveC(windowsPath)); }
std::string Content(const std::string& windowsPath) { return ReadAll(OnDriveC(windowsPath)); }

// The [Files] records of an uninstall log, in key order.
std::vector<std::string> LoggedFiles(const std::string& logPath) {
    std::vector<std::string> files;
    ini::IniDocument log = ini::IniDocument::Parse(Content(logPath));
    if (const ini::Section* s = log.FindSection("Files"))
        for (const ini::Entry& e : s->entries) files.push_back(e.value);
    return files;
}

bool Logged(const std::vector<std::string>& files, const std::string& path) {
    for (const std::string& f : files)
        if (text::EqualsNoCase(f, path)) return true;
    return false;
}

std::string Entry(const std::string& suffix, const std::string& value) { return RegQuery(kKey + suffix, value, false); }

class PreviousVersions : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        stdfs::remove_all(OnDriveC(kRoot));
        for (const std::string& suffix :
             {std::string(), std::string("_vi1"), std::string("_vi2"), std::string("_vi3"), std::string("_vi4")})
            RunWine("reg", {"delete", kKey + suffix, "/f", "/reg:32"}, 60);
    }

    // Installs a version silently into kApp: app.exe (its text names the version) and a file only
    // this version has ("only-<version>.txt").
    static RunResult Install(const std::string& version, const std::string& setupKeys,
                             const std::vector<std::string>& arguments = {"/S"}) {
        std::optional<PackageAssembler> a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
        EXPECT_TRUE(a) << "engine missing in " << DistDir();
        if (!a) return {};
        std::string ini = "[Setup]\r\n" + setupKeys + "AppName=Prev Test\r\nAppVersion=" + version +
                          "\r\nCompanyName=Velmar QA\r\nGUID=" + kGuid + "\r\nInstallDir=" + kApp +
                          "\r\nUninstall=1\r\nShowAddRemove=1\r\nMainExe=<InstallDir>\\app.exe\r\nTotalFiles=2\r\n"
                          "[Files]\r\n0=<InstallDir>\\app.exe?11\r\n1=<InstallDir>\\only-" +
                          version + ".txt?11\r\n";
        a->SetupIni(ini)
            .AddDataFile("0", "app " + version)
            .AddDataFile("1", version)
            .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
            .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
        TempDir dir;
        std::string package = dir / "setup.exe";
        EXPECT_TRUE(a->WriteTo(package));
        RunResult r = RunWine(package, arguments, 240);
        WaitForWineProcesses();
        return r;
    }

    static void InstallFirst(const std::string& setupKeys = "") {
        RunResult r = Install("1.0", setupKeys);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_EQ(Content(kApp + "\\app.exe"), "app 1.0");
        ASSERT_EQ(Entry("", "DisplayVersion"), "1.0");
    }

    static RunResult Uninstall(const std::string& uninstaller) {
        RunResult r = RunWine(OnDriveC(uninstaller).string(), {"/S"}, 180);
        WaitForWineProcesses();
        return r;
    }

    // 1.1 replaced 1.0 through its uninstaller: nothing of 1.0 is left, and the new log knows only 1.1.
    static void ExpectReplacedAfterUninstall() {
        EXPECT_EQ(Content(kApp + "\\app.exe"), "app 1.1");
        EXPECT_FALSE(Exists(kApp + "\\only-1.0.txt"));
        EXPECT_TRUE(Exists(kApp + "\\only-1.1.txt"));
        std::vector<std::string> files = LoggedFiles(kApp + "\\Uninstall.ini");
        EXPECT_FALSE(Logged(files, kApp + "\\only-1.0.txt"));
        EXPECT_TRUE(Logged(files, kApp + "\\only-1.1.txt"));
        EXPECT_EQ(Entry("", "DisplayVersion"), "1.1");
        EXPECT_EQ(Entry("", "UninstallString"), kApp + "\\Uninstall.exe");
    }

    // 1.1 overwrote 1.0 in place and continued its log, under the installed uninstaller's name.
    static void ExpectOverwritten(const std::string& uninstaller) {
        EXPECT_EQ(Content(kApp + "\\app.exe"), "app 1.1");
        EXPECT_TRUE(Exists(kApp + "\\only-1.0.txt"));
        EXPECT_TRUE(Exists(kApp + "\\only-1.1.txt"));
        std::vector<std::string> files =
            LoggedFiles(kApp + "\\" + uninstaller.substr(0, uninstaller.size() - 4) + ".ini");
        ASSERT_FALSE(files.empty());
        EXPECT_TRUE(Logged(files, kApp + "\\only-1.0.txt"));
        EXPECT_TRUE(Logged(files, kApp + "\\only-1.1.txt"));
        EXPECT_TRUE(text::EqualsNoCase(files.front(), kApp + "\\app.exe")) << "the old records stay first";
        EXPECT_EQ(Entry("", "DisplayVersion"), "1.1");
        EXPECT_EQ(Entry("", "UninstallString"), kApp + "\\" + uninstaller);
        EXPECT_EQ(Entry("_vi1", "DisplayVersion"), "");

        RunResult u = Uninstall(kApp + "\\" + uninstaller);
        EXPECT_EQ(u.exitCode, 0) << u.output;
        EXPECT_FALSE(Exists(kApp + "\\only-1.0.txt")) << "a file only the old version installed is not orphaned";
        EXPECT_FALSE(Exists(kApp + "\\only-1.1.txt"));
        EXPECT_FALSE(Exists(kApp + "\\app.exe"));
        EXPECT_EQ(Entry("", "DisplayVersion"), "");
    }
};

TEST_F(PreviousVersions, UninstallFirstAskingOrSilently) {
    for (const char* mode : {"IfInstalled=0\r\n", "IfInstalled=1\r\n"}) {
        SCOPED_TRACE(mode);
        InstallFirst();
        RunResult r = Install("1.1", mode);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ExpectReplacedAfterUninstall();
        Clean();
    }
}

// The installed copy's uninstaller has its own name; 1.1 would be "Uninstall.exe". Overwriting keeps
// the installed "Remove.exe" and continues "Remove.ini", so the uninstaller removes both versions.
TEST_F(PreviousVersions, OverwriteContinuesTheInstalledLog) {
    for (const char* mode : {"IfInstalled=2\r\n", "IfInstalled=4\r\n"}) {
        SCOPED_TRACE(mode);
        InstallFirst("UninstallFileName=Remove.exe\r\n");
        RunResult r = Install("1.1", mode);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_FALSE(Exists(kApp + "\\Uninstall.exe"));
        ExpectOverwritten("Remove.exe");
        Clean();
    }
}

// Side by side: 1.1 goes into "App 1.1" under the "_vi1" key with the version in its name; 1.0 stays.
TEST_F(PreviousVersions, SideBySideKeepsTheInstalledVersion) {
    InstallFirst("IfInstalled=3\r\n");
    RunResult r = Install("1.1", "IfInstalled=3\r\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string second = kApp + " 1.1";
    EXPECT_EQ(Content(kApp + "\\app.exe"), "app 1.0");
    EXPECT_EQ(Content(second + "\\app.exe"), "app 1.1");
    EXPECT_EQ(Entry("", "DisplayVersion"), "1.0");
    EXPECT_EQ(Entry("_vi1", "DisplayName"), "Prev Test 1.1");
    EXPECT_EQ(Entry("_vi1", "UninstallString"), second + "\\Uninstall.exe");
    EXPECT_TRUE(Logged(LoggedFiles(second + "\\Uninstall.ini"), second + "\\only-1.1.txt"));

    RunResult u = Uninstall(second + "\\Uninstall.exe");
    EXPECT_EQ(u.exitCode, 0) << u.output;
    EXPECT_EQ(Entry("_vi1", "DisplayVersion"), "");
    EXPECT_EQ(Entry("", "DisplayVersion"), "1.0");
    EXPECT_TRUE(Exists(kApp + "\\only-1.0.txt"));
}

// "Do nothing special": 1.1 installs as if nothing were there, with a log of its own.
TEST_F(PreviousVersions, DoNothingInstallsAFreshLog) {
    InstallFirst();
    RunResult r = Install("1.1", "IfInstalled=5\r\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Content(kApp + "\\app.exe"), "app 1.1");
    EXPECT_TRUE(Exists(kApp + "\\only-1.0.txt"));
    EXPECT_FALSE(Logged(LoggedFiles(kApp + "\\Uninstall.ini"), kApp + "\\only-1.0.txt"));
    EXPECT_EQ(Entry("", "DisplayVersion"), "1.1");
}

// An upgrade package: in range it overwrites in place; out of range or with
// nothing installed it ends with 12 and changes nothing.
TEST_F(PreviousVersions, UpgradeInAndOutOfRange) {
    RunResult none = Install("1.1", "UpgradeMode=1\r\n");
    EXPECT_EQ(none.exitCode, 12) << none.output;
    EXPECT_FALSE(Exists(kApp));

    InstallFirst();
    RunResult out = Install("1.1", "UpgradeMode=1\r\nCheckVersions=1\r\nCheckMinVer=1.0.1\r\nCheckMaxVer=1.9\r\n");
    EXPECT_EQ(out.exitCode, 12) << out.output;
    EXPECT_EQ(Content(kApp + "\\app.exe"), "app 1.0");
    EXPECT_FALSE(Exists(kApp + "\\only-1.1.txt"));
    EXPECT_EQ(Entry("", "DisplayVersion"), "1.0");

    RunResult in = Install("1.1", "UpgradeMode=1\r\nCheckVersions=1\r\nCheckMinVer=1.0\r\nCheckMaxVer=1.0\r\n");
    ASSERT_EQ(in.exitCode, 0) << in.output;
    ExpectOverwritten("Uninstall.exe");
}

// Damaged and foreign keys under the product's names: arguments after a quoted program, a system
// program without an uninstall log beside it, a path that does not exist, a number instead of a
// text, an empty text, a version that does not parse. None is taken for an installed copy: the
// silent uninstall-first run starts nothing and installs fresh.
TEST_F(PreviousVersions, DamagedKeysStartNothing) {
    const std::string marker = kRoot + "\\started.txt";
    struct Value {
        std::string suffix, name, type, data;
    } values[] = {
        {"", "UninstallString", "REG_SZ", "\"C:\\windows\\system32\\cmd.exe\" /c echo x> " + marker},
        {"", "DisplayVersion", "REG_SZ", "not a version!"},
        {"_vi1", "UninstallString", "REG_SZ", "C:\\windows\\system32\\cmd.exe"},
        {"_vi2", "UninstallString", "REG_SZ", kRoot + "\\Missing\\Uninstall.exe"},
        {"_vi3", "UninstallString", "REG_DWORD", "1"},
        {"_vi4", "UninstallString", "REG_SZ", ""},
    };
    for (const Value& v : values) {
        RunResult r =
            RunWine("reg", {"add", kKey + v.suffix, "/v", v.name, "/t", v.type, "/d", v.data, "/f", "/reg:32"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    stdfs::create_directories(OnDriveC(kRoot));
    RunResult r = Install("1.1", "IfInstalled=1\r\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Exists(marker));
    EXPECT_EQ(Content(kApp + "\\app.exe"), "app 1.1");
    EXPECT_EQ(Entry("", "UninstallString"), kApp + "\\Uninstall.exe");
    EXPECT_EQ(Entry("_vi1", "UninstallString"), "C:\\windows\\system32\\cmd.exe") << "a foreign key is left alone";
}

}  // namespace
