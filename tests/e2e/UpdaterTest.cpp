// Updater.exe under Wine, installed beside its settings in a folder of its own, against a local HTTP
// server that serves the update information file and a newer setup (a real package that leaves a
// marker file when it installs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "shared/hash/Sha256.h"
#include "tests/support/HttpServer.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

constexpr char kAppName[] = "Velmar Updater Test";
constexpr char kMarker[] = "C:\\velmar-updater-e2e\\installed.txt";

// The newer version's setup: a package that installs one marker file silently.
std::string NewSetup() {
    auto a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
    EXPECT_TRUE(a) << "engine missing in " << DistDir();
    if (!a) return {};
    a->SetupIni(std::string("[Setup]\r\nAppName=") + kAppName +
                "\r\nAppVersion=1.1\r\nInstallDir=C:\\velmar-updater-e2e\r\nTotalFiles=1\r\nSourceFiles=1\r\n"
                "[Files]\r\n0=" +
                kMarker + "?10\r\n")
        .AddDataFile("0", "version 1.1")
        .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"));
    return a->Build();
}

class Updater : public ::testing::Test {
protected:
    void SetUp() override {
        setup_ = NewSetup();
        ASSERT_FALSE(setup_.empty());
        std::ofstream(served_ / "NewSetup.exe", std::ios::binary) << setup_;
        server_.emplace(served_.Path());
        for (const char* program : {"Updater.exe", "Downloader.exe"})
            stdfs::copy_file(DistDir() + "/" + program, installed_ / program);
        stdfs::remove(OnDriveC(kMarker));
    }
    // The marker, and what the checker remembers per user (last check, skipped version).
    void TearDown() override {
        stdfs::remove_all(OnDriveC("C:\\velmar-updater-e2e"));
        RunWine("reg", {"delete", "HKCU\\Software\\Kestrova\\Velmar Updater", "/f"});
    }

    // The uninstall log beside the updater, as the install run writes it.
    void WriteLog(const std::string& extraGeneral) {
        std::ofstream(installed_ / "Uninstall.ini", std::ios::binary)
            << "\xEF\xBB\xBF[General]\r\nAppName=" << kAppName
            << "\r\nAppVersion=1.0\r\nGUID={7C0B1D5E-2A44-4F0E-9B3C-11D2E3F4A5B6}\r\nCurrentUser=1\r\nUpdateURL="
            << server_->Url("update.txt") << "\r\n"
            << extraGeneral
            << "[Files]\r\n0=C:\\x\\a.txt\r\n[RegistryValues]\r\n0=DHKEY_CURRENT_USER\\Software\\X*?v\r\n";
    }
    void WriteUpdateInfo(const std::string& text) { std::ofstream(served_ / "update.txt", std::ios::binary) << text; }

    RunResult Run(const std::vector<std::string>& args) {
        RunResult r = RunWine(installed_ / "Updater.exe", args, 180);
        WaitForWineProcesses();  // the new setup it started
        return r;
    }
    bool Installed() { return stdfs::exists(OnDriveC(kMarker)); }
    int Requests(const std::string& path) {
        std::string log = server_->Requests();
        int n = 0;
        for (size_t at = log.find("GET /" + path + " "); at != std::string::npos;
             at = log.find("GET /" + path + " ", at + 1))
            ++n;
        return n;
    }

    TempDir served_, installed_;
    std::optional<HttpServer> server_;
    std::string setup_;
};

