// The pre-build checks: their order (the first failing check decides what the author is told),
// the fields they complete, the questions an unattended build still answers, and what they hand
// to the build (total size, output path, output folder).
#include <gtest/gtest.h>

#include <functional>

#include "builder/package/PrebuildChecks.h"
#include "builder/project/BuilderText.h"
#include "shared/text/Text.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::BuildFixture;
using testing::Join;
using testing::RecordingObserver;

// A build whose builder texts show as "section/number", so that tests see which one was used.
struct CheckedBuild : BuildFixture {
    // Fills the builder texts so that each of the sections Messages, Build and TabInstall maps
    // keys 0 to 99 to "section/number". An expectation such as "Messages/50" then shows exactly
    // which builder text a check picked. Messages that the tests expect as literal English, like
    // "Product Name should be specified.", therefore do not come from these three sections.
    CheckedBuild() {
        std::string file;
        for (const char* section : {"Messages", "Build", "TabInstall"}) {
            file += std::string("[") + section + "]\r\n";
            // For section "Build" and n = 7 this appends "7=Build/7\r\n". One hundred keys per
            // section cover each number the tests expect; the highest one used is 56.
            for (int n = 0; n < 100; ++n) file += std::to_string(n) + "=" + section + "/" + std::to_string(n) + "\r\n";
        }
        context.texts.LoadFromText(file);
    }
};

// Yields "" when nothing was recorded, so the substr and rfind comparisons below need no separate
// emptiness check.
std::string FirstMessage(const RecordingObserver& o) { return o.Messages().empty() ? "" : o.Messages().front(); }

