// Shortcuts and file associations of a real silent install, checked from outside: the .lnk files
// parsed for what they start and how, the association keys read with "reg query", and after the
// uninstaller nothing of either left, with an extension that belonged to another program given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"
#include "tests/support/E2ePackage.h"
#include "tests/support/LnkReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::OnDriveC;
using testing_support::ReadAll;

const std::string kApp = "C:\\VelmarLinks\\App";
// Written in the 32-bit view by the engine, as its log records them.
const std::string kClasses = "HKLM\\Software\\Classes\\";

// The engine's "/L" log in the Windows temporary folder.
std::string SetupLog() {
    for (const auto& entry : stdfs::recursive_directory_iterator(DriveC() + "/users"))
        if (entry.path().filename() == "VISETUPLOG.TXT") return ReadAll(entry.path());
    return "(no setup log)";
}

bool KeyExists32(const std::string& key) { return RunWine("reg", {"query", key, "/reg:32"}, 60).exitCode == 0; }
void Reg32(std::vector<std::string> args) {
    args.push_back("/reg:32");
    RunWine("reg", args, 60);
}

// The .lnk records of the log.
std::vector<std::string> LinksOf(const ini::IniDocument& log) {
    std::vector<std::string> links;
    for (size_t i = 0; i < log.KeyCount("Files"); ++i) {
        std::string path = log.ReadString("Files", std::to_string(i));
        if (text::EndsWithNoCase(path, ".lnk")) links.push_back(path);
    }
    return links;
}

class ShortcutsAndAssociations : public ::testing::Test {
protected:
    void SetUp() override { CleanUp(); }
    void TearDown() override { CleanUp(); }
    void CleanUp() {
        stdfs::remove_all(DriveC() + "/VelmarLinks");
        for (const char* key : {".velmardoc", "velmardocfile", ".velmarold", "velmaroldfile", "VelmarOther",
                                "VelmarOther_copy", ".velmarsame", "velmarsamefile", "velmarsamefile_copy"})
            Reg32({"delete", kClasses + key, "/f"});
    }
};

const char kShortcuts[] =
    "[Shortcuts]\r\n"
    // The program group's link: maximized, run as administrator, parameters with a variable.
    "0=<ProgramGroup>\\Links App.lnk*?<InstallDir>\\app.exe*?Starts the app*?--open \"<AppName>\"*?*?*?0*?"
    "Maximized*?Yes\r\n"
    // The desktop link: its own working folder and icon, minimized.
    "1=<Desktop>\\Links App.lnk*?<InstallDir>\\app.exe*?*?*?<InstallDir>\\data*?<InstallDir>\\app.exe*?2*?"
    "minimized*?No\r\n"
    // A link in a folder of its own to a program that does not exist: no working folder.
    "2=<InstallDir>\\Tools\\More\\Missing.lnk*?<InstallDir>\\missing.exe*?*?*?*?*?x*?Normal*?No\r\n"
    // A malformed record (eight fields) is ignored.
    "3=<InstallDir>\\Bad.lnk*?<InstallDir>\\app.exe*?*?*?*?*?0*?Normal\r\n";

const char kExtensions[] =
    "[Extensions]\r\n"
    "0=velmardoc*?<InstallDir>\\app.exe*?<AppName> Document*?*?0\r\n"
    "1=velmarold*?<InstallDir>\\app.exe*?Old Document*?<InstallDir>\\app.exe*?3\r\n"
    "2=velmarsame*?<InstallDir>\\app.exe*?Same Document*?*?0\r\n";

