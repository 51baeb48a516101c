// The checks before installing, under Wine: the install scope from "InstallLevel", "/CU" and
// "/ALL" (the folder the files go to and the uninstall log's scope record), the requirements that
// end a run with exit code 5 (bitness, the Windows version the program is shown, a running
// program), and prerequisites offered and run, silently and through the wizard's questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::ReadAll;

const char kRoot[] = "velmar-checks";
const char kTitle[] = "Checks Test Setup";
const char kCmd[] = "C:\\windows\\system32\\cmd.exe";

stdfs::path Root() { return stdfs::path(DriveC()) / kRoot; }

// A package installing one file into "InstallDir" (C:\velmar-checks\App unless setupKeys names
// another first), with the uninstaller and the English language file; sections follow [Files].
std::string BuildPackage(const TempDir& dir, const std::string& setupKeys, const std::string& sections = "",
                         const std::string& fileName = "setup.exe") {
    auto a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
    EXPECT_TRUE(a) << "engine missing in " << DistDir();
    if (!a) return {};
    std::string ini = "[Setup]\r\n" + setupKeys +
                      "\r\nAppName=Checks Test\r\nAppVersion=1.0\r\nGUID={3C6B7F57-1C1A-4F0E-9D0B-0E4C7D1A2B3C}\r\n"
                      "Uninstall=1\r\nUninstallFileName=Uninstall.exe\r\nInstallDir=C:\\velmar-checks\\App\r\n"
                      "TotalFiles=1\r\nSourceFiles=1\r\n[Files]\r\n0=<InstallDir>\\a.txt?11\r\n" +
                      sections;
    a->SetupIni(ini)
        .AddDataFile("0", "installed")
        .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
        .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"));
    std::string path = dir / fileName;
    EXPECT_TRUE(a->WriteTo(path));
    return path;
}

int RunPackage(const std::string& package, const std::vector<std::string>& args) {
    RunResult r = RunWine(package, args, 180);
    WaitForWineProcesses();
    EXPECT_FALSE(r.timedOut) << r.output;
    return r.exitCode;
}

std::string GeneralValue(const stdfs::path& log, const std::string& key) {
    std::istringstream lines(ReadAll(log));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "<missing>";
}

void Reg(const std::vector<std::string>& args) { RunWine("reg", args, 60); }

// An additional prerequisite present when marker exists; its command creates the marker.
std::string MarkerPrerequisite(const std::string& marker, const char* skip = "No") {
    return std::string("[Prerequisites]\r\n0=Marker Tool*?") + kCmd + " /c echo done > " + marker +
           "*?Any*?All conditions must succeed*?" + skip + "*?1. File exists|" + marker + "||;\r\n";
}

class Checks : public ::testing::Test {
protected:
    void SetUp() override { stdfs::remove_all(Root()); }
    void TearDown() override { stdfs::remove_all(Root()); }
    TempDir dir_;
};

}  // namespace

// Each refusal ends a silent run with exit code 5 before anything is installed; "/N" skips them.
TEST_F(Checks, SilentRequirementsEndWithCode5BeforeInstalling) {
    const std::string marker = "C:\\velmar-checks-never.txt";
    struct Case {
        const char* what;
        std::string setupKeys;
        std::string sections;
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {"32-bit-only package on 64-bit Windows", "SystemType=2", "", {}, 5},
        {"... with /N", "SystemType=2", "", {"/N"}, 0},
        {"64-bit package on 64-bit Windows", "SystemType=1", "", {}, 0},
        {"Windows XP only", "Windows XP=1\r\nWindows Server 2003=1", "", {}, 5},
        {"a program that must be closed runs (named by full path)",
         "CloseApp=1\r\nCloseAppFile=C:\\windows\\system32\\SERVICES.exe\r\nCloseAppText=Services",
         "",
         {},
         5},
        {"... and may be left running in silent runs",
         "CloseApp=1\r\nCloseAppFile=services.exe\r\nSetupParameters=-allowinstallinsilent",
         "",
         {},
         0},
        {"a prerequisite only offered by address",
         "",
         "[Prerequisites]\r\n0=Web Tool*?https://example.invalid/tool*?Any*?All*?No*?1. File exists|C:\\none.txt||;",
         {},
         5},
        {"a prerequisite whose installer never installs",
         "",
         std::string("[Prerequisites]\r\n0=Stubborn*?") + kCmd + " /c exit 0*?Any*?All*?No*?1. File exists|" + marker +
             "||;",
         {},
         5},
    };
    for (const Case& c : cases) {
        std::string package = BuildPackage(dir_, c.setupKeys, c.sections);
        std::vector<std::string> args{"/S"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunPackage(package, args), c.exitCode) << c.what;
        EXPECT_EQ(stdfs::exists(Root() / "App" / "a.txt"), c.exitCode == 0) << c.what;
        stdfs::remove_all(Root());
    }
}

