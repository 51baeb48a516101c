// "Create Data File...": what it asks, the 7-Zip command it runs, and how it sets the project up
// to ship the archive; every way out before 7-Zip runs leaves the project as it was.
#include <gtest/gtest.h>

#include <deque>

#include "builder/package/CreateDataFile.h"
#include "builder/package/OutputPaths.h"
#include "builder/project/BuilderText.h"
#include "shared/fs/FileIo.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::BuildFixture;
using testing::Join;

// Answers from a script and records what the tool showed and ran.
class ScriptedHost : public DataFileToolHost {
public:
    std::optional<std::string> folder = std::string("C:\\Work\\payload");
    std::optional<std::string> name = std::string("Payload.7z");
    std::deque<Answer> answers;  // for Ask, in order; No when empty
    bool starts = true;

    std::vector<std::string> shown;  // Show's and Ask's texts, in order
    std::vector<std::string> runs;   // "program parameters"

    std::optional<std::string> PickFolder() override { return folder; }
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
        shown.push_back("input " + title + "|" + prompt + "|" + initial);
        return name;
    }
    void Show(const Prompt& p) override { shown.push_back(p.text); }
    Answer Ask(const Prompt& p) override {
        shown.push_back(p.text);
        if (answers.empty()) return Answer::No;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool RunAndWait(const std::string& program, const std::string& parameters) override {
        runs.push_back(program + " " + parameters);
        return starts;
    }
};

// Builder texts that show as "Messages/n".
struct ToolFixture : BuildFixture {
    ToolFixture() {
        std::string file = "[Messages]\r\n";
        for (int n = 0; n < 40; ++n) file += std::to_string(n) + "=Messages/" + std::to_string(n) + "\r\n";
        context.texts.LoadFromText(file);
        Put(builderDir, "Data\\7za.exe", "7z");
    }
    std::string Archive(const std::string& name) const { return Join(projectDir, "out\\" + name); }
};

TEST(CreateDataFile, PacksTheFolderBesideTheSetupFileAndSetsTheProjectUp) {
    ToolFixture f;
    const size_t addedBefore = f.project.addedFiles.size();
    ScriptedHost host;
    host.name = "Payload";  // no extension: ".zip" is appended
    host.answers = {Answer::Yes};
    DataFileToolResult r = CreateDataFile(f.project, f.context, host);

    ASSERT_TRUE(r.archiveMade);
    EXPECT_EQ(r.archivePath, f.Archive("Payload.zip"));
    ASSERT_EQ(host.runs.size(), 1u);
    EXPECT_EQ(host.runs[0], BuilderFile(f.context, "\\Data\\7za.exe") + " a \"" + f.Archive("Payload.zip") +
                                "\" \"C:\\Work\\payload\\*\"");
    EXPECT_EQ(host.shown.front(), "input Messages/11|Messages/12|Data.zip");
    EXPECT_EQ(host.shown[1], "Messages/15\r\n" + f.Archive("Payload.zip") + "\r\n\r\nMessages/16");
    EXPECT_EQ(host.shown[2], "Messages/17");

    ASSERT_GT(f.project.addedFiles.size(), addedBefore);
    EXPECT_EQ(f.project.addedFiles[addedBefore], SevenZipSetupTempEntry());
    EXPECT_EQ(f.project.addedFiles[addedBefore].destination, "<SetupTempDir>\\7za.exe");
    ASSERT_FALSE(f.project.commands.empty());
    EXPECT_EQ(f.project.commands.back(),
              (project::Record{"<SetupTempDir>\\7za.exe", "x \"<CurrentDir>\\Payload.zip\" -o\"<InstallDir>\" -aoa",
                               "Normal", "After Installation", "Yes", "Any", "No"}));
    EXPECT_TRUE(r.addedFilesChanged);
    EXPECT_TRUE(f.project.uninstall) << "Yes includes the uninstaller";
    EXPECT_TRUE(f.project.uninstallForce) << "with Complete Uninstallation";
    EXPECT_TRUE(f.project.IsModified());
}

