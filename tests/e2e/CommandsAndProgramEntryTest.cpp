// Commands at every stage and the Programs-and-Features entry, from real silent installs under
// Wine, checked from outside: marker files the commands write through cmd.exe, the entry's key and
// every value with "reg query" in the root and view they belong in, and what the uninstaller's own
// stage commands and its removal of the entry leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "shared/text/Text.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::OnDriveC;
using testing_support::ReadAll;

const std::string kRoot = "VelmarCmdTest";
const std::string kWinRoot = "C:\\" + kRoot;
const std::string kGuid = "{7D3C0F9E-5B1A-4C2D-8E3F-A1B2C3D4E5F6}";
const std::string kCmd = "C:\\windows\\system32\\cmd.exe";
const std::string kListKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// A marker written by "echo text> file": the text, without the line end.
std::string Marker(const std::string& windowsPath) { return text::Trim(ReadAll(OnDriveC(windowsPath))); }

// Every value of a key as "reg query" shows it (type and data), in one Wine start; empty when the
// key does not exist in that view.
std::map<std::string, std::pair<std::string, std::string>> KeyValues(const std::string& key, bool view64) {
    std::map<std::string, std::pair<std::string, std::string>> values;
    RunResult r = RunWine("reg", {"query", key, view64 ? "/reg:64" : "/reg:32"}, 60);
    if (r.exitCode != 0) return values;
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t type = line.find("    REG_");
        if (type == std::string::npos) continue;
        std::string name = text::Trim(line.substr(0, type));
        size_t typeEnd = line.find("    ", type + 4);
        std::string typeName =
            text::Trim(line.substr(type + 4, typeEnd == std::string::npos ? std::string::npos : typeEnd - type - 4));
        std::string data = typeEnd == std::string::npos ? "" : text::Trim(line.substr(typeEnd + 4));
        values[name] = {typeName, data};
    }
    return values;
}

// One command record: command, parameters, show, stage, wait, bitness, run as administrator.
std::string Command(const std::string& command, const std::string& parameters, const std::string& stage,
                    const std::string& wait = "Yes", const std::string& bits = "Any") {
    return text::JoinRecord({command, parameters, "HIDE", stage, wait, bits, "No"});
}

class CommandsAndProgramEntry : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        stdfs::create_directories(DriveC() + "/" + kRoot);  // where the stages outside the product write
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        stdfs::remove_all(DriveC() + "/" + kRoot);
        for (const char* root : {"HKLM\\", "HKCU\\"})
            for (const char* view : {"/reg:32", "/reg:64"})
                for (const std::string& suffix : {std::string(), std::string("_vi1")})
                    RunWine("reg", {"delete", root + kListKey + kGuid + suffix, "/f", view}, 60);
    }

    // Installs silently; the package has an application, its icon and a configuration file.
    RunResult Install(const std::string& setupKeys, const std::vector<std::string>& commands,
                      const std::vector<std::string>& arguments = {"/S"}) {
        std::optional<PackageAssembler> a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
        EXPECT_TRUE(a) << "engine missing in " << DistDir();
        if (!a) return {};
        std::string ini =
            "[Setup]\r\nAppName=Cmd Test\r\nAppVersion=2.5 beta\r\nCompanyName=Velmar QA\r\n"
            "WebSite=https://example.com/app\r\nSupportLink=https://example.com/help\r\nGUID=" +
            kGuid + "\r\nUninstall=1\r\nShowAddRemove=1\r\nMainExe=<InstallDir>\\app.exe\r\nTotalFiles=3\r\n" +
            setupKeys + "[Commands]\r\n";
        for (size_t i = 0; i < commands.size(); ++i) ini += std::to_string(i) + "=" + commands[i] + "\r\n";
        ini += "[Files]\r\n0=<InstallDir>\\app.exe?11\r\n1=<InstallDir>\\app.ico?11\r\n2=<InstallDir>\\app.cfg?11\r\n";
        a->SetupIni(ini)
            .AddDataFile("0", "MZ")
            .AddDataFile("1", "icon")
            .AddDataFile("2", "home=<InstallDir>\r\nplain=1\r\n")
            .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
            .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
        TempDir dir;
        std::string package = dir / "setup.exe";
        EXPECT_TRUE(a->WriteTo(package));
        RunResult r = RunWine(package, arguments, 180);
        WaitForWineProcesses();
        return r;
    }
};

