// Uninstall.exe on hand-written logs, checked from outside: it removes exactly what its log
// records, hands over to a temporary copy when it must delete itself, and never touches what lies
// outside the records (a protected folder, the target of a link, the rest of a folder that a log
// names from outside the installation).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

void WriteText(const stdfs::path& path, const std::string& bytes) {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder under drive_c for one test, as Linux and as Windows path; removed before and after.
class Scratch {
public:
    explicit Scratch(const std::string& name) : linux_(DriveC() + "/" + name), windows_("C:\\" + name) {
        stdfs::remove_all(linux_);
    }
    ~Scratch() { stdfs::remove_all(linux_); }
    stdfs::path L(const std::string& rel = "") const { return rel.empty() ? linux_ : linux_ / rel; }
    std::string W(const std::string& rel = "") const {
        std::string r = rel;
        for (char& c : r)
            if (c == '/') c = '\\';
        return rel.empty() ? windows_ : windows_ + "\\" + r;
    }

private:
    stdfs::path linux_;
    std::string windows_;
};

bool KeyExists(const std::string& key) { return RunWine("reg", {"query", key}, 60).exitCode == 0; }

// Places Uninstall.exe and its log (UTF-8 with byte-order mark) in folder.
void PlaceUninstaller(const stdfs::path& folder, const std::string& log) {
    stdfs::create_directories(folder);
    stdfs::copy_file(DistDir() + "/Uninstall.exe", folder / "Uninstall.exe", stdfs::copy_options::overwrite_existing);
    WriteText(folder / "Uninstall.ini", "\xEF\xBB\xBF" + log);
}

}  // namespace

// An ordinary removal: recorded files and empty recorded folders go, deepest first; a file the
// program wrote later keeps its folder; registry values and created keys go; the uninstaller
// hands over to a copy and so removes its own program file and log.
TEST(InstallUninstaller, RemovesWhatTheLogRecordsAndItself) {
    Scratch s("VelmarUninstA");
    WriteText(s.L("App/a.txt"), "a");
    WriteText(s.L("App/sub/deep/b.txt"), "b");
    WriteText(s.L("App/data/user.cfg"), "written by the program later");
    stdfs::create_directories(s.L("App/empty"));
    ASSERT_EQ(RunWine("reg", {"add", "HKCU\\Software\\VelmarE2E\\Product", "/v", "Path", "/d", "x", "/f"}).exitCode, 0);
    ASSERT_EQ(
        RunWine("reg", {"add", "HKCU\\Software\\VelmarE2E\\Product\\Sub", "/v", "Keep", "/d", "y", "/f"}).exitCode, 0);
    ASSERT_EQ(RunWine("reg", {"add", "HKCU\\Software\\VelmarE2E\\Other", "/v", "Mine", "/d", "z", "/f"}).exitCode, 0);
    std::string log = "[General]\r\nAppName=Demo\r\nInstallDir=" + s.W("App") +
                      "\r\nSilentMode=0\r\nUninstallForce=0\r\n" + "[Files]\r\n0=" + s.W("App/a.txt") +
                      "\r\n1=" + s.W("App/sub/deep/b.txt") + "\r\n2=" + s.W("App/Uninstall.exe") +
                      "\r\n3=" + s.W("App/Uninstall.ini") + "\r\n" + "[Folders]\r\n0=" + s.W() + "\r\n1=" + s.W("App") +
                      "\r\n2=" + s.W("App/sub") + "\r\n3=" + s.W("App/sub/deep") + "\r\n4=" + s.W("App/empty") +
                      "\r\n5=" + s.W("App/data") + "\r\n" +
                      "[RegistryKeys]\r\n0=DHKEY_CURRENT_USER\\Software\\VelmarE2E\r\n"
                      "1=DHKEY_CURRENT_USER\\Software\\VelmarE2E\\Product\r\n"
                      "[RegistryValues]\r\n0=DHKEY_CURRENT_USER\\Software\\VelmarE2E\\Product*?Path\r\n";
    PlaceUninstaller(s.L("App"), log);

    RunResult r = RunWine(s.L("App/Uninstall.exe").string(), {"/S"});
    WaitForWineProcesses();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(stdfs::exists(s.L("App/a.txt")));
    EXPECT_FALSE(stdfs::exists(s.L("App/sub")));
    EXPECT_FALSE(stdfs::exists(s.L("App/empty")));
    EXPECT_FALSE(stdfs::exists(s.L("App/Uninstall.exe")));
    EXPECT_FALSE(stdfs::exists(s.L("App/Uninstall.ini")));
    EXPECT_TRUE(stdfs::exists(s.L("App/data/user.cfg")));  // not recorded: stays, with its folders
    EXPECT_FALSE(KeyExists("HKCU\\Software\\VelmarE2E\\Product"));
    EXPECT_TRUE(KeyExists("HKCU\\Software\\VelmarE2E\\Other"));  // the parent key held another key
    RunWine("reg", {"delete", "HKCU\\Software\\VelmarE2E", "/f"});
}

