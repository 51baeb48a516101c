// The engine's start-up under Wine, on packages assembled from the x86-64 engine of the test dist
// folder: silent runs, fatal errors with their exit codes, the setup log, the refusals of a silent
// run, damaged packages, and the temporary folder that is gone after every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "shared/fs/FileIo.h"
#include "tests/support/E2ePackage.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

// The English language file each package gets through Package(); it starts with a UTF-8 byte-order
// mark, and its id 1033 is the one the language-detection test expects Wine to report under en_US.
const char kEnglish[] =
    "\xEF\xBB\xBF[Info]\r\nlng=en\r\nid=1033\r\n[Title]\r\n0=Sample && Co Setup\r\n"
    "[Messages]\r\n0=Exit Setup\r\n1=Leave?\r\n";
// A second language file, with no byte-order mark, added as Deutschvi.lng so that a package holds
// two languages; a DefaultLanguage that matches neither then ends a run with code 4.
const char kGerman[] = "[Info]\r\nlng=de\r\nid=1031\r\n[Title]\r\n0=Beispiel Setup\r\n";
// The smallest visetup.ini the tests use; its AppName and AppVersion give the log line
// "Product=Sample 1.0".
const char kMinimalIni[] = "[Setup]\r\nAppName=Sample\r\nAppVersion=1.0\r\n";

// The Windows temporary folder of the prefix (C:\users\<name>\Temp).
std::string WindowsTemp() {
    // Takes the first user folder other than Public that has a Temp folder; with several such
    // users the choice follows the directory iteration order.
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users")) {
        if (user.path().filename() == "Public") continue;
        if (stdfs::is_directory(user.path() / "Temp")) return (user.path() / "Temp").string();
    }
    // Used when no user has a Temp folder yet, so callers always get a path even before the first
    // Wine run.
    return DriveC() + "/users/root/Temp";
}

// The engine's setup folders in the Windows temporary folder, recognised by their VITMP name
// prefix.
std::set<std::string> SetupTempFolders() {
    std::set<std::string> found;
    std::error_code ec;
    // The error_code overload makes a missing temporary folder yield an empty set instead of
    // throwing.
    for (const auto& e : stdfs::directory_iterator(WindowsTemp(), ec))
        if (e.path().filename().string().rfind("VITMP", 0) == 0) found.insert(e.path().string());
    return found;
}

std::string LogPath() { return WindowsTemp() + "/VISETUPLOG.TXT"; }

// Engine1.dat by default; a test passes Engine2.dat to get the engine that requires administrator
// rights.
PackageAssembler Package(const std::string& ini = kMinimalIni, const std::string& engine = "Engine1.dat") {
    return TestPackage(ini, kEnglish, engine);
}

// Writes the package under fileName in a fresh folder, runs it, and checks that the run left no
// setup temporary folder behind.
struct Outcome {
    RunResult result;
    std::set<std::string> leftFolders;
};
// Only folders that were not there before the run count as left behind, so leftovers of earlier
// runs or tests do not fail this one.
Outcome RunPackage(const PackageAssembler& package, const std::vector<std::string>& args,
                   const std::string& fileName = "setup.exe", int timeoutSeconds = 60) {
    TempDir dir;
    std::string path = dir / fileName;
    // EXPECT rather than ASSERT, since a helper returning a value cannot use ASSERT; a failed
    // write still runs the missing file and is reported twice.
    EXPECT_TRUE(package.WriteTo(path));
    std::set<std::string> before = SetupTempFolders();
    Outcome o{RunWine(path, args, timeoutSeconds), {}};
    for (const std::string& f : SetupTempFolders())
        if (!before.count(f)) o.leftFolders.insert(f);
    return o;
}