// Wine reports another Windows version to one program when its AppDefaults key says so; the
// package allows Windows 7 and 8.1 only, and the setup log names what the engine saw.
TEST_F(Checks, WindowsVersionAllowedList) {
    const std::string exe = "velmar-checks-winver.exe";
    const std::string appKey = "HKCU\\Software\\Wine\\AppDefaults\\" + exe;
    std::string package = BuildPackage(dir_, "Windows 7=1\r\nWindows 8.1=1", "", exe);
    struct Case {
        const char* version;
        const char* name;
        int exitCode;
    } cases[] = {{"win7", "Windows 7", 0}, {"win81", "Windows 8.1", 0}, {"win10", "Windows 10", 5}};
    for (const Case& c : cases) {
        Reg({"add", appKey, "/v", "Version", "/d", c.version, "/f"});
        EXPECT_EQ(RunPackage(package, {"/S", "/L"}), c.exitCode) << c.version;
        std::string log;
        for (const auto& user : stdfs::directory_iterator(DriveC() + "/users"))
            if (stdfs::exists(user.path() / "Temp" / "VISETUPLOG.TXT"))
                log = ReadAll(user.path() / "Temp" / "VISETUPLOG.TXT");
        EXPECT_NE(log.find(std::string("Windows=") + c.name + " ("), std::string::npos) << c.version << "\n" << log;
        stdfs::remove_all(Root());
    }
    Reg({"delete", appKey, "/f"});
}

// "InstallLevel" 3 offers the choice with the current user preselected ("InstallDir" is its
// folder); "/ALL" takes the other item and its folder; the uninstall log records the scope.
TEST_F(Checks, ScopeSwitchesChooseTheFolderAndTheLogsScope) {
    struct Case {
        const char* what;
        const char* level;
        std::vector<std::string> args;
        const char* folder;
        const char* currentUser;
    } cases[] = {
        {"level 3 preselects the current user", "3", {}, "Preselected", "1"},
        {"/ALL takes all users and their folder", "3", {"/ALL"}, "Other", "0"},
        {"level 2 preselects all users", "2", {}, "Preselected", "0"},
        {"/cu takes the current user and its folder", "2", {"/cu"}, "Other", "1"},
        {"level 1 with /CU: no choice, the folder stays", "1", {"/CU"}, "Preselected", "1"},
    };
    for (const Case& c : cases) {
        std::string package = BuildPackage(dir_, std::string("InstallLevel=") + c.level +
                                                     "\r\nInstallDir=C:\\velmar-checks\\Preselected\r\n"
                                                     "AltInstallDir=C:\\velmar-checks\\Other");
        std::vector<std::string> args{"/S"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunPackage(package, args), 0) << c.what;
        stdfs::path installed = Root() / c.folder;
        EXPECT_TRUE(stdfs::exists(installed / "a.txt")) << c.what;
        EXPECT_EQ(GeneralValue(installed / "Uninstall.ini", "CurrentUser"), c.currentUser) << c.what;
        stdfs::remove_all(Root());
    }
}

// A missing Java runtime (detected in the registry) and an author's prerequisite (a file) are both
// installed by their commands without a question, and the installation goes on.
TEST_F(Checks, PrerequisitesRunSilentlyThenTheInstallGoesOn) {
    const std::string javaKey = "HKLM\\SOFTWARE\\JavaSoft\\JRE";
    const std::string marker = "C:\\velmar-checks\\marker.txt";
    Reg({"delete", javaKey, "/f", "/reg:64"});
    std::string package = BuildPackage(dir_,
                                       std::string("Java=1\r\nJavaVersion=17\r\nLinkJR=") + kCmd + " /c reg add " +
                                           javaKey + " /v CurrentVersion /d 17 /f /reg:64",
                                       MarkerPrerequisite(marker));
    stdfs::create_directories(Root());
    EXPECT_EQ(RunPackage(package, {"/S"}), 0);
    EXPECT_EQ(RegQuery(javaKey, "CurrentVersion", true), "17");
    EXPECT_TRUE(stdfs::exists(Root() / "marker.txt"));
    EXPECT_TRUE(stdfs::exists(Root() / "App" / "a.txt"));
    Reg({"delete", javaKey, "/f", "/reg:64"});
}

// The wizard asks: Retry shows the running-program message again and Cancel ends the run with 5;
// Yes to a missing prerequisite runs its command and the wizard goes on.
TEST_F(Checks, InteractiveQuestions) {
    auto tool = [](const std::vector<std::string>& args) {
        return RunWine(DistDir() + "/Tools/vtesttool.exe", args, 120).exitCode;
    };
    {
        std::string package = BuildPackage(dir_, "CloseApp=1\r\nCloseAppFile=services.exe\r\nCloseAppText=Services");
        std::future<RunResult> engine = std::async(std::launch::async, [&] { return RunWine(package, {}, 240); });
        ASSERT_EQ(tool({"click", kTitle, "Retry"}), 0);
        ASSERT_EQ(tool({"wait-window", kTitle}), 0);
        ASSERT_EQ(tool({"text", kTitle, "Retry"}), 0);  // asked again
        ASSERT_EQ(tool({"click", kTitle, "Cancel"}), 0);
        RunResult run = engine.get();
        WaitForWineProcesses();
        EXPECT_EQ(run.exitCode, 5) << run.output;
    }
    {
        const std::string marker = "C:\\velmar-checks\\marker.txt";
        stdfs::create_directories(Root());
        std::string package = BuildPackage(dir_, "DialogWelcome=1", MarkerPrerequisite(marker));
        std::future<RunResult> engine = std::async(std::launch::async, [&] { return RunWine(package, {}, 240); });
        ASSERT_EQ(tool({"click", kTitle, "Yes"}), 0);
        // The checks are over; the Welcome page is the only one, so Next starts the installation.
        ASSERT_EQ(tool({"wait-enabled", kTitle, "Install"}), 0);
        EXPECT_TRUE(stdfs::exists(Root() / "marker.txt"));
        ASSERT_EQ(tool({"click", kTitle, "Cancel"}), 0);
        ASSERT_EQ(tool({"click", "Exit Setup", "Yes"}), 0);
        RunResult run = engine.get();
        WaitForWineProcesses();
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}