// A rollback runs the uninstaller from the setup folder with "/S /R": it removes in place, so its
// work is done when its process ends (no copy to wait for), and the whole folder is never taken.
TEST(InstallUninstaller, RollbackRemovesInPlaceBeforeItEnds) {
    Scratch s("VelmarUninstB");
    WriteText(s.L("App/a.txt"), "a");
    WriteText(s.L("App/unrecorded.txt"), "u");
    std::string log = "[General]\r\nInstallDir=" + s.W("App") +
                      "\r\nUninstallForce=1\r\n[Files]\r\n0=" + s.W("App/a.txt") + "\r\n1=" + s.W("App/Uninstall.exe") +
                      "\r\n[Folders]\r\n0=" + s.W("App") + "\r\n";
    PlaceUninstaller(s.L("Setup"), log);
    RunResult r = RunWine(s.L("Setup/Uninstall.exe").string(), {"/S", "/R"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(stdfs::exists(s.L("App/a.txt")));  // checked before waiting for other processes
    EXPECT_TRUE(stdfs::exists(s.L("App/unrecorded.txt")));
    EXPECT_TRUE(stdfs::exists(s.L("Setup/Uninstall.exe")));  // the engine's clean-up removes that folder
    WaitForWineProcesses();
}

// "UninstallForce" removes the installation folder with everything in it, but removes a link
// inside it as a link: the folder it points to keeps its files.
TEST(InstallUninstaller, ForcedRemovalDoesNotFollowLinks) {
    Scratch s("VelmarUninstC");
    WriteText(s.L("Outside/precious.txt"), "must survive");
    WriteText(s.L("App/a.txt"), "a");
    WriteText(s.L("App/extra/user.txt"), "u");
    std::string link = s.W("App/link");
    RunResult mk = RunWine("cmd", {"/c", "mklink", "/J", link, s.W("Outside")}, 60);
    if (!stdfs::exists(s.L("App/link/precious.txt"))) GTEST_SKIP() << "junctions unavailable here: " << mk.output;
    std::string log = "[General]\r\nInstallDir=" + s.W("App") +
                      "\r\nUninstallForce=1\r\n[Files]\r\n0=" + s.W("App/a.txt") + "\r\n1=" + s.W("App/Uninstall.exe") +
                      "\r\n2=" + s.W("App/Uninstall.ini") + "\r\n";
    PlaceUninstaller(s.L("App"), log);
    RunResult r = RunWine(s.L("App/Uninstall.exe").string(), {"/S"});
    WaitForWineProcesses();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(stdfs::exists(s.L("Outside/precious.txt")));
    EXPECT_FALSE(stdfs::exists(s.L("App")));
}

// A log that names paths outside its installation folder removes only those exact files; a
// protected destination is never removed as a whole, even when forced.
TEST(InstallUninstaller, OutsidePathsOnlyExactFiles) {
    Scratch s("VelmarUninstD");
    WriteText(s.L("Shared/named.txt"), "n");
    WriteText(s.L("Shared/other.txt"), "o");
    std::string log = "[General]\r\nInstallDir=C:\\\r\nUninstallForce=1\r\n[Files]\r\n0=" + s.W("Shared/named.txt") +
                      "\r\n1=" + s.W("Shared") + "\r\n2=relative.txt\r\n[Folders]\r\n0=" + s.W("Shared") +
                      "\r\n1=C:\\windows\r\n";
    PlaceUninstaller(s.L("Setup"), log);
    RunResult r = RunWine(s.L("Setup/Uninstall.exe").string(), {"/S"});
    WaitForWineProcesses();
    EXPECT_EQ(r.exitCode, 1) << r.output;  // the folder named as a file is reported, not removed
    EXPECT_FALSE(stdfs::exists(s.L("Shared/named.txt")));
    EXPECT_TRUE(stdfs::exists(s.L("Shared/other.txt")));
    EXPECT_TRUE(stdfs::exists(DriveC() + "/windows/system32"));
    EXPECT_TRUE(stdfs::exists(s.L("Setup/Uninstall.exe")));
}