// The setup log split into lines at CR LF, without the separators; a missing log reads as empty
// and gives no lines.
std::vector<std::string> LogLines() {
    std::ifstream in(LogPath(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    std::vector<std::string> lines;
    size_t start = 0;
    // For "A\r\nB\r\n" the loop yields "A" (start becomes 3) and "B" (start becomes 6, the size);
    // text after the last CR LF is never returned, which the check below reports.
    for (size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", start)) {
        lines.push_back(all.substr(start, at - start));
        start = at + 2;
    }
    EXPECT_EQ(start, all.size()) << "every line ends with CR LF";
    return lines;
}

}  // namespace

// Each case must end with exit code 0 and leave no setup folder, including cases where the file
// name, switches or package contents vary.
TEST(Startup, SilentRunsEndWithZeroAndLeaveNoTemporaryFolder) {
    struct Case {
        const char* what;
        PackageAssembler package;
        std::vector<std::string> args;
        const char* fileName;
    } cases[] = {
        {"plain", Package(), {"/S"}, "setup.exe"},
        {"switches ignore case", Package(), {"/s", "/x", "key"}, "setup_ABC (2).exe"},
        {"/U as the last argument", Package(), {"/S", "/U"}, "setup.exe"},
        {"/X as the last argument", Package(), {"/S", "/X"}, "setup_FromName.exe"},
        {"ADMIN in the name, already administrator", Package(), {"/S"}, "setup_admin.exe"},
        {"/RUNAS, already administrator", Package(), {"/S", "/RUNAS"}, "setup.exe"},
        {"configured silent", Package("[Setup]\r\nSilentInstall=1\r\n"), {}, "setup.exe"},
        {"engine requiring administrator rights", Package(kMinimalIni, "Engine2.dat"), {"/S"}, "setup.exe"},
        {"signature after the trailer",
         Package().AppendAfterTrailer(std::string(4096, '\x5A') + "ZYX0000000001" + std::string(300, '\0')),
         {"/S"},
         "setup.exe"},
        {"user information allowed by option",
         Package("[Setup]\r\nDialogUserInfo=1\r\nSetupParameters=-SILENTINSTALLUSERINFO\r\n"),
         {"/S"},
         "setup.exe"},
        {"bitmaps that load",
         Package().AddSetupFile("viheader.bmp", std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0"
                                                            "\0\x01\0\x18\0\0\0\0\0\x04\0\0\0\x13\x0b\0\0"
                                                            "\x13\x0b\0\0\0\0\0\0\0\0\0\0\xff\x00\x00\x00",
                                                            58)),
         {"/S"},
         "setup.exe"},
        {"garbage and huge lines in visetup.ini",
         Package(std::string("\x01\x02garbage\xff\xfe\r\n[Setup\r\n=x\r\n[Setup]\r\nTotalFiles=99999999999\r\n") +
                 std::string(2 << 20, 'A') + "\r\n"),
         {"/S"},
         "setup.exe"},
        {"huge line in the language file",
         Package().AddSetupFile("Englishvi.lng", std::string("[Title]\r\n0=") + std::string(1 << 20, 'T')),
         {"/S"},
         "setup.exe"},
    };
    // Each case is written to its own fresh folder under its own file name, so names such as
    // setup_admin.exe can take effect.
    for (Case& c : cases) {
        Outcome o = RunPackage(c.package, c.args, c.fileName);
        EXPECT_EQ(o.result.exitCode, 0) << c.what << "\n" << o.result.output;
        EXPECT_TRUE(o.leftFolders.empty()) << c.what;
    }
}

