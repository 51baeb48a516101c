// The install run's file loop on real files under Windows, its questions answered by a script:
// the remembered answers for all files, the modes that never ask, a dialog closed without an
// answer, read-only targets, folder entries, and the registrations of skipped files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/actions/InstallRun.h"
#include "engine/actions/InstallRunSystem_win.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "shared/zip/Zip.h"
#include "tests/support/TempDir.h"

namespace actions {
namespace {

namespace stdfs = std::filesystem;

class ScriptedUi : public InstallUi {
public:
    explicit ScriptedUi(std::deque<OverwriteAnswer> answers) : answers_(std::move(answers)) {}
    void SetTask(const std::string&) override {}
    void SetFile(const std::string&) override {}
    void SetProgress(int) override {}
    void PumpMessages() override {}
    OverwriteAnswer AskOverwrite(const std::string& message) override {
        asked.push_back(message);
        if (answers_.empty()) return OverwriteAnswer::No;
        OverwriteAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    bool ConfirmCloseWizard() override { return false; }
    FileErrorAnswer AskFileError(const std::string&) override { return FileErrorAnswer::Ignore; }
    bool AskContinueAfterFolderError(const std::string&) override { return true; }
    void ShowError(const std::string&) override {}
    void ShowActionError(const std::string&) override {}
    bool AskContinueAfterActionError(const std::string&) override { return true; }
    std::vector<std::string> asked;

private:
    std::deque<OverwriteAnswer> answers_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Entry {
    const char* name;  // under the installation folder; a trailing "\" makes a folder entry
    char mode;
    bool exists;  // a file "old" is there before the run
    bool readOnly;
    std::string existingBytes = "old";
    std::string newBytes = "new";
    int existingYear = 0;  // modification time of the existing file (0: left as it is)
};

// Runs the loop over the entries (package file "new" each) with the scripted answers.
class LoopRun {
public:
    // prepare runs on the state and the folders before the run starts.
    LoopRun(const std::vector<Entry>& entries, std::deque<OverwriteAnswer> answers, const std::string& others = "",
            const std::string& parameters = "",
            const std::function<void(engine::RunState&, const std::string& app)>& prepare = {})
        : ui(std::move(answers)) {
        app = tmp / "app";
        stdfs::create_directories(app);
        stdfs::create_directories(tmp / "setup");
        std::string package = tmp / "package.bin";
        fs::File out;
        EXPECT_TRUE(out.Open(package, fs::File::Mode::CreateWrite));
        zip::Writer writer(out);
        std::string files;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            std::string target = app + "\\" + e.name;
            files += std::to_string(i) + "=" + target + "?" + e.mode + "1\r\n";
            writer.AddBytes(std::to_string(i), e.newBytes, zip::MakeDosDateTime(2024, 5, 17, 12, 30, 0));
            if (e.exists) {
                std::ofstream(target, std::ios::binary) << e.existingBytes;
                if (e.existingYear)
                    zip::SetFileDosDateTime(target, zip::MakeDosDateTime(e.existingYear, 1, 1, 0, 0, 0));
                if (e.readOnly) SetFileAttributesW(stdfs::path(target).wstring().c_str(), FILE_ATTRIBUTE_READONLY);
            }
        }
        EXPECT_EQ(writer.Finish(), zip::Error::None);
        uint64_t size = writer.BytesWritten();
        out.Close();
        state.config = engine::SetupConfig(ini::IniDocument::Parse(
            "[Setup]\r\nTotalFiles=" + std::to_string(entries.size()) + "\r\nSourceFiles=" +
            std::to_string(entries.size()) + "\r\nEngineSize=0\r\nVIDataFileSize=" + std::to_string(size) +
            "\r\nSetupParameters=" + parameters + "\r\n[Files]\r\n" + files + ReplaceApp(others)));
        state.options = engine::SetupOptions(parameters);
        state.programPath = package;
        state.tempDir = tmp / "setup";
        state.installDir = app;
        if (prepare) prepare(state, app);
        WindowsInstallSystem system(state, ui);
        NoActions actions;
        EXPECT_EQ(RunInstall(state, ui, system, actions), InstallOutcome::Completed);
    }
    std::string Read(const char* name) const { return ReadAll(app + "\\" + name); }
    std::string ReplaceApp(std::string text) const {
        for (size_t p; (p = text.find("%APP%")) != std::string::npos;) text.replace(p, 5, app);
        return text;
    }

    testing_support::TempDir tmp;
    std::string app;
    engine::RunState state;
    ScriptedUi ui;
};

// Yes to All answers every later Ask file without a question, but a Skip file stays skipped.
TEST(InstallRunLoop, YesToAllThenSkipAndAsk) {
    LoopRun run({{"a.txt", '0', true, false},
                 {"b.txt", '3', true, false},
                 {"c.txt", '0', true, false},
                 {"d.txt", '0', false, false}},
                {OverwriteAnswer::YesToAll});
    EXPECT_EQ(run.ui.asked.size(), 1u);
    EXPECT_EQ(run.Read("a.txt"), "new");
    EXPECT_EQ(run.Read("b.txt"), "old");
    EXPECT_EQ(run.Read("c.txt"), "new");
    EXPECT_EQ(run.Read("d.txt"), "new");  // not there before: never asked
}

// No to All keeps later Ask files without a question; Overwrite files are still replaced, also a
// read-only one.
TEST(InstallRunLoop, NoToAllThenOverwriteAndReadOnly) {
    LoopRun run({{"a.txt", '0', true, false}, {"b.txt", '0', true, false}, {"c.txt", '1', true, true}},
                {OverwriteAnswer::NoToAll});
    EXPECT_EQ(run.ui.asked.size(), 1u);
    EXPECT_EQ(run.Read("a.txt"), "old");
    EXPECT_EQ(run.Read("b.txt"), "old");
    EXPECT_EQ(run.Read("c.txt"), "new");
}

// Yes and No answer one file each; a dialog closed without an answer (and the wizard not closed)
// skips that file and the next Ask file is asked again.
TEST(InstallRunLoop, SingleAnswersAndClosedDialog) {
    LoopRun run({{"a.txt", '0', true, false},
                 {"b.txt", '0', true, false},
                 {"c.txt", '0', true, false},
                 {"d.txt", '0', true, false}},
                {OverwriteAnswer::Yes, OverwriteAnswer::No, OverwriteAnswer::Closed, OverwriteAnswer::Yes});
    EXPECT_EQ(run.ui.asked.size(), 4u);
    EXPECT_EQ(run.Read("a.txt"), "new");
    EXPECT_EQ(run.Read("b.txt"), "old");
    EXPECT_EQ(run.Read("c.txt"), "old");
    EXPECT_EQ(run.Read("d.txt"), "new");
}

// "Only if newer" between two files with version resources goes by version whatever their times;
// between files without one, by time.
TEST(InstallRunLoop, NewerByVersionResourceThenByTime) {
    std::string system =
        std::getenv("SystemRoot") ? std::string(std::getenv("SystemRoot")) + "\\system32\\" : "C:\\windows\\system32\\";
    std::string older = ReadAll(system + "d3dx10_33.dll");  // 9.18.904.21
    std::string newer = ReadAll(system + "d3dx10_36.dll");  // 9.19.949.2009
    if (older.empty() || newer.empty()) GTEST_SKIP() << "no versioned libraries to compare in " << system;
    LoopRun run({{"upgrade.bin", '2', true, false, older, newer, 2030},
                 {"downgrade.bin", '2', true, false, newer, older, 2020},
                 {"plain-older.txt", '2', true, false, "old", "new", 2020},
                 {"plain-newer.txt", '2', true, false, "old", "new", 2030}},
                {});
    EXPECT_EQ(run.Read("upgrade.bin"), newer);
    EXPECT_EQ(run.Read("downgrade.bin"), newer);
    EXPECT_EQ(run.Read("plain-older.txt"), "new");
    EXPECT_EQ(run.Read("plain-newer.txt"), "old");
    EXPECT_TRUE(run.ui.asked.empty());
}

// A folder entry creates its folder and copies nothing; missing folders of a file are created.
TEST(InstallRunLoop, FolderEntriesAndNestedTargets) {
    LoopRun run({{"made\\", '1', false, false}, {"x\\y\\z.txt", '1', false, false}}, {});
    EXPECT_TRUE(stdfs::is_directory(run.app + "\\made"));
    EXPECT_TRUE(stdfs::is_empty(run.app + "\\made"));
    EXPECT_EQ(run.Read("x\\y\\z.txt"), "new");
}

// Every written file carries the archive entry's time, set through the handle that wrote it: a new
// file, a replaced one and a replaced read-only one. A folder where a file is to go is a file error
// (answered Ignore here) and stays a folder.
TEST(InstallRunLoop, WrittenFilesCarryTheEntryTime) {
    LoopRun run({{"new.txt", '1', false, false},
                 {"replaced.txt", '1', true, false, "old", "new", 2030},
                 {"read-only.txt", '1', true, true},
                 {"taken", '1', false, false}},
                {}, "", "",
                [](engine::RunState&, const std::string& app) { stdfs::create_directories(app + "\\taken"); });
    const zip::DosDateTime entryTime = zip::MakeDosDateTime(2024, 5, 17, 12, 30, 0);
    for (const char* name : {"new.txt", "replaced.txt", "read-only.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run.Read(name), "new");
        std::optional<zip::DosDateTime> time = zip::FileDosDateTime(run.app + "\\" + name);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->date, entryTime.date);
        EXPECT_EQ(time->time, entryTime.time);
    }
    EXPECT_TRUE(stdfs::is_directory(run.app + "\\taken"));
    EXPECT_TRUE(run.state.installedWithError);
}

// The registration record of a file that was skipped is emptied, unless "-regskippedfiles"; the
// record of a replaced file stays.
TEST(InstallRunLoop, SkippedFilesAreNotRegistered) {
    const std::string others =
        "[Others]\r\n0=DLL/ACTIVEX*?%APP%\\kept.dll*?Yes\r\n1=DLL/ACTIVEX*?%APP%\\new.dll*?Yes\r\n";
    for (bool registerSkipped : {false, true}) {
        LoopRun run({{"kept.dll", '3', true, false}, {"new.dll", '1', true, false}}, {}, others,
                    registerSkipped ? "-regskippedfiles" : "");
        const ini::IniDocument& config = run.state.config.Document();
        EXPECT_EQ(config.ReadString("Others", "0").empty(), !registerSkipped) << registerSkipped;
        EXPECT_FALSE(config.ReadString("Others", "1").empty());
    }
}

// A new installation records its files, then the uninstaller and its log, and places both in the
// installation folder.
TEST(InstallRunLoop, NewInstallPlacesUninstallerAndLog) {
    LoopRun run({{"a.txt", '1', false, false}}, {}, "", "", [](engine::RunState& state, const std::string&) {
        state.createUninstaller = true;
        std::ofstream(state.tempDir + "\\Uninstall.exe", std::ios::binary) << "uninstaller";
    });
    EXPECT_EQ(run.Read("Uninstall.exe"), "uninstaller");
    auto log = ini::IniDocument::Load(run.app + "\\Uninstall.ini");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->ReadString("Files", "0"), run.app + "\\a.txt");
    EXPECT_EQ(log->ReadString("Files", "1"), run.app + "\\Uninstall.exe");
    EXPECT_EQ(log->ReadString("Files", "2"), run.app + "\\Uninstall.ini");
    EXPECT_FALSE(run.state.installedWithError);
}

// Overwrite mode continues the previous log: its records stay, the first new file follows under
// the next key, the uninstaller's own files are not recorded again and the previous program stays.
TEST(InstallRunLoop, OverwriteModeContinuesPreviousLog) {
    LoopRun run({{"new.txt", '1', false, false}}, {}, "", "", [](engine::RunState& state, const std::string& app) {
        state.createUninstaller = true;
        state.overwriteMode = true;
        std::string previous = "[Files]\r\n";
        for (int i = 0; i < 12; ++i)
            previous += std::to_string(i) + "=" + app + "\\old" + std::to_string(i) + ".txt\r\n";
        std::ofstream(app + "\\Uninstall.ini", std::ios::binary) << previous;
        std::ofstream(app + "\\Uninstall.exe", std::ios::binary) << "previous uninstaller";
        std::ofstream(state.tempDir + "\\Uninstall.exe", std::ios::binary) << "new uninstaller";
    });
    auto log = ini::IniDocument::Load(run.app + "\\Uninstall.ini");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->ReadString("Files", "0"), run.app + "\\old0.txt");
    EXPECT_EQ(log->ReadString("Files", "12"), run.app + "\\new.txt");
    EXPECT_FALSE(log->HasKey("Files", "13"));
    EXPECT_EQ(run.Read("Uninstall.exe"), "previous uninstaller");
}

}  // namespace
}  // namespace actions
