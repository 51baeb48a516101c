// Whole builds into a temporary folder: the package's layout (engine copy, data archive at
// EngineSize, setup archive through the trailer), the setup archive's content, the same bytes
// whatever the thread count, and a failed or cancelled build leaving an existing package as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "builder/package/PackageBuild.h"
#include "builder/package/UnattendedBuild.h"
#include "builder/project/BuilderText.h"
#include "builder/project/InstallationFiles.h"
#include "shared/hash/Sha256.h"
#include "shared/text/Text.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::BuildFixture;
using testing::Fill;
using testing::Join;
using testing::PackageView;
using testing::ReadPackage;
using testing::RecordingObserver;

// Keeps the archive's own entry order, so one comparison checks both which entries are present and
// where each one sits.
std::vector<std::string> Names(const std::vector<zip::EntryInfo>& entries) {
    std::vector<std::string> names;
    for (const zip::EntryInfo& e : entries) names.push_back(e.name);
    return names;
}

// An unreadable or missing file reads as an empty string. It then differs from any package bytes
// instead of ending the test.
std::string ReadAll(const std::string& path) { return fs::ReadWholeFile(path).value_or(""); }

// A project with a scanned source folder (nested files and an empty folder) and added files.
struct SampleBuild : BuildFixture {
    // Builds a scanned source folder with two nested files, an empty folder app\Empty that still
    // gets a Files entry, and a top-level executable, plus two files outside it added by hand. The
    // option "Docs?E30" is what gives the two Docs files the ?30 suffix in the Files section
    // expected below, where the others carry ?11. The scan runs last, after sourceDir is set on
    // the project it is given.
    SampleBuild() {
        PutProjectFile("app\\Program.exe", Fill(70000, 'p'));
        PutProjectFile("app\\Docs\\Guide\\intro.txt", "Read me first.\r\n");
        PutProjectFile("app\\Docs\\notes.txt", Fill(3000, 'n'));
        fs::CreateDirectories(Join(projectDir, "app\\Empty"));
        PutProjectFile("extra\\Helper.dll", Fill(20000, 'h'));
        PutProjectFile("extra\\prep.exe", "prep");
        project.sourceDir = "app";
        project.addedFiles = {{"extra\\Helper.dll", "<SystemDir>\\Helper.dll", "2", "0"},
                              {"extra\\prep.exe", "<SetupTempDir>\\prep.exe", "1", "1"}};
        project.fileOptions = {"Docs?E30"};
        project::ScanSourceDirectory(project, context, true);
    }
    // Every call builds the same project with the same context into the same output path
    // (out\Setup.exe in the first test). That is why a later build in a test replaces the earlier
    // package. The thread count is passed through unchanged.
    BuildResult Build(RecordingObserver& o, unsigned threads = 0) {
        BuildSettings settings;
        settings.threads = threads;
        return BuildProject(project, context, o, settings);
    }
};