// Expected codes: 1 for an unusable trailer, 6 for a damaged setup archive or missing visetup.ini,
// 2 for an unloadable wizard bitmap, 4 when no language file can be chosen.
TEST(Startup, FatalErrorsEndWithTheirCodes) {
    std::string notBitmap = "BMthis is not a bitmap";
    struct Case {
        const char* what;
        PackageAssembler package;
        int code;
    } cases[] = {
        {"no trailer", Package().TruncateBy(13), 1},
        {"trailer value 1 only", Package().ReplaceTrailer("ZYX0000000001"), 1},
        {"trailer not a number", Package().ReplaceTrailer("ZYXabcdefghij"), 1},
        {"trailer pointing before the file start", Package().ReplaceTrailer("ZYX2000000000"), 6},
        {"setup archive not a ZIP", Package().RawSetupArchive(std::string(5000, 'z')), 6},
        {"entry name leaving the folder",
         Package().RawSetupArchive(RawStoredZip({{"visetup.ini", kMinimalIni}, {"..\\escaped.txt", "x"}})), 6},
        {"visetup.ini missing", Package().OmitSetupIni(), 6},
        {"wizard bitmap not loadable", Package().AddSetupFile("viwizard.bmp", notBitmap), 2},
        {"no language file", Package().RawSetupArchive(RawStoredZip({{"visetup.ini", kMinimalIni}})), 4},
        {"two languages, default matches neither",
         Package("[Setup]\r\nDefaultLanguage=Fran\xC3\xA7"
                 "ais\r\n")
             .AddSetupFile("Deutschvi.lng", kGerman),
         4},
    };
    for (Case& c : cases) {
        Outcome o = RunPackage(c.package, {"/S"});
        EXPECT_EQ(o.result.exitCode, c.code) << c.what << "\n" << o.result.output;
        EXPECT_TRUE(o.leftFolders.empty()) << c.what;
    }
    // An entry named "..\\escaped.txt" extracted into the setup folder would land in the temporary
    // folder itself; its absence shows the entry was refused.
    EXPECT_FALSE(stdfs::exists(WindowsTemp() + "/escaped.txt"));
}

// DefaultLanguage=None names no file, so only detection can pick Englishvi.lng over the German
// file; the exit code 0 shows it did.
TEST(Startup, LanguageDetectionPicksAMatchingFile) {
    // Wine reports the user interface language of the Linux locale; English (1033) under C or en_US.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Outcome detected = RunPackage(
        Package("[Setup]\r\nDefaultLanguage=None\r\nAutoDetectLanguage=1\r\n").AddSetupFile("Deutschvi.lng", kGerman),
        {"/S"});
    // Removed right after the run so that later tests do not inherit the locale.
    unsetenv("LC_ALL");
    EXPECT_EQ(detected.result.exitCode, 0) << detected.result.output;
    EXPECT_TRUE(detected.leftFolders.empty());
}

TEST(Startup, UnwritableTemporaryFolderEndsWithCode3) {
    // The Windows temporary folder names a folder that does not exist: the setup folder cannot be made.
    TempDir dir;
    ASSERT_TRUE(Package().WriteTo(dir / "setup.exe"));
    // Wine takes a process's TMP from the user's registry environment.
    auto setTmp = [](const std::string& value) {
        RunResult set = value.empty() ? RunWine("reg", {"delete", "HKCU\\Environment", "/v", "TMP", "/f"})
                                      : RunWine("reg", {"add", "HKCU\\Environment", "/v", "TMP", "/d", value, "/f"});
        EXPECT_EQ(set.exitCode, 0) << set.output;
    };
    // The earlier TMP value is saved so it can be put back; an empty result leads setTmp to delete
    // the value instead of writing an empty one.
    std::string previous = RegQuery("HKCU\\Environment", "TMP");
    setTmp("C:\\velmar-no-such-folder\\tmp");
    RunResult r = RunWine(dir / "setup.exe", {"/S"});
    // Restored before any check, so that a failing expectation cannot leave later runs with a
    // broken temporary folder.
    setTmp(previous);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    // The engine must not create the missing folder to get round the error.
    EXPECT_FALSE(stdfs::exists(DriveC() + "/velmar-no-such-folder"));
}

// Either option makes a silent run refuse to proceed, which ends with code 5 and still removes the
// setup folder.
TEST(Startup, SilentRunsRefusedByTheConfiguration) {
    struct Case {
        const char* what;
        const char* ini;
    } cases[] = {
        {"-nosilent", "[Setup]\r\nSetupParameters=-hidelng -NoSilent\r\n"},
        {"user information page", "[Setup]\r\nDialogUserInfo=1\r\n"},
    };
    for (Case& c : cases) {
        Outcome o = RunPackage(Package(c.ini), {"/S"});
        EXPECT_EQ(o.result.exitCode, 5) << c.what << "\n" << o.result.output;
        EXPECT_TRUE(o.leftFolders.empty()) << c.what;
    }
}