TEST(PrebuildChecks, TheFirstFailingCheckInOrderDecides) {
    // Each case breaks one more thing than the next; the message is the earliest check's.
    struct Case {
        std::function<void(project::Project&)> breakIt;
        const char* message;
        const char* page;
    };
    // The order of checks follows from the expectations. Case one blanks the name, language and
    // GUID but is told about the name, so the name is checked first. Case two drops the name and
    // is told about the language before the GUID. The remaining cases continue the chain:
    // operating systems, then install folder, then the Interface/Main check, then the Finish page.
    const Case cases[] = {
        {[](project::Project& p) {
             // A name of only spaces counts as missing, so the check trims before it tests for
             // emptiness.
             p.appName = "   ";
             p.defaultLanguage.clear();
             p.guid.clear();
         },
         "Product Name should be specified.", "General/Information"},
        {[](project::Project& p) {
             p.defaultLanguage.clear();
             p.guid.clear();
             // Having no operating system ticked is reported (Messages/31 on General/Requirements)
             // only once the GUID is valid, as the fourth case shows.
             p.operatingSystems = {};
         },
         "Messages/50", "Interface/Languages"},
        {[](project::Project& p) {
             // A GUID of a single space fails the same way an empty one does.
             p.guid = " ";
             p.operatingSystems = {};
             p.installDir.clear();
         },
         "Product GUID must be specified. Click \"Change\" to generate a new GUID.", "General/Parameters"},
        {[](project::Project& p) {
             p.operatingSystems = {};
             p.installDir.clear();
             // The missing icon goes unreported here because the operating-system check comes
             // earlier.
             p.iconFile = "missing.ico";
         },
         "Messages/31", "General/Requirements"},
        {[](project::Project& p) {
             // An install folder of spaces is caught (Messages/41) before the missing wizard
             // bitmap.
             p.installDir = "  ";
             p.wizardBitmap = "missing.bmp";
         },
         "Messages/41", "Installation/Files and Folders"},
        {[](project::Project& p) {
             p.wizardBitmap = "missing.bmp";
             p.dialogLicense = true;
             p.license = "x.rtf";
         },
         "Messages/47", "Interface/Main"},
        {[](project::Project& p) {
             // Launching a file together with uninstall is expected to be refused on the Finish
             // page with Messages/56.
             p.launchFile = true;
             p.uninstall = true;
         },
         "Messages/56", "Interface/Finish"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture so that the fields broken by one case do not carry into
        // the next.
        CheckedBuild f;
        c.breakIt(f.project);
        RecordingObserver o;
        CheckOutcome outcome = RunPrebuildChecks(f.project, f.context, o);
        EXPECT_FALSE(outcome.passed) << c.message;
        // Only the start of the first message is compared, because a check may append details
        // after its text.
        EXPECT_EQ(FirstMessage(o).substr(0, std::string(c.message).size()), c.message);
        // An ASSERT inside the loop ends the whole test, so front() below is never called on an
        // empty list.
        ASSERT_FALSE(o.Pages().empty()) << c.message;
        // The first page sent is the one the author is taken to.
        EXPECT_EQ(o.Pages().front(), c.page);
    }
}

TEST(PrebuildChecks, PassingChecksCompleteTheProjectAndPrepareTheOutput) {
    CheckedBuild f;
    // A blank setup name is expected to become "Setup", and an empty program group to become
    // "<AppName>".
    f.project.setupFileName = "  ";
    f.project.programGroup.clear();
    // The trailing backslash is expected to be dropped, and all three nested levels to be created
    // under projectDir even though none of them exists yet.
    f.project.setupFolder = "out\\nested\\deeper\\";
    // totalSize is expected to be 1234, which is 1000 plus the 234 bytes of extra.bin. tool.exe
    // goes to <SetupTempDir>, so its 50 bytes count only toward setupTempSize. The folder record
    // with an empty source adds nothing.
    f.project.sourceSize = 1000;
    f.project.addedFiles = {{f.PutProjectFile("extra.bin", std::string(234, 'x')), "<InstallDir>\\extra.bin", "1", "1"},
                            {f.PutProjectFile("tool.exe", std::string(50, 't')), "<SetupTempDir>\\tool.exe", "1", "1"},
                            {"", "<InstallDir>\\Logs\\", "1", "1"}};
    // "DOCS?E01" is expected to be removed because its name repeats "Docs" apart from letter case.
    // The first entry is kept, and the order of the others is unchanged.
    f.project.fileOptions = {"Docs?D", "DOCS?E01", "Other?E30"};
    RecordingObserver o;
    CheckOutcome outcome = RunPrebuildChecks(f.project, f.context, o);
    ASSERT_TRUE(outcome.passed) << FirstMessage(o);
    EXPECT_EQ(f.project.setupFileName, "Setup");
    EXPECT_EQ(f.project.programGroup, "<AppName>");
    EXPECT_EQ(f.project.setupFolder, "out\\nested\\deeper");
    EXPECT_EQ(f.project.fileOptions, (std::vector<std::string>{"Docs?D", "Other?E30"}));
    EXPECT_EQ(outcome.totalSize, 1234u);
    EXPECT_EQ(outcome.setupTempSize, 50u);
    // The output path is projectDir joined with the trimmed folder and the completed name plus
    // ".exe".
    EXPECT_EQ(outcome.setupFile, Join(f.projectDir, "out\\nested\\deeper\\Setup.exe"));
    EXPECT_TRUE(fs::DirectoryExists(Join(f.projectDir, "out\\nested\\deeper")));
    EXPECT_TRUE(o.Messages().empty());
}

// Only the classic and silent themes combined with kAllUsers are expected to set runAsAdmin. The
// modern theme, or either "ask" level, leaves it false.
TEST(PrebuildChecks, AllUsersClassicPackagesRunAsAdministrator) {
    struct Case {
        int theme;
        int level;
        bool admin;
    };
    const Case cases[] = {{project::kThemeClassic, project::kAllUsers, true},
                          {project::kThemeSilent, project::kAllUsers, true},
                          {project::kThemeModern, project::kAllUsers, false},
                          {project::kThemeClassic, project::kAskAllUsersDefault, false},
                          {project::kThemeClassic, project::kAskCurrentUserDefault, false}};
    for (const Case& c : cases) {
        CheckedBuild f;
        f.project.theme = c.theme;
        f.project.logoBitmap = "No logo";
        f.project.installLevel = c.level;
        RecordingObserver o;
        ASSERT_TRUE(RunPrebuildChecks(f.project, f.context, o).passed) << FirstMessage(o);
        EXPECT_EQ(f.project.runAsAdmin, c.admin) << c.theme << " " << c.level;
    }
}

TEST(PrebuildChecks, QuestionsAskedEvenUnattendedTakeTheirSafeAnswer) {
    // Allow Multiple Versions without <AppVersion> in the group: a recommendation, the build goes on.
    CheckedBuild multiple;
    // Allowing multiple versions while the program group lacks <AppVersion> draws one message, and
    // the unattended run still passes.
    multiple.project.ifInstalled = project::kAllowMultiple;
    RecordingObserver o1;
    EXPECT_TRUE(RunPrebuildChecks(multiple.project, multiple.context, o1).passed);
    ASSERT_EQ(o1.Messages().size(), 1u);
    EXPECT_NE(o1.Messages()[0].find("Allow Multiple Versions"), std::string::npos);
    RecordingObserver yes;
    // For this question "Yes" means stop so that the author can fix it, the opposite of the
    // per-user question below.
    yes.answers = {Answer::Yes};
    EXPECT_FALSE(RunPrebuildChecks(multiple.project, multiple.context, yes).passed) << "Yes lets the author fix it";

    // A per-user package installing into Program Files: the unattended build stops.
    CheckedBuild perUser;
    // A current-user-only package with the fixture's install folder stops an unattended build. Its
    // message joins Messages/45, Messages/46 and Messages/35 with blank lines between them.
    perUser.project.installLevel = project::kCurrentUserOnly;
    RecordingObserver o2;
    EXPECT_FALSE(RunPrebuildChecks(perUser.project, perUser.context, o2).passed);
    EXPECT_EQ(FirstMessage(o2), "Messages/45\r\n\r\nMessages/46\r\n\r\nMessages/35");
    RecordingObserver goOn;
    // Here "Yes" means go on, and the checks pass.
    goOn.answers = {Answer::Yes};
    EXPECT_TRUE(RunPrebuildChecks(perUser.project, perUser.context, goOn).passed);
}

TEST(PrebuildChecks, ProductNameWithSlashAsksOnlyWhenAttended) {
    CheckedBuild f;
    // A slash in the product name passes silently in the fixture's unattended context.
    f.project.appName = "AC/DC";
    RecordingObserver unattended;
    EXPECT_TRUE(RunPrebuildChecks(f.project, f.context, unattended).passed);
    EXPECT_TRUE(unattended.Messages().empty());

    // Once the build is attended the question is asked: answering "No" fails the checks, and
    // answering "Yes" lets them pass.
    f.context.unattended = false;
    RecordingObserver no;
    no.answers = {Answer::No};
    EXPECT_FALSE(RunPrebuildChecks(f.project, f.context, no).passed);
    EXPECT_EQ(FirstMessage(no).rfind("Product Name (AC/DC) contains characters", 0), 0u);
    RecordingObserver yes;
    yes.answers = {Answer::Yes};
    EXPECT_TRUE(RunPrebuildChecks(f.project, f.context, yes).passed);
}

TEST(PrebuildChecks, LicenseMayBeAWebAddressButReadmeMustBeAFile) {
    struct Case {
        bool license;
        const char* field;
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {true, "https://example.com/eula", true, ""},
        {false, "https://example.com/readme", false, "ReadMe File not found:\r\n"},
        {true, "missing.rtf", false, "License File not found:\r\n"},
        {true, "   ", true, ""},  // an empty field unticks the page
        {false, "", true, ""},
    };
    for (const Case& c : cases) {
        CheckedBuild f;
        (c.license ? f.project.dialogLicense : f.project.dialogReadme) = true;
        (c.license ? f.project.license : f.project.readme) = c.field;
        RecordingObserver o;
        EXPECT_EQ(RunPrebuildChecks(f.project, f.context, o).passed, c.passes) << c.field;
        // When the expected message is empty, substr(0, 0) is "", so this check holds whatever was
        // recorded.
        EXPECT_EQ(FirstMessage(o).substr(0, std::string(c.message).size()), c.message) << c.field;
        if (text::Trim(c.field).empty()) EXPECT_FALSE(c.license ? f.project.dialogLicense : f.project.dialogReadme);
    }
}

TEST(PrebuildChecks, MissingFilesFailWithTheirPath) {
    CheckedBuild f;
    f.project.addedFiles = {{"gone.dll", "<InstallDir>\\gone.dll", "1", "1"}};
    RecordingObserver o;
    EXPECT_FALSE(RunPrebuildChecks(f.project, f.context, o).passed);
    // A missing added file is reported as Messages/4, its full path under projectDir, a blank
    // line, and then its destination.
    EXPECT_EQ(FirstMessage(o), "Messages/4\r\n" + Join(f.projectDir, "gone.dll") + "\r\n\r\n<InstallDir>\\gone.dll");

    CheckedBuild noUninstaller;
    noUninstaller.project.uninstall = true;
    // Removing the builder's Uninstall.exe changes the message's tail from a destination to
    // Messages/28.
    fs::RemoveFile(Join(noUninstaller.builderDir, "Uninstall.exe"));
    RecordingObserver o2;
    EXPECT_FALSE(RunPrebuildChecks(noUninstaller.project, noUninstaller.context, o2).passed);
    EXPECT_EQ(FirstMessage(o2),
              "Messages/4\r\n" + Join(noUninstaller.builderDir, "Uninstall.exe") + "\r\n\r\nMessages/28");
}

TEST(PrebuildChecks, ExternalDataPackagesNeedSevenZipANameAndTheSourceFolder) {
    CheckedBuild f;
    f.project.packageType = project::kDataBeside;
    f.project.dataFileName = "Data.zip";
    f.project.sourceDir = "app";
    // Without Data\7za.exe in the builder folder, the first failure is a literal "File not found:"
    // message.
    RecordingObserver noSevenZip;
    EXPECT_FALSE(RunPrebuildChecks(f.project, f.context, noSevenZip).passed);
    EXPECT_EQ(FirstMessage(noSevenZip).rfind("File not found:\r\n", 0), 0u);

    // Once 7za.exe exists, the next failure is the missing source folder "app", reported with
    // Messages/36 and the data file's name.
    BuildFixture::Put(f.builderDir, "Data\\7za.exe", "7z");
    RecordingObserver noSource;
    EXPECT_FALSE(RunPrebuildChecks(f.project, f.context, noSource).passed);
    EXPECT_EQ(FirstMessage(noSource), "Messages/36\r\n\r\nData.zip") << "even though the data file may exist";

    fs::CreateDirectories(Join(f.projectDir, "app"));
    // A .rar data name draws a question only when attended. Unattended it passes; attended,
    // answering "No" fails with Messages/34 followed by Messages/35.
    f.project.dataFileName = "Data.rar";
    RecordingObserver rar;
    EXPECT_TRUE(RunPrebuildChecks(f.project, f.context, rar).passed) << "unattended builds do not ask";
    f.context.unattended = false;
    RecordingObserver rarAttended;
    rarAttended.answers = {Answer::No};
    EXPECT_FALSE(RunPrebuildChecks(f.project, f.context, rarAttended).passed);
    EXPECT_EQ(FirstMessage(rarAttended), "Messages/34\r\n\r\nMessages/35");
    // While still attended, the upper-case ".7Z" extension draws no question and no message.
    f.project.dataFileName = "Data.7Z";
    RecordingObserver sevenZ;
    EXPECT_TRUE(RunPrebuildChecks(f.project, f.context, sevenZ).passed);
    EXPECT_TRUE(sevenZ.Messages().empty());
}

TEST(PrebuildChecks, AnOutputFolderThatCannotBeCreatedFails) {
    CheckedBuild f;
    // A file named "blocker" occupies the spot where a folder must be created, so "blocker\out"
    // cannot be made.
    BuildFixture::Put(f.projectDir, "blocker", "a file where a folder should be");
    f.project.setupFolder = "blocker\\out";
    RecordingObserver o;
    EXPECT_FALSE(RunPrebuildChecks(f.project, f.context, o).passed);
    EXPECT_EQ(FirstMessage(o).rfind("Messages/29\r\n", 0), 0u);
    // This checks the last page sent, not the first, because earlier checks may have sent other
    // pages.
    EXPECT_EQ(o.Pages().back(), "General/Output");
}

TEST(GetDataSN, NameOfTheExternalDataFile) {
    struct Case {
        int type;
        const char* field;
        const char* name;
    };
    // For data stored beside the setup, a field without an extension gets ".zip" added to its last
    // path part. For a download, the last URL segment is used. A URL ending in "/", a name
    // containing "|", or the kDataInside type all fall back to "data.zip".
    const Case cases[] = {
        {project::kDataBeside, "Data.zip", "Data.zip"},
        {project::kDataBeside, "C:\\dist\\Payload", "Payload.zip"},
        {project::kDataDownload, "https://example.com/files/app.7z", "app.7z"},
        {project::kDataDownload, "https://example.com/", "data.zip"},
        {project::kDataBeside, "a|b.zip", "data.zip"},
        {project::kDataInside, "Data.zip", "data.zip"},
    };
    for (const Case& c : cases) {
        CheckedBuild f;
        f.project.packageType = c.type;
        f.project.dataFileName = c.field;
        EXPECT_EQ(GetDataSN(f.project, f.context), c.name) << c.field;
    }
}

}  // namespace
}  // namespace build