// Switching on the uninstaller and the license dialog, then calling UpdateAutomaticEntries, is
// what brings Uninstall.exe and L(Default).rtf into the package checked below.
TEST(PackageBuild, PackageHoldsEngineDataArchiveSetupArchiveAndTrailer) {
    SampleBuild b;
    b.project.uninstall = true;
    b.project.dialogLicense = true;
    b.project.license = b.PutProjectFile("eula.rtf", "{\\rtf1 terms}");
    project::UpdateAutomaticEntries(b.project);
    RecordingObserver o;
    BuildResult result = b.Build(o);
    // On failure, the first recorded message is printed to show why.
    ASSERT_TRUE(result.succeeded) << (o.Messages().empty() ? "" : o.Messages().front());
    EXPECT_EQ(result.setupFile, Join(b.projectDir, "out\\Setup.exe"));

    // The file on disk must be exactly the size the build reports, which rules out stray bytes
    // after the trailer.
    std::string bytes = ReadAll(result.setupFile);
    EXPECT_EQ(bytes.size(), result.packageSize);
    EXPECT_EQ(bytes.substr(0, BuildFixture::kEngineSize), Fill(BuildFixture::kEngineSize, 'a'))
        << "all-users package: the administrator engine";
    std::optional<PackageView> view = ReadPackage(result.setupFile);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->engineSize, BuildFixture::kEngineSize);

    // Source entries 0..3 (sorted scan), the DLL as 4, the <SetupTempDir> file 5 leaves a gap,
    // the uninstaller 6 has a key but travels in the setup archive.
    const ini::IniDocument& c = view->config;
    // Seven numbers are counted: the four scanned entries, the DLL, prep.exe as 5 and the
    // uninstaller as 6. Number 5 has no Files key, so the count is not the number of keys listed.
    EXPECT_EQ(c.ReadString("Setup", "TotalFiles"), "7");
    const ini::Section* files = c.FindSection("Files");
    ASSERT_NE(files, nullptr);
    std::vector<std::pair<std::string, std::string>> keys;
    for (const ini::Entry& e : files->entries) keys.emplace_back(e.key, e.value);
    std::vector<std::pair<std::string, std::string>> expected = {{"0", "<InstallDir>\\Docs\\Guide\\intro.txt?30"},
                                                                 {"1", "<InstallDir>\\Docs\\notes.txt?30"},
                                                                 {"2", "<InstallDir>\\Empty\\?11"},
                                                                 {"3", "<InstallDir>\\Program.exe?11"},
                                                                 {"4", "<SystemDir>\\Helper.dll?20"},
                                                                 {"6", "<InstallDir>\\Uninstall.exe?11"}};
    EXPECT_EQ(keys, expected);
    // Only entries with content travel in the data archive. The empty folder 2 has none, and
    // prep.exe and the uninstaller go in the setup archive. The remaining names keep their Files
    // numbers.
    EXPECT_EQ(Names(view->dataEntries), (std::vector<std::string>{"0", "1", "3", "4"}));
    EXPECT_EQ(Names(view->setupEntries), (std::vector<std::string>{"Englishvi.lng", "L(Default).rtf", "visetup.ini",
                                                                   "prep.exe", "Uninstall.exe"}));
    // Worked sum: 70000 (Program.exe) + 16 ("Read me first.\r\n") + 3000 (notes.txt) + 20000
    // (Helper.dll) + 11 (the uninstaller's content "uninstaller") = 93027. The 4 bytes of prep.exe
    // are not counted.
    EXPECT_EQ(c.ReadString("Setup", "TotalSize"),
              std::to_string(70000 + 16 + 3000 + 20000 + std::string("uninstaller").size()));

    // The data archive keeps each file's modification time.
    std::optional<zip::DosDateTime> programTime = zip::FileDosDateTime(Join(b.projectDir, "app\\Program.exe"));
    ASSERT_TRUE(programTime.has_value());
    // Index 2 of the data archive is entry "3", which is Program.exe.
    EXPECT_EQ(view->dataEntries[2].modified.date, programTime->date);
    EXPECT_EQ(view->dataEntries[2].modified.time, programTime->time);

    // The setup archive begins right after the engine image and the data archive.
    uint64_t setupStart = view->engineSize + view->dataSize;
    // The trailer is the last 13 bytes: "ZYX" followed by 10 characters that parse as a decimal
    // number. That number must equal the setup archive's length, so the setup archive ends exactly
    // where the trailer starts.
    std::string trailer = bytes.substr(bytes.size() - 13);
    EXPECT_EQ(trailer.substr(0, 3), "ZYX");
    EXPECT_EQ(std::stoull(trailer.substr(3)), bytes.size() - 13 - setupStart) << "the archives lie back to back";
    // A successful build leaves no partial package beside the output.
    EXPECT_FALSE(fs::FileExists(PartialPackagePath(result.setupFile)));
}

// A 3 MiB file (3 << 20 = 3145728 bytes) is added and the folder rescanned before any build. Each
// loop pass builds over the previous pass's package, so the comparison also covers rebuilding onto
// an existing file.
TEST(PackageBuild, SameBytesWhateverTheThreadCountAndBuildAfterBuild) {
    SampleBuild b;
    b.PutProjectFile("app\\big.bin", Fill(3 << 20, 'b'));
    project::ScanSourceDirectory(b.project, b.context, true);
    std::string first;
    for (unsigned threads : {1u, 4u, 0u}) {
        RecordingObserver o;
        BuildResult result = b.Build(o, threads);
        ASSERT_TRUE(result.succeeded);
        std::string bytes = ReadAll(result.setupFile);
        // Only the first pass stores its bytes, because a built package is never empty. Every
        // later pass, including the one with thread count 0, must match them byte for byte.
        if (first.empty()) first = bytes;
        EXPECT_TRUE(bytes == first) << "threads " << threads;
    }
}