// PackageType=1 expects the data in a separate file named by DataFileName; since none is written
// beside setup.exe, the silent run ends with 11.
TEST(Startup, MissingExternalDataFileEndsASilentRunWith11) {
    Outcome o = RunPackage(Package("[Setup]\r\nPackageType=1\r\nDataFileName=setup-data.zip\r\n"), {"/S"});
    EXPECT_EQ(o.result.exitCode, 11) << o.result.output;
    EXPECT_TRUE(o.leftFolders.empty());
}

// With /L the log opens with a fixed [Setup] block and ends with InstalledWithError; without /L a
// log left by an earlier run is deleted.
TEST(Startup, SetupLogWithSlashLAndStaleLogRemovedWithout) {
    Outcome logged = RunPackage(Package(), {"/L", "/S"});
    ASSERT_EQ(logged.result.exitCode, 0) << logged.result.output;
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "[Setup]");
    EXPECT_EQ(lines[1].rfind("Date=", 0), 0u);
    EXPECT_EQ(lines[2].rfind("File=", 0), 0u);
    EXPECT_NE(lines[2].find("setup.exe"), std::string::npos);
    EXPECT_NE(lines[2].find("/L /S"), std::string::npos);
    EXPECT_EQ(lines[3].rfind("SetupTempDir=", 0), 0u);
    EXPECT_NE(lines[3].find("\\VITMP"), std::string::npos);
    EXPECT_EQ(lines[4], "Product=Sample 1.0");
    EXPECT_EQ(lines[5].rfind("Windows=Windows ", 0), 0u);
    // The Windows line must report a 64-bit system, as the Wine prefix is one.
    EXPECT_NE(lines[5].find(") - 64-bit"), std::string::npos);
    EXPECT_TRUE(lines[6] == "UAC=admin" || lines[6] == "UAC=non-admin") << lines[6];
    EXPECT_EQ(lines.back(), "InstalledWithError=0");

    // A fatal error after the log was switched on is logged before the last line.
    Outcome fatal =
        RunPackage(Package("[Setup]\r\nDefaultLanguage=None\r\n").AddSetupFile("Deutschvi.lng", kGerman), {"/S", "/L"});
    ASSERT_EQ(fatal.result.exitCode, 4);
    lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // The fatal error sits in the second-to-last line, and the closing line still follows it.
    EXPECT_EQ(lines[lines.size() - 2], "FATAL ERROR=4-Language file is not found.");
    EXPECT_EQ(lines.back(), "InstalledWithError=0");

    // A stale log is planted so that its removal by a run without /L can be seen.
    ASSERT_TRUE(fs::WriteWholeFile(LogPath(), "stale"));
    Outcome plain = RunPackage(Package(), {"/S"});
    ASSERT_EQ(plain.result.exitCode, 0);
    EXPECT_FALSE(fs::FileExists(LogPath()));
}

// Traced from the cases: "setup_ABC123 (2).exe" gives ABC123; /X with " given " gives the trimmed
// "given"; /X with no value falls back to the name; -extravardef leaves the variable empty, so the
// file is ".txt".
TEST(Startup, ExtraValueFromTheFileNameOrSlashX) {
    // The extra value is the variable <EXTRAVAR>; a file installed under that name shows it.
    struct Case {
        const char* fileName;
        std::vector<std::string> args;
        const char* parameters;
        const char* installed;
    } cases[] = {
        {"setup_ABC123 (2).exe", {"/S"}, "", "ABC123.txt"},
        {"setup_FromName.exe", {"/S", "/X", " given "}, "", "given.txt"},
        {"setup_FromName.exe", {"/S", "/X"}, "", "FromName.txt"},
        {"setup_FromName.exe", {"/S"}, "-extravardef", ".txt"},
    };
    for (Case& c : cases) {
        std::string folder = DriveC() + "/velmar-e2e-extra";
        stdfs::remove_all(folder);
        std::string ini = std::string(
                              "[Setup]\r\nAppName=Sample\r\nInstallDir=C:\\velmar-e2e-extra\r\nTotalFiles=1\r\n"
                              "SetupParameters=") +
                          c.parameters + "\r\n[Files]\r\n0=<InstallDir>\\<EXTRAVAR>.txt?11\r\n";
        // The folder is cleared before and after each case, so a file from one case cannot satisfy
        // the check of the next.
        Outcome o = RunPackage(Package(ini).AddDataFile("0", "content"), c.args, c.fileName);
        EXPECT_EQ(o.result.exitCode, 0) << c.fileName << "\n" << o.result.output;
        EXPECT_TRUE(fs::FileExists(folder + "/" + c.installed)) << c.fileName << " " << c.installed;
        stdfs::remove_all(folder);
    }
}