// Run twice, 7-Zip travels once (an entry for it in any case counts) but each archive gets its
// command; No to the last question leaves the uninstaller and unticks Complete Uninstallation.
TEST(CreateDataFile, SecondRunAddsACommandButNotASecondSevenZip) {
    ToolFixture f;
    f.project.addedFiles.push_back({"D:\\tools\\7za.exe", "<setuptempdir>\\7ZA.exe", "1", "1"});
    f.project.uninstallForce = true;
    for (const char* name : {"One.zip", "Two.7z"}) {
        ScriptedHost host;
        host.name = name;
        DataFileToolResult r = CreateDataFile(f.project, f.context, host);
        EXPECT_TRUE(r.archiveMade);
        EXPECT_FALSE(r.addedFilesChanged) << name;
    }
    size_t sevenZips = 0;
    for (const project::AddedFile& a : f.project.addedFiles) sevenZips += a.source.find("7za.exe") != std::string::npos;
    EXPECT_EQ(sevenZips, 1u);
    ASSERT_GE(f.project.commands.size(), 2u);
    EXPECT_NE(f.project.commands[f.project.commands.size() - 2][1].find("One.zip"), std::string::npos);
    EXPECT_NE(f.project.commands.back()[1].find("Two.7z"), std::string::npos);
    EXPECT_FALSE(f.project.uninstallForce);
    EXPECT_FALSE(f.project.uninstall);
}

// Every way out before 7-Zip has run leaves the project untouched.
TEST(CreateDataFile, StopsWithoutChangesWhenNothingIsPackedOrSevenZipDoesNotStart) {
    struct Case {
        const char* name;
        std::function<void(ToolFixture&, ScriptedHost&)> arrange;
        size_t runs;
    };
    const Case cases[] = {
        {"7-Zip missing", [](ToolFixture& f, ScriptedHost&) { fs::RemoveFile(Join(f.builderDir, "Data\\7za.exe")); },
         0},
        {"no folder picked", [](ToolFixture&, ScriptedHost& h) { h.folder.reset(); }, 0},
        {"name cancelled", [](ToolFixture&, ScriptedHost& h) { h.name.reset(); }, 0},
        {"empty name", [](ToolFixture&, ScriptedHost& h) { h.name = ""; }, 0},
        {"existing archive kept",
         [](ToolFixture& f, ScriptedHost&) { BuildFixture::Put(f.projectDir, "out\\Payload.7z", "old"); }, 0},
        {"7-Zip cannot start", [](ToolFixture&, ScriptedHost& h) { h.starts = false; }, 1},
    };
    for (const Case& c : cases) {
        ToolFixture f;
        ScriptedHost host;
        c.arrange(f, host);
        const project::Project before = f.project;
        DataFileToolResult r = CreateDataFile(f.project, f.context, host);
        EXPECT_FALSE(r.archiveMade) << c.name;
        EXPECT_EQ(host.runs.size(), c.runs) << c.name;
        EXPECT_EQ(f.project.addedFiles, before.addedFiles) << c.name;
        EXPECT_EQ(f.project.commands, before.commands) << c.name;
        EXPECT_FALSE(f.project.IsModified()) << c.name;
    }
    ToolFixture f;
    fs::RemoveFile(Join(f.builderDir, "Data\\7za.exe"));
    ScriptedHost host;
    CreateDataFile(f.project, f.context, host);
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Error: file 7za.exe not found.\r\n\r\nPlease reinstall Velmar "
                                                    "Installer."}));
}

// An archive already at the path is replaced only after Yes: it is gone before 7-Zip runs, so 7-Zip
// makes a new one instead of adding to the old.
TEST(CreateDataFile, ExistingArchiveIsReplacedAfterYes) {
    ToolFixture f;
    BuildFixture::Put(f.projectDir, "out\\Payload.7z", "old");
    ScriptedHost host;
    host.answers = {Answer::Yes, Answer::No};
    DataFileToolResult r = CreateDataFile(f.project, f.context, host);
    EXPECT_TRUE(r.archiveMade);
    EXPECT_EQ(host.shown[1], "Messages/13\r\n" + f.Archive("Payload.7z") + "\r\n\r\nMessages/14");
    EXPECT_FALSE(fs::FileExists(f.Archive("Payload.7z"))) << "deleted; this host's 7-Zip makes nothing";
}

}  // namespace
}  // namespace build
