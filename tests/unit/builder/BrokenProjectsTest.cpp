// Unattended builds of broken project files: what cannot work is refused with exit code 1 and an
// error naming the file, the line and the reason; what the loader passes over is a warning naming
// the line (an error with "--strict"), and the package is still built without "--strict".
#include <gtest/gtest.h>

#include "builder/package/UnattendedBuild.h"
#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectFileReview.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::BuildFixture;
using testing::Join;
using testing::RecordingObserver;

// A project that builds: line 1 is [Setup], each key one line, the source directory "app" exists.
constexpr const char* kValidSetup =
    "[Setup]\r\n"                        // line 1
    "VIVersion=8.6\r\n"                  // line 2
    "GUID={1}\r\n"                       // line 3
    "AppName=Ok\r\n"                     // line 4
    "Windows 10=1\r\n"                   // line 5
    "InstallDir=<ProgramFiles>\\Ok\r\n"  // line 6
    "DefaultLanguage=English\r\n"        // line 7
    "Languages=English,\r\n"             // line 8
    "SourceDir=app\r\n"                  // line 9
    "WizardBitmap=\r\n"                  // line 10
    "HeaderBitmap=\r\n"                  // line 11
    "SetupFileName=OkSetup\r\n";         // line 12

struct BrokenCase {
    const char* name;
    std::string file;  // the project file's text; "<valid>" stands for kValidSetup
    bool strict;
    int exitCode;
    const char* kind;     // "error" or "warning"
    const char* message;  // expected in that kind of message, after the project path
};

std::string Valid(const std::string& more = {}) { return kValidSetup + more; }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

const BrokenCase kCases[] = {
    // Refused: nothing useful can be built.
    {"EmptyFile", "", false, 1, "error", ": cannot load the project: the file is empty"},
    {"OnlyBlankLines", "\r\n \r\n", false, 1, "error", ": cannot load the project: the file is empty"},
    {"NotAProject", "[Other]\r\nx=1\r\n", false, 1, "error",
     ": cannot load the project: this is not a Velmar Installer project"},
    {"MissingSourceDirectory", Replace(Valid(), "SourceDir=app", "SourceDir=gone"), false, 1, "error",
     ":9: the source directory \""},
    {"LanguageWithoutFile", Replace(Valid(), "Languages=English,", "Languages=English,Klingon,"), false, 1, "error",
     ":8: the setup language \"Klingon\" has no language file"},
    {"NoLanguageAtAll", Replace(Valid(), "Languages=English,\r\n", ""), false, 1, "error",
     ": Languages: no setup language is selected"},
    // Warned: the loader skips it, the package is built all the same.
    {"UnknownSection", Valid("[Shortcut]\r\n0=a*?b\r\n"), false, 0, "warning",
     ":13: unknown section [Shortcut] (did you mean [Shortcuts]?)"},
    {"UnknownKey", Valid("Uninstal=1\r\n"), false, 0, "warning",
     ":13: unknown key \"Uninstal\" in [Setup] (did you mean \"Uninstall\"?)"},
    {"UnknownKeyFarFromAnyName", Valid("Colour=blue\r\n"), false, 0, "warning",
     ":13: unknown key \"Colour\" in [Setup]; it is ignored"},
    {"RepeatedKey", Valid("AppName=Other\r\n"), false, 0, "warning",
     ":13: key \"AppName\" in [Setup] repeats line 4; only the first one is read"},
    {"RecordWithTooFewFields", Valid("[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\Ok*?V*?REG_SZ*?1\r\n"), false, 0,
     "warning", ":14: record 0 of [Registry] has 4 fields separated by \"*?\", this list takes 7"},
    {"GapInListKeys",
     Valid("[Others]\r\n0=DLL/ActiveX*?<InstallDir>\\a.dll*?Yes\r\n5=DLL/ActiveX*?<InstallDir>\\b.dll*?Yes\r\n"), false,
     0, "warning", ":15: key \"5\" in [Others] is never read"},
    {"GapReportedAtTheSection",
     Valid("[Others]\r\n0=DLL/ActiveX*?<InstallDir>\\a.dll*?Yes\r\n5=DLL/ActiveX*?<InstallDir>\\b.dll*?Yes\r\n"), false,
     0, "warning", ":13: [Others] has no key \"1\""},
    {"TotalFilesTooSmall",
     Valid("TotalFiles=1\r\n[Files]\r\n0=a.txt?<InstallDir>\\a.txt?1?1\r\n"
           "1=b.txt?<InstallDir>\\b.txt?1?1\r\n"),
     false, 0, "warning", ":13: TotalFiles is 1 but [Files] holds 2 records"},
    {"TotalFilesInTheHundredsOfMillions",
     Valid("TotalFiles=900000000\r\n[Files]\r\n0=a.txt?<InstallDir>\\a.txt?1?1\r\n"
           "899999999=a.txt?<InstallDir>\\b.txt?1?1\r\n"),
     false, 0, "warning", ":14: [Files] has no keys \"1\" to \"899999998\": record keys must run"},
    {"FilesRecordWithTooFewFields", Valid("TotalFiles=1\r\n[Files]\r\n0=a.txt?<InstallDir>\\a.txt?1\r\n"), false, 0,
     "warning", ":15: record 0 of [Files] has 3 fields separated by \"?\", it needs 4"},
    // Strict: the same findings are errors and nothing is built.
    {"StrictUnknownKey", Valid("Uninstal=1\r\n"), true, 1, "error", ":13: unknown key \"Uninstal\""},
    {"StrictUnknownSection", Valid("[Shortcut]\r\n"), true, 1, "error", ":13: unknown section [Shortcut]"},
};