TEST(Startup, SetupArchiveOfExactlyWholeBlocks) {
    // The setup archive is padded to a whole number of 2048-byte blocks to exercise the engine's
    // reading at a block boundary.
    PackageAssembler package = Package().SetupArchiveMultipleOf(2048);
    ASSERT_FALSE(package.Build().empty());
    ASSERT_EQ(package.SetupArchiveLength() % 2048, 0u);
    Outcome o = RunPackage(package, {"/S"});
    EXPECT_EQ(o.result.exitCode, 0) << o.result.output;
    EXPECT_TRUE(o.leftFolders.empty());
}

// Six seconds is the limit; a run that ends by itself within it fails the timedOut check.
TEST(Startup, WithoutSlashSTheWindowOpensAndWaits) {
    // The window stays open until the user answers; the run is stopped from outside after a while.
    Outcome o = RunPackage(Package("[Setup]\r\nDialogWelcome=1\r\n"), {}, "setup.exe", 6);
    EXPECT_TRUE(o.result.timedOut) << "exit code " << o.result.exitCode << "\n" << o.result.output;
    // A run stopped from outside cannot clean up, so its setup folders are removed here and its
    // Wine processes awaited before the next test.
    for (const std::string& folder : o.leftFolders) stdfs::remove_all(folder);
    WaitForWineProcesses();
}

TEST(Startup, EngineImportsOnlySystemDllsAndNothingNewerThanXp) {
    // A DLL planted beside a downloaded setup (or beside an installed uninstaller) must not be
    // loadable through the import table, and functions Windows XP lacks are looked up at run time
    // instead of imported.
    const std::set<std::string> known{"advapi32.dll", "comdlg32.dll", "gdi32.dll",    "kernel32.dll",
                                      "msvcrt.dll",   "ole32.dll",    "oleaut32.dll", "shell32.dll",
                                      "shlwapi.dll",  "user32.dll",   "comctl32.dll"};
    // The two engines and the uninstaller are each checked against the same DLL list and the same
    // set of functions.
    for (const char* engine : {"/Data/Engine1.dat", "/Data/Engine2.dat", "/Uninstall.exe"}) {
        TempDir dir;
        std::string out = dir / "imports.txt";
        // objdump -p prints the import tables; its output is written to a file and read line by
        // line.
        std::string command = "x86_64-w64-mingw32-objdump -p '" + DistDir() + engine + "' > '" + out + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::string line;
        int dlls = 0;
        const std::set<std::string> newer{"SetDefaultDllDirectories",
                                          "AddDllDirectory",
                                          "SetDllDirectoryW",
                                          "IsWow64Process",
                                          "Wow64DisableWow64FsRedirection",
                                          "Wow64RevertWow64FsRedirection",
                                          "GetTickCount64",
                                          "CheckTokenMembership",
                                          "RtlGetVersion",
                                          "SHGetKnownFolderPath",
                                          "RegGetValueW",
                                          "TaskDialog",
                                          "GetTempPath2W"};
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string hint, ordinal, function;
            // Any line of at least three words whose third word is one of the listed functions
            // counts as an import of it; other lines of the dump rarely match such names.
            if (words >> hint >> ordinal >> function && newer.count(function))
                ADD_FAILURE() << engine << " imports " << function;
            // Only "DLL Name: " lines name an imported DLL; the name is lower-cased because import
            // tables may spell it in any case.
            size_t at = line.find("DLL Name: ");
            if (at == std::string::npos) continue;
            std::string name = line.substr(at + 10);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(known.count(name)) << engine << " imports " << name;
            ++dlls;
        }
        // At least one DLL must be seen, so an empty or unexpected dump cannot pass by matching
        // nothing.
        EXPECT_GT(dlls, 0) << engine;
    }
}