// A first good build gives a package to protect. Its bytes are kept so the failed build below can
// be shown to leave it unchanged.
TEST(PackageBuild, AFailedBuildLeavesThePreviousPackageUntouched) {
    SampleBuild b;
    RecordingObserver o;
    BuildResult good = b.Build(o);
    ASSERT_TRUE(good.succeeded);
    const std::string before = ReadAll(good.setupFile);

    // A source file that disappears after the scan: unattended, the build does not go on.
    fs::RemoveFile(Join(b.projectDir, "app\\Docs\\notes.txt"));
    RecordingObserver missing;
    // With no answers supplied, the missing file ends the build.
    EXPECT_FALSE(b.Build(missing).succeeded);
    ASSERT_FALSE(missing.Messages().empty());
    // rfind with position 0 returning 0 is a starts-with check on the last message.
    EXPECT_EQ(missing.Messages().back().rfind("File from Source Directory not found:\r\n", 0), 0u);
    EXPECT_EQ(ReadAll(good.setupFile), before);
    EXPECT_FALSE(fs::FileExists(PartialPackagePath(good.setupFile)));

    // Answering Yes leaves the file out and builds.
    RecordingObserver skip;
    // Yes is supplied as the answer to the question about the missing source file.
    skip.answers = {Answer::Yes};
    BuildResult skipped = b.Build(skip);
    ASSERT_TRUE(skipped.succeeded);
    std::optional<PackageView> view = ReadPackage(skipped.setupFile);
    ASSERT_TRUE(view.has_value());
    // Key 1 (notes.txt in the sorted scan) is left out while TotalFiles still reads 6.
    EXPECT_FALSE(view->config.HasKey("Files", "1"));
    EXPECT_EQ(view->config.ReadString("Setup", "TotalFiles"), "6");
}

// The input is changed after the good build and rescanned, so a build that went through would
// produce different bytes. Unchanged bytes therefore show that the cancelled build wrote nothing
// over the old package.
TEST(PackageBuild, ACancelledBuildLeavesThePreviousPackageUntouched) {
    SampleBuild b;
    RecordingObserver o;
    BuildResult good = b.Build(o);
    ASSERT_TRUE(good.succeeded);
    const std::string before = ReadAll(good.setupFile);
    b.PutProjectFile("app\\Docs\\more.txt", "changed input");
    project::ScanSourceDirectory(b.project, b.context, true);

    RecordingObserver cancel;
    // The observer asks to stop once the first file has been handled, which cuts the build off
    // partway.
    cancel.abortAfterFirstFile = true;
    EXPECT_FALSE(b.Build(cancel).succeeded);
    EXPECT_EQ(ReadAll(good.setupFile), before);
    EXPECT_FALSE(fs::FileExists(PartialPackagePath(good.setupFile)));
}

// Something that cannot be replaced stands at the output path (here a folder): the build offers
// Retry, and Cancel ends it without leaving the partial package behind.
TEST(PackageBuild, AnOutputThatCannotBeReplacedIsRetriedOrLeftAlone) {
    // A folder holding a file stands at the output path, so no file can be put there.
    SampleBuild b;
    const std::string output = Join(b.projectDir, "out\\Setup.exe");
    BuildFixture::Put(output, "inner.txt", "in the way");

    // This observer has no answers set. The build ends, the blocking folder stays, and no partial
    // package remains.
    RecordingObserver cancel;
    EXPECT_FALSE(b.Build(cancel).succeeded);
    ASSERT_FALSE(cancel.Messages().empty());
    // The expected message starts with text 22 of the Build section, a line break, then the output
    // path. Because it is read from the loaded texts, the check does not depend on their wording.
    EXPECT_EQ(cancel.Messages().back().rfind(b.context.texts.Get("Build", 22) + "\r\n" + output, 0), 0u);
    EXPECT_TRUE(fs::DirectoryExists(output));
    EXPECT_FALSE(fs::FileExists(PartialPackagePath(output)));

    // When asked, this observer clears the way. It deletes inner.txt first, since
    // std::filesystem::remove only removes an empty folder. It answers Retry only if the folder is
    // gone, and Cancel otherwise, so a removal that fails ends the build instead of repeating the
    // question.
    struct ClearingObserver : RecordingObserver {
        std::string blocker;
        Answer Question(const Prompt& p) override {
            RecordingObserver::Question(p);
            fs::RemoveFile(Join(blocker, "inner.txt"));
            std::error_code ignored;
            return std::filesystem::remove(blocker, ignored) ? Answer::Retry : Answer::Cancel;
        }
    } retry;
    retry.blocker = output;
    BuildResult result = b.Build(retry);
    ASSERT_TRUE(result.succeeded);
    EXPECT_TRUE(ReadPackage(output).has_value());
}