// A newer version is fetched and its setup started silently (updates install silently); an equal
// or older one is left alone without fetching anything and without a window.
TEST_F(Updater, FindsNewerVersionIgnoresEqualOrOlder) {
    WriteLog("AutoCheckUpdate=1\r\nUpdateFrequency=0\r\nAutoSilentUpdate=1\r\n");
    for (const char* version : {"1.0", "0.9", "1.0.0.0"}) {
        WriteUpdateInfo(std::string(version) + "\r\n" + server_->Url("NewSetup.exe") + "\r\n");
        RunResult r = Run({"/S"});
        EXPECT_EQ(r.exitCode, 0) << version << "\n" << r.output;
        EXPECT_FALSE(Installed()) << version;
    }
    EXPECT_EQ(Requests("update.txt"), 3);
    EXPECT_EQ(Requests("NewSetup.exe"), 0);

    WriteUpdateInfo("1.1\r\n" + server_->Url("NewSetup.exe") + "\r\n");
    RunResult r = Run({"/S"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Installed());
    EXPECT_EQ(Requests("NewSetup.exe"), 1);
}

// Through Downloader.exe (CheckUseDownloader) with the SHA-256 the update information gives: the
// right setup is started, a setup with another digest never is.
TEST_F(Updater, DownloaderAndDigest) {
    WriteLog("CheckUseDownloader=1\r\nAutoCheckUpdate=1\r\nUpdateFrequency=0\r\nAutoSilentUpdate=1\r\n");
    WriteUpdateInfo("1.1\r\n" + server_->Url("NewSetup.exe") + "\r\nSHA256=" + hash::Sha256Hex("another") + "\r\n");
    RunResult r = Run({"/S"});
    EXPECT_EQ(r.exitCode, 4) << r.output;
    EXPECT_FALSE(Installed());

    WriteUpdateInfo("1.1\r\n" + server_->Url("NewSetup.exe") + "\r\nSHA256=" + hash::Sha256Hex(setup_) + "\r\n");
    r = Run({"/S"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Installed());
}

// "/AUTORUNON" writes the Run value that starts "/X" at logon and records it in the uninstall log;
// "/X" then checks only when the frequency says it is due.
TEST_F(Updater, AutoRunOnAndLogonCheck) {
    WriteLog("AutoCheckUpdate=1\r\nUpdateFrequency=1\r\n");
    WriteUpdateInfo("1.0\r\n" + server_->Url("NewSetup.exe") + "\r\n");
    std::string runKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    std::string name = std::string(kAppName) + " update";

    RunResult r = Run({"/S", "/AUTORUNON", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string command = "\"";
    command += ToWindowsPath(installed_ / "Updater.exe") + "\" /X";
    EXPECT_EQ(RegQuery(runKey, name), command);
    std::string log = ReadAll(installed_ / "Uninstall.ini");
    EXPECT_NE(log.find("1=3HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run*?" + name),
              std::string::npos)
        << log;
    EXPECT_EQ(Requests("update.txt"), 1);

    // Daily: the first logon check runs, the second on the same day does not.
    EXPECT_EQ(Run({"/X"}).exitCode, 0);
    EXPECT_EQ(Run({"/X"}).exitCode, 0);
    EXPECT_EQ(Requests("update.txt"), 2);

    RunWine("reg", {"delete", runKey, "/v", name, "/f"});
}

// A check the user started always answers: "up to date" for an equal version; a newer one is
// offered with both versions and fetches nothing when the user says No.
TEST_F(Updater, UserStartedCheckShowsOutcomeAndHonoursNo) {
    WriteLog("AutoCheckUpdate=1\r\nUpdateFrequency=0\r\nAutoSilentUpdate=1\r\n");
    const std::string title = std::string(kAppName) + " Update", tool = DistDir() + "/Tools/vtesttool.exe";
    const std::string messageText = "65535";  // the static control of a message box
    auto start = [this](std::vector<std::string> args) {
        return std::async(std::launch::async, [this, args] { return RunWine(installed_ / "Updater.exe", args, 180); });
    };

    WriteUpdateInfo("1.0\r\n" + server_->Url("NewSetup.exe") + "\r\n");
    auto upToDate = start({"/A"});
    ASSERT_EQ(RunWine(tool, {"wait-window", title}).exitCode, 0);
    EXPECT_EQ(RunWine(tool, {"text", title, messageText}).output, std::string(kAppName) + " is up to date.\r\n");
    RunWine(tool, {"click", title, "OK"});
    EXPECT_EQ(upToDate.get().exitCode, 0);

    WriteUpdateInfo("1.1\r\n" + server_->Url("NewSetup.exe") + "\r\n");
    auto offered = start({});
    ASSERT_EQ(RunWine(tool, {"wait-window", title}).exitCode, 0);
    std::string offer = RunWine(tool, {"text", title, messageText}).output;
    EXPECT_NE(offer.find("Installed version: 1.0"), std::string::npos) << offer;
    EXPECT_NE(offer.find("New version: 1.1"), std::string::npos) << offer;
    RunWine(tool, {"click", title, "No"});
    EXPECT_EQ(offered.get().exitCode, 3);
    EXPECT_EQ(Requests("NewSetup.exe"), 0);
    EXPECT_FALSE(Installed());
}

// Smart notification that turns itself off for a declined version: the next silent check stays
// quiet about it, a still newer version is offered again.
TEST_F(Updater, DeclinedVersionIsNotAnnouncedAgain) {
    WriteLog("CheckSmartNotification=1\r\nUpdateSmartMethod=3\r\n");
    const std::string title = std::string(kAppName) + " Update", tool = DistDir() + "/Tools/vtesttool.exe";
    auto declined = [&](const std::string& version) {
        WriteUpdateInfo(version + "\r\n" + server_->Url("NewSetup.exe") + "\r\n");
        auto run = std::async(std::launch::async, [this] { return RunWine(installed_ / "Updater.exe", {"/S"}, 120); });
        EXPECT_EQ(RunWine(tool, {"wait-window", title}).exitCode, 0) << version;
        EXPECT_EQ(RunWine(tool, {"click", title, "No"}).exitCode, 0) << version;
        EXPECT_EQ(run.get().exitCode, 3) << version;
    };
    declined("1.1");
    RunResult quiet = RunWine(installed_ / "Updater.exe", {"/S"}, 60);  // a window would keep it open
    EXPECT_FALSE(quiet.timedOut);
    EXPECT_EQ(quiet.exitCode, 3);
    declined("1.2");
    EXPECT_EQ(Requests("NewSetup.exe"), 0);
}

// The main executable's shortcut starts "Updater.exe /L <program>": the program starts after the
// check, also when the update information cannot be read.
TEST_F(Updater, LaunchStartsTheProgramAfterTheCheck) {
    WriteLog("CheckUpdateOnLaunch=1\r\n");
    std::string launched = "C:\\velmar-updater-e2e\\launched.txt";
    std::ofstream(installed_ / "Program.cmd", std::ios::binary)
        << "@mkdir C:\\velmar-updater-e2e 2>nul\r\n@echo started>" << launched << "\r\n";
    std::string program = ToWindowsPath(installed_ / "Program.cmd");
    for (bool answered : {true, false}) {
        stdfs::remove(OnDriveC(launched));
        if (answered)
            WriteUpdateInfo("1.0\r\n" + server_->Url("NewSetup.exe") + "\r\n");
        else
            stdfs::remove(served_ / "update.txt");
        RunResult r = Run({"/L", program});
        EXPECT_EQ(r.exitCode, answered ? 0 : 2) << r.output;
        EXPECT_TRUE(stdfs::exists(OnDriveC(launched))) << answered;
    }
}

// Without settings beside it, or with an update address that does not answer, nothing is shown in
// a silent check and the exit code says why.
TEST_F(Updater, MissingSettingsAndUnreachableInformation) {
    EXPECT_EQ(Run({"/S"}).exitCode, 1);
    WriteLog("");
    EXPECT_EQ(Run({"/S"}).exitCode, 2);  // update.txt is not on the server
}

}  // namespace

namespace {

// A product whose project includes the update checker with a daily automatic check, built by
// vinstaller: the package installs Updater.exe from the builder's folder, the install run starts it
// with "/S /AUTORUNON 1", it writes the logon Run value and checks once, and the uninstaller takes
// the Run value away with the product.
TEST(UpdaterPackage, InstalledCheckerRegistersItselfAndLeavesWithTheProduct) {
    TempDir project, served;
    std::ofstream(served / "update.txt", std::ios::binary) << "1.0\r\nhttp://127.0.0.1:1/none.exe\r\n";
    HttpServer server(served.Path());
    stdfs::create_directories(project / "app");
    std::ofstream(project / "app/readme.txt", std::ios::binary) << "hello";
    std::ofstream(project / "Checked.vip", std::ios::binary)
        << "[Setup]\r\nVIVersion=8.6\r\nAppName=Velmar Checked\r\nAppVersion=1.0\r\n"
           "GUID={2B7E4C1A-9D3F-4E6A-8C5B-1F0A2D3E4C5B}\r\nWindows 7=1\r\nWindows 10=1\r\nWindows "
           "11=1\r\nSourceDir=app\r\n"
           "InstallDir=C:\\velmar-checked\r\nUninstall=1\r\nLanguages=English,\r\nDefaultLanguage=English\r\n"
           "WizardBitmap=\r\nHeaderBitmap=\r\nSetupFolder=Output\r\nSetupFileName=CheckedSetup\r\n"
           "Updater=1\r\nUpdateURL="
        << server.Url("update.txt") << "\r\nAutoCheckUpdate=1\r\nUpdateFrequency=1\r\n";
    RunResult build = RunNative(DistDir() + "/vinstaller", {"/S", project / "Checked.vip"});
    ASSERT_EQ(build.exitCode, 0) << build.output;

    RunResult install = RunWine(project / "Output/CheckedSetup.exe", {"/S"}, 300);
    WaitForWineProcesses();  // the update checker the install run started
    EXPECT_EQ(install.exitCode, 0) << install.output;
    EXPECT_TRUE(stdfs::exists(OnDriveC("C:\\velmar-checked\\Updater.exe")));
    std::string runKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    std::string name = "Velmar Checked update";
    EXPECT_EQ(RegQuery(runKey, name, false), "\"C:\\velmar-checked\\Updater.exe\" /X");
    EXPECT_NE(server.Requests().find("GET /update.txt "), std::string::npos) << server.Requests();

    RunResult uninstall = RunWine("C:\\velmar-checked\\Uninstall.exe", {"/S"}, 300);
    WaitForWineProcesses();
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    EXPECT_EQ(RegQuery(runKey, name, false), "");
    EXPECT_FALSE(stdfs::exists(OnDriveC("C:\\velmar-checked\\Updater.exe")));
    stdfs::remove_all(OnDriveC("C:\\velmar-checked"));
}

}  // namespace