class BrokenProjects : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenProjects, FailOrWarnNamingFileLineAndReason) {
    const BrokenCase& c = GetParam();
    BuildFixture b;
    b.PutProjectFile("app\\Program.exe", "program");
    b.PutProjectFile("a.txt", "a");
    const std::string vip = b.PutProjectFile("project.vip", c.file);
    std::vector<std::string> args = {"/S", vip};
    if (c.strict) args.push_back("--strict");
    RecordingObserver o;
    EXPECT_EQ(RunUnattendedBuild(ParseBuilderArguments(args), b.builderDir, o), c.exitCode);
    bool found = false;
    for (const testing::Event& e : o.events) {
        found = found || (e.kind == c.kind && e.text.rfind(vip + c.message, 0) == 0);
    }
    EXPECT_TRUE(found) << "expected " << c.kind << ": " << vip << c.message;
    EXPECT_EQ(fs::FileExists(Join(b.projectDir, "OkSetup.exe")), c.exitCode == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenProjects, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(BrokenProjects, AMissingProjectFileIsNamedWithItsReason) {
    BuildFixture b;
    RecordingObserver o;
    const std::string vip = Join(b.projectDir, "none.vip");
    EXPECT_EQ(RunUnattendedBuild(ParseBuilderArguments({"/S", vip}), b.builderDir, o), 1);
    ASSERT_EQ(o.Messages().size(), 1u);
    EXPECT_EQ(o.Messages()[0], vip + ": cannot load the project: the file does not exist");
}

// A valid project, as the builder saves it, draws no finding at all: the review knows every name
// the builder writes.
TEST(ProjectFileReview, AFileAsTheBuilderSavesItHasNoFindings) {
    BuildFixture b;
    b.project.uninstall = true;
    b.project.sourceDir = "app";
    b.project.fileOptions = {"Docs?E10"};
    b.project.addedFiles = {{"a.txt", "<InstallDir>\\a.txt", "1", "1"}};
    b.project.shortcuts = {{"<ProgramGroup>", "Ok", "<InstallDir>\\Ok.exe", "", "", "", "", "0", "Normal", "No"}};
    b.project.closeApp2 = true;
    b.project.fixedPrerequisites[0].required = true;
    b.project.ownOptions = true;
    b.project.wizardTemplate.custom = true;
    const std::string bytes = project::ProjectDocument(b.project, b.context).Serialize();
    for (const project::ProjectFinding& finding :
         project::ReviewProjectFile(ini::IniDocument::Parse(bytes), project::ProjectLines::Scan(bytes))) {
        ADD_FAILURE() << finding.line << ": " << finding.text;
    }
}

TEST(ProjectFileReview, NearestNameTakesOnlyTypingSlips) {
    const std::vector<std::string_view> known = {"Shortcuts", "Uninstall", "UninstallURL", "Registry"};
    EXPECT_EQ(project::NearestName("Shortcut", known), "Shortcuts");
    EXPECT_EQ(project::NearestName("uninstal", known), "Uninstall");
    EXPECT_EQ(project::NearestName("Regsitry", known), "Registry");
    EXPECT_EQ(project::NearestName("Colour", known), "");
}

}  // namespace
}  // namespace build