// An all-users install of a 32-bit package into a folder whose name needs quoting on a command
// line: the before-installation and after-installation commands run (conditions that do not hold
// do nothing, a command for 32-bit Windows only is skipped, the waited exit code reaches the next
// command), CMDVAR expands the installed file, the entry is in HKLM's 32-bit view only with every
// value; the uninstaller runs its stages with its own exit code and removes the entry.
TEST_F(CommandsAndProgramEntry, AllUsersInstallAndRemoval) {
    const std::string app = kWinRoot + "\\App & Co";
    const std::string afterMarker = kWinRoot + "\\after-uninstall.txt";
    RunResult r =
        Install("InstallDir=" + app + "\r\nIcon=<InstallDir>\\app.ico\r\n",
                {
                    Command(kCmd, "/C echo before> " + kWinRoot + "\\before.txt", "Before Installation"),
                    Command("IF <AppName>=Other", "HALT(not this product)", "BEFORE INSTALLATION"),
                    Command("IF <AppName>=Cmd Test", "MSG(shown only when not silent)", "After Installation"),
                    Command(kCmd, "/C exit 7", "After Installation"),
                    Command(kCmd, "/C echo <ExitCode> > <InstallDir>\\code.txt", "After Installation"),
                    Command(kCmd, "/C echo 32> <InstallDir>\\only32.txt", "After Installation", "Yes", "32-bit"),
                    Command(kCmd, "/C echo 64> <InstallDir>\\only64.txt", "After Installation", "Yes", "64-bit"),
                    Command("CMDVAR", "<InstallDir>\\app.cfg", "After Installation"),
                    Command(kCmd, "/C exit 5", "Start Uninstallation"),
                    Command(kCmd, "/C echo <ExitCode> > " + kWinRoot + "\\uninstall-code.txt", "Before Uninstallation"),
                    Command(kCmd,
                            "/C if exist \"<InstallDir>\\app.exe\" (echo present> " + afterMarker +
                                ") else (echo gone> " + afterMarker + ")",
                            "After Uninstallation"),
                });
    ASSERT_EQ(r.exitCode, 0) << r.output;

    EXPECT_EQ(Marker(kWinRoot + "\\before.txt"), "before");
    EXPECT_EQ(Marker(app + "\\code.txt"), "7");
    EXPECT_FALSE(stdfs::exists(OnDriveC(app + "\\only32.txt")));
    EXPECT_EQ(Marker(app + "\\only64.txt"), "64");
    EXPECT_EQ(ReadAll(OnDriveC(app + "\\app.cfg")), "home=" + app + "\r\nplain=1\r\n");

    const std::string key = "HKLM\\" + kListKey + kGuid;
    auto values = KeyValues(key, false);
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"DisplayName", {"REG_SZ", "Cmd Test"}},
        {"DisplayVersion", {"REG_SZ", "2.5 beta"}},
        {"VersionMajor", {"REG_DWORD", "0x2"}},
        {"VersionMinor", {"REG_DWORD", "0x5"}},
        {"DisplayIcon", {"REG_SZ", app + "\\app.ico"}},
        {"InstallLocation", {"REG_SZ", app}},
        {"HelpLink", {"REG_SZ", "https://example.com/help"}},
        {"Publisher", {"REG_SZ", "Velmar QA"}},
        {"UninstallString", {"REG_SZ", app + "\\Uninstall.exe"}},
        {"URLInfoAbout", {"REG_SZ", "https://example.com/app"}},
        {"NoModify", {"REG_DWORD", "0x1"}},
        {"NoRepair", {"REG_DWORD", "0x1"}},
        {"NoRemove", {"REG_DWORD", "0x0"}},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(values[name], value) << name;
    EXPECT_EQ(values["EstimatedSize"].first, "REG_DWORD");
    EXPECT_EQ(values["InstallDate"].second.size(), 8u);
    EXPECT_TRUE(KeyValues(key, true).empty()) << "the 32-bit package's entry belongs in the 32-bit view";

    std::string log = ReadAll(OnDriveC(app + "\\Uninstall.ini"));
    EXPECT_NE(log.find("DHKEY_LOCAL_MACHINE\\" + kListKey + kGuid), std::string::npos) << log;
    EXPECT_NE(log.find("/C echo <ExitCode> > " + kWinRoot + "\\uninstall-code.txt"), std::string::npos) << log;

    RunResult u = RunWine((OnDriveC(app) / "Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(u.exitCode, 0) << u.output;
    EXPECT_EQ(Marker(kWinRoot + "\\uninstall-code.txt"), "5");
    EXPECT_EQ(Marker(afterMarker), "gone");
    EXPECT_TRUE(KeyValues(key, false).empty());
    EXPECT_FALSE(stdfs::exists(OnDriveC(app + "\\app.exe")));
}

// Current-user installs of a 64-bit package with several versions side by side: the first entry
// is the GUID's key, the second the GUID + "_vi1" with the version in its name, both under HKCU in
// the 64-bit view; a "HALT(" that holds before installation ends the run with 1 before anything is
// installed; each uninstaller removes its own entry and leaves the other.
TEST_F(CommandsAndProgramEntry, SideBySideCurrentUserEntries) {
    const std::string setup = "InstallLevel=0\r\nSystemType=1\r\nIfInstalled=3\r\nInstallDir=" + kWinRoot + "\\One\r\n";
    ASSERT_EQ(Install(setup, {}).exitCode, 0);
    ASSERT_EQ(Install(setup, {}, {"/S", "/D", kWinRoot + "\\Two"}).exitCode, 0);
    RunResult halted = Install(setup, {Command("IF <AppName>=Cmd Test", "HALT(stop)", "Before Installation")},
                               {"/S", "/D", kWinRoot + "\\Three"});
    EXPECT_EQ(halted.exitCode, 1) << halted.output;
    EXPECT_FALSE(stdfs::exists(OnDriveC(kWinRoot + "\\Three")));

    const std::string first = "HKCU\\" + kListKey + kGuid;
    auto one = KeyValues(first, true);
    auto two = KeyValues(first + "_vi1", true);
    EXPECT_EQ(one["InstallLocation"].second, kWinRoot + "\\One");
    EXPECT_EQ(one["DisplayName"].second, "Cmd Test 2.5 beta");
    EXPECT_EQ(two["InstallLocation"].second, kWinRoot + "\\Two");
    EXPECT_EQ(two["UninstallString"].second, kWinRoot + "\\Two\\Uninstall.exe");
    EXPECT_TRUE(KeyValues("HKLM\\" + kListKey + kGuid, true).empty());

    RunResult u = RunWine((OnDriveC(kWinRoot + "\\Two") / "Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(u.exitCode, 0) << u.output;
    EXPECT_TRUE(KeyValues(first + "_vi1", true).empty());
    EXPECT_EQ(KeyValues(first, true)["InstallLocation"].second, kWinRoot + "\\One");
}

}  // namespace