TEST_F(ShortcutsAndAssociations, InstallThenUninstallLeavesNothing) {
    // Other programs own .velmarold, through a type of another name, and .velmarsame, through a type
    // of the name the installation uses (as Windows' own "txtfile" is for txt).
    Reg32({"add", kClasses + ".velmarold", "/ve", "/d", "VelmarOther", "/f"});
    Reg32({"add", kClasses + "VelmarOther\\shell\\open\\command", "/ve", "/d", "other.exe \"%1\"", "/f"});
    Reg32({"add", kClasses + ".velmarsame", "/ve", "/d", "velmarsamefile", "/f"});
    Reg32({"add", kClasses + ".velmarsame\\ShellNew", "/v", "NullFile", "/d", "", "/f"});
    Reg32({"add", kClasses + "velmarsamefile\\shell\\open\\command", "/ve", "/d", "same.exe %1", "/f"});

    std::string ini =
        "[Setup]\r\nAppName=Links App\r\nAppVersion=1.0\r\nGUID={5B0E4F1A-9C3D-4E2B-8A7F-6D5C4B3A2E10}\r\n"
        "Uninstall=1\r\nInstallDir=" +
        kApp + "\r\nProgramGroup=Velmar Links\r\nMainExe=<InstallDir>\\app.exe\r\nTotalFiles=1\r\n" + kShortcuts +
        kExtensions + "[Files]\r\n0=<InstallDir>\\app.exe?11\r\n";
    PackageAssembler a = TestPackage(ini, ReadAll(DistDir() + "/Languages/English.lng"));
    a.AddDataFile("0", "MZ").AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
    TempDir dir;
    std::string package = dir / "setup.exe";
    ASSERT_TRUE(a.WriteTo(package));
    RunResult r = RunWine(package, {"/S", "/L"}, 180);
    WaitForWineProcesses();
    ASSERT_EQ(r.exitCode, 0) << r.output << SetupLog();

    ini::IniDocument log = ini::IniDocument::Parse(ReadAll(OnDriveC(kApp + "\\Uninstall.ini")));
    std::string group, desktop;
    for (const std::string& link : LinksOf(log)) {
        if (link.find("\\Velmar Links\\") != std::string::npos) group = link;
        if (link.find("\\Desktop\\") != std::string::npos) desktop = link;
    }
    EXPECT_EQ(LinksOf(log).size(), 3u) << log.Serialize();
    ASSERT_FALSE(group.empty()) << log.Serialize();
    // An all-users install with administrator rights puts the "<Desktop>" link on the common desktop.
    ASSERT_FALSE(desktop.empty()) << log.Serialize();
    EXPECT_NE(desktop.find("Public"), std::string::npos) << desktop;
    struct Expected {
        std::string path, target, arguments, workingFolder, icon;
        int iconIndex;
        uint32_t show;
        bool admin;
    };
    const Expected expected[] = {
        {group, kApp + "\\app.exe", "--open \"Links App\"", kApp, "", 0, 3, true},
        {desktop, kApp + "\\app.exe", "", kApp + "\\data", kApp + "\\app.exe", 2, 7, false},
        {kApp + "\\Tools\\More\\Missing.lnk", kApp + "\\missing.exe", "", "", "", 0, 1, false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        std::optional<LnkContents> lnk = ReadLnk(ReadAll(OnDriveC(e.path)));
        ASSERT_TRUE(lnk);
        EXPECT_TRUE(text::EqualsNoCase(lnk->target, e.target)) << lnk->target;
        EXPECT_EQ(lnk->arguments, e.arguments);
        EXPECT_TRUE(text::EqualsNoCase(lnk->workingFolder, e.workingFolder)) << lnk->workingFolder;
        EXPECT_TRUE(text::EqualsNoCase(lnk->iconLocation, e.icon)) << lnk->iconLocation;
        EXPECT_EQ(lnk->iconIndex, e.iconIndex);
        EXPECT_EQ(lnk->showCommand, e.show);
        EXPECT_EQ(lnk->runAsAdministrator, e.admin);
    }
    EXPECT_FALSE(stdfs::exists(OnDriveC(kApp + "\\Bad.lnk")));

    EXPECT_EQ(RegQuery(kClasses + ".velmardoc", "", false), "velmardocfile");
    EXPECT_EQ(RegQuery(kClasses + "velmardocfile", "", false), "Links App Document");
    EXPECT_EQ(RegQuery(kClasses + "velmardocfile\\DefaultIcon", "", false), kApp + "\\app.exe,0");
    EXPECT_EQ(RegQuery(kClasses + "velmardocfile\\shell\\open\\command", "", false), kApp + "\\app.exe \"%1\"");
    EXPECT_EQ(RegQuery(kClasses + "velmaroldfile\\DefaultIcon", "", false), kApp + "\\app.exe,3");
    EXPECT_EQ(RegQuery(kClasses + ".velmarold", "", false), "velmaroldfile");
    EXPECT_EQ(RegQuery(kClasses + "VelmarOther_copy\\shell\\open\\command", "", false), "other.exe \"%1\"");
    EXPECT_EQ(RegQuery(kClasses + "velmarsamefile\\shell\\open\\command", "", false), kApp + "\\app.exe \"%1\"");
    EXPECT_EQ(RegQuery(kClasses + "velmarsamefile_copy\\shell\\open\\command", "", false), "same.exe %1");

    RunResult u = RunWine(OnDriveC(kApp + "\\Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(u.exitCode, 0) << u.output;
    for (const Expected& e : expected) EXPECT_FALSE(stdfs::exists(OnDriveC(e.path))) << e.path;
    EXPECT_FALSE(stdfs::exists(OnDriveC(group).parent_path()));
    EXPECT_FALSE(stdfs::exists(DriveC() + "/VelmarLinks"));
    for (const char* key : {".velmardoc", "velmardocfile", "velmaroldfile", "VelmarOther_copy", "velmarsamefile_copy"})
        EXPECT_FALSE(KeyExists32(kClasses + key)) << key;
    // The extensions that belonged to other programs are given back as they were, with their keys'
    // other entries and the file types they named.
    EXPECT_EQ(RegQuery(kClasses + ".velmarold", "", false), "VelmarOther");
    EXPECT_EQ(RegQuery(kClasses + ".velmarold", "VelmarPreviousType", false), "");
    EXPECT_EQ(RegQuery(kClasses + "VelmarOther\\shell\\open\\command", "", false), "other.exe \"%1\"");
    EXPECT_EQ(RegQuery(kClasses + ".velmarsame", "", false), "velmarsamefile");
    EXPECT_TRUE(KeyExists32(kClasses + ".velmarsame\\ShellNew"));
    EXPECT_EQ(RegQuery(kClasses + "velmarsamefile\\shell\\open\\command", "", false), "same.exe %1");
    EXPECT_FALSE(KeyExists32(kClasses + "velmarsamefile\\DefaultIcon"));
}

}  // namespace