// The engine finds the trailer only at offset 400000 or later: an engine file shorter than that is
// followed by zero bytes up to there, counted in EngineSize, even for a package with nothing to
// install; a longer one is copied as it is.
TEST(PackageBuild, ShortEngineImageIsPaddedToTheLowestTrailerOffset) {
    // Four engine sizes around 400000: 1000 gets 399000 zero bytes, 399999 gets one, and 400000
    // and 400001 get none.
    for (size_t engineSize : {size_t{1000}, size_t{399999}, size_t{400000}, size_t{400001}}) {
        SCOPED_TRACE(engineSize);
        BuildFixture b;
        const std::string engine = Fill(engineSize, 'e');
        // The same image goes into both engine files, so the expectations hold whichever of the
        // two this project uses.
        for (const char* name : {"Data\\Engine1.dat", "Data\\Engine2.dat"})
            BuildFixture::Put(b.builderDir, name, engine);
        // A language with no file keeps the setup archive small, so the package consists almost
        // entirely of the padded engine.
        b.project.languages = {"Klingon"};  // no language file: the setup archive holds little more than visetup.ini
        RecordingObserver o;
        BuildResult result = BuildProject(b.project, b.context, o, BuildSettings{});
        ASSERT_TRUE(result.succeeded) << (o.Messages().empty() ? "" : o.Messages().front());
        std::optional<PackageView> view = ReadPackage(result.setupFile);
        ASSERT_TRUE(view.has_value()) << "the trailer is found";
        // The expected EngineSize is the larger of the image size and 400000. Example: 1000 gives
        // 400000, and 400001 stays 400001.
        const uint64_t expected = std::max<uint64_t>(engineSize, 400000);
        EXPECT_EQ(view->engineSize, expected);
        const std::string bytes = ReadAll(result.setupFile);
        EXPECT_EQ(bytes.substr(0, engineSize), engine);
        // For 400000 and 400001 the padding is zero bytes long, and two empty strings are
        // compared.
        EXPECT_EQ(bytes.substr(engineSize, expected - engineSize), std::string(expected - engineSize, '\0'));
    }
}

// With these theme settings the build looks for Data\Engine.dat, as the expected message naming
// that path shows. Removing that file must stop the build before any output exists.
TEST(PackageBuild, MissingEngineEndsTheBuildBeforeAnythingIsWritten) {
    SampleBuild b;
    b.project.theme = project::kThemeModern;
    b.project.logoBitmap = "No logo";
    fs::RemoveFile(Join(b.builderDir, "Data\\Engine.dat"));
    RecordingObserver o;
    BuildResult result = b.Build(o);
    EXPECT_FALSE(result.succeeded);
    ASSERT_FALSE(o.Messages().empty());
    EXPECT_NE(o.Messages().back().find(Join(b.builderDir, "Data\\Engine.dat")), std::string::npos);
    // setupFile may be empty after a failure, so the check falls back to the default output path.
    EXPECT_FALSE(fs::FileExists(result.setupFile.empty() ? Join(b.projectDir, "out\\Setup.exe") : result.setupFile));
}

// Klingon has no language file and is left out, so only two .lng entries are packed. The author's
// own Downloader.exe is listed among the added files, yet Downloader.exe appears once and holds
// the builder's copy.
TEST(PackageBuild, LanguagesWithoutAFileAreLeftOutAndCompanionsArePackedOnce) {
    SampleBuild b;
    b.project.languages = {"English", "Klingon", "German"};
    b.project.packageType = project::kDataDownload;
    b.project.dataFileName = "https://example.com/data.zip";
    b.project.internet = true;
    b.PutProjectFile("somewhere\\Downloader.exe", "the author's copy, replaced by the builder's");
    b.project.addedFiles.push_back({"somewhere\\Downloader.exe", "<SetupTempDir>\\Downloader.exe", "1", "1"});
    BuildFixture::Put(b.builderDir, "Data\\7za.exe", "7z");
    BuildFixture::Put(b.builderDir, "Downloader.exe", "downloader");
    RecordingObserver o;
    BuildResult result = b.Build(o);
    ASSERT_TRUE(result.succeeded) << (o.Messages().empty() ? "" : o.Messages().front());
    std::optional<PackageView> view = ReadPackage(result.setupFile);
    ASSERT_TRUE(view.has_value());
    // The setup archive lists the language files, then visetup.ini, then the companion tools, then
    // the added prep.exe.
    EXPECT_EQ(Names(view->setupEntries), (std::vector<std::string>{"Englishvi.lng", "Germanvi.lng", "visetup.ini",
                                                                   "7za.exe", "Downloader.exe", "prep.exe"}));
    // For this package type the scanned files are not packed inside. The added DLL is the only
    // data entry and takes the number 0.
    EXPECT_EQ(Names(view->dataEntries), (std::vector<std::string>{"0"})) << "only the added DLL travels inside";
    EXPECT_EQ(view->config.ReadString("Setup", "TotalFiles"), "3");
}

// The external data file beside the package is named in the configuration by its SHA-256, for both
// types that use one; a build without the file records none and says so.
TEST(PackageBuild, ExternalDataFileBesideThePackageIsRecordedByItsDigest) {
    // Each case gives the package type, the data file field, the file placed in the output folder,
    // and whether its digest should be recorded.
    struct Case {
        int type;
        std::string field;
        std::string fileBeside;  // empty: none
        bool recorded;
    };
    // The third case shows a name without extension being matched to Data.zip. The last two show
    // that a missing file, or one with another name, is not recorded and triggers the warning
    // instead.
    const Case cases[] = {
        {project::kDataBeside, "Data.7z", "Data.7z", true},
        {project::kDataDownload, "https://example.com/files/data.zip", "data.zip", true},
        {project::kDataBeside, "Data", "Data.zip", true},  // the builder's name for a name without extension
        {project::kDataBeside, "Data.zip", "", false},
        {project::kDataBeside, "Data.zip", "Other.zip", false},
    };
    for (const Case& c : cases) {
        SampleBuild b;
        b.project.packageType = c.type;
        b.project.dataFileName = c.field;
        b.project.internet = c.type == project::kDataDownload;
        BuildFixture::Put(b.builderDir, "Data\\7za.exe", "7z");
        BuildFixture::Put(b.builderDir, "Downloader.exe", "downloader");
        // The field is appended to the content, so each case's file has its own digest.
        const std::string data = Fill(100000, 'd') + c.field;
        if (!c.fileBeside.empty()) b.PutProjectFile("out\\" + c.fileBeside, data);
        RecordingObserver o;
        BuildResult result = b.Build(o);
        ASSERT_TRUE(result.succeeded) << c.field;
        std::optional<PackageView> view = ReadPackage(result.setupFile);
        ASSERT_TRUE(view.has_value());
        const std::vector<std::string> messages = o.Messages();
        // The warning is recognised by the phrase "without checking it" in any recorded message.
        const bool warned = std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
            return m.find("without checking it") != std::string::npos;
        });
        if (c.recorded) {
            EXPECT_EQ(view->config.ReadString("Setup", "DataFileSHA256"), hash::Sha256Hex(data)) << c.field;
            EXPECT_FALSE(warned) << c.field;
        } else {
            EXPECT_FALSE(view->config.HasKey("Setup", "DataFileSHA256")) << c.field;
            EXPECT_TRUE(warned) << c.field;
        }
    }
}

// The updater checks before installation, and a custom parameter is passed. UpdateAutomaticEntries
// brings in the updater files taken from the builder folder.
TEST(PackageBuild, UpdateCheckerBeforeInstallationTravelsWithItsSettings) {
    SampleBuild b;
    b.project.updater = true;
    b.project.checkUpdateBefore = true;
    b.project.updateUrl = "https://example.com/update.ini";
    b.project.checkUpdatePassParam = true;
    b.project.checkUpdaterParam = "?v=<AppVersion>";
    BuildFixture::Put(b.builderDir, "Updater.exe", "updater");
    project::UpdateAutomaticEntries(b.project);

    // Without an uninstaller the build asks about a custom Updater.ini, even unattended.
    RecordingObserver o;
    BuildResult result = b.Build(o);
    ASSERT_TRUE(result.succeeded);
    // Exactly one message is recorded: the question about the missing uninstaller. With no answer
    // given, no SetupParameters key is written.
    ASSERT_EQ(o.Messages().size(), 1u);
    EXPECT_EQ(o.Messages()[0].rfind("Uninstaller is not included.", 0), 0u);
    std::optional<PackageView> view = ReadPackage(result.setupFile);
    ASSERT_TRUE(view.has_value());
    std::vector<std::string> names = Names(view->setupEntries);
    ASSERT_GE(names.size(), 2u);
    // Updater.exe and Updater.ini are the last two entries of the setup archive.
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"Updater.exe", "Updater.ini"}));
    EXPECT_FALSE(view->config.HasKey("Setup", "SetupParameters"));

    {  // the package is closed again before the next build replaces it (Windows refuses to replace an open file)
        // The reader and the file are closed when this block ends, so the Yes build below can
        // replace the package. The setup archive starts setupLength bytes before the trailer
        // marker.
        zip::Reader setup;
        fs::File file;
        ASSERT_TRUE(file.Open(result.setupFile, fs::File::Mode::Read));
        auto trailer = package::FindTrailer(file);
        ASSERT_TRUE(trailer.has_value());
        ASSERT_EQ(setup.Open(result.setupFile, trailer->markerOffset - trailer->setupLength, trailer->setupLength),
                  zip::Error::None);
        std::string text;
        ASSERT_EQ(setup.ReadToString(*setup.Find("Updater.ini"), text), zip::Error::None);
        ini::IniDocument updater = ini::IniDocument::Parse(text);
        EXPECT_EQ(updater.ReadString("General", "AppName"), "Sample");
        EXPECT_EQ(updater.ReadString("General", "UpdateURL"), "https://example.com/update.ini");
        // <AppVersion> arrives in the ini already expanded, to 1.0 for this sample.
        EXPECT_EQ(updater.ReadString("General", "CheckUpdaterParam"), "?v=1.0") << "expanded by the builder";
    }

    // Yes marks the setup parameters.
    RecordingObserver yes;
    yes.answers = {Answer::Yes};
    ASSERT_TRUE(b.Build(yes).succeeded);
    // The value starts with a space, so it can be appended to other parameters.
    EXPECT_EQ(ReadPackage(result.setupFile)->config.ReadString("Setup", "SetupParameters"), " -customupdaterini");
}

// The command writes its expanded <setupexe> argument into a marker file. Reading that file back
// shows that the placeholder, written here in lower case, was replaced by the package path.
TEST(PackageBuild, SigningCommandGetsThePackagePath) {
    SampleBuild b;
    b.project.ownOptions = true;
    b.project.options.signFile = true;
    std::string marker = b.root / "signed.txt";
#ifdef _WIN32
    GTEST_SKIP() << "the Windows signing step starts cmd.exe without waiting";
#endif
    b.project.options.signCommand = "printf '%s' \"<setupexe>\" > '" + marker + "'";
    RecordingObserver o;
    BuildResult result = b.Build(o);
    ASSERT_TRUE(result.succeeded);
    EXPECT_EQ(ReadAll(marker), result.setupFile);
}

// Exit code 1 is returned when no project is named, when the named file does not exist, and when
// the file has no Setup section. A minimal project builds with exit code 0, and the package takes
// its name from SetupFileName beside the project file.
TEST(UnattendedBuild, ExitCodeTellsWhetherThePackageWasBuilt) {
    SampleBuild b;
    RecordingObserver o;
    EXPECT_EQ(RunUnattendedBuild(ParseBuilderArguments({"/S"}), b.builderDir, o), 1);
    EXPECT_EQ(RunUnattendedBuild(ParseBuilderArguments({"/S", Join(b.projectDir, "none.vip")}), b.builderDir, o), 1);
    BuildFixture::Put(b.projectDir, "not-a-project.vip", "[Other]\r\nx=1\r\n");
    EXPECT_EQ(
        RunUnattendedBuild(ParseBuilderArguments({"/S", Join(b.projectDir, "not-a-project.vip")}), b.builderDir, o), 1);
    std::string vip = BuildFixture::Put(b.projectDir, "ok.vip",
                                        "[Setup]\r\nVIVersion=8.6\r\nGUID={1}\r\nAppName=Ok\r\nWindows 10=1\r\n"
                                        "InstallDir=<ProgramFiles>\\Ok\r\nDefaultLanguage=English\r\n"
                                        "Languages=English,\r\nSourceDir=app\r\nWizardBitmap=\r\nHeaderBitmap=\r\n"
                                        "SetupFileName=OkSetup\r\n");
    EXPECT_EQ(RunUnattendedBuild(ParseBuilderArguments({"/S", vip}), b.builderDir, o), 0);
    EXPECT_TRUE(fs::FileExists(Join(b.projectDir, "OkSetup.exe")));
}

}  // namespace
}  // namespace build
