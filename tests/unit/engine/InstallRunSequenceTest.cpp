// The install run end to end on Linux: a real package with a data archive, a configuration and a
// language file made here, the system a RecordingInstallSystem, the person installing a script.
// Each test states the rule it holds the run to.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/actions/InstallRun.h"
#include "engine/core/Extraction.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/hash/Sha256.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"
#include "shared/zip/Zip.h"
#include "tests/support/TempDir.h"
#include "tests/unit/engine/RecordingInstallSystem.h"
#include "tests/unit/engine/ScriptedInstallUi.h"

namespace actions {
namespace {

const std::string kApp = "C:\\App";
const zip::DosDateTime kEntryTime = zip::MakeDosDateTime(2024, 5, 17, 12, 30, 0);
const zip::DosDateTime kEarlier = zip::MakeDosDateTime(2020, 1, 1, 0, 0, 0);
const zip::DosDateTime kLater = zip::MakeDosDateTime(2030, 1, 1, 0, 0, 0);

bool SameTime(std::optional<zip::DosDateTime> a, zip::DosDateTime b) {
    return a && a->date == b.date && a->time == b.time;
}

struct PackageFile {
    std::string target;        // the [Files] target; a trailing "\" makes a folder entry
    std::string flags = "11";  // overwrite mode, recorded in the log
    std::string bytes = "new";
    bool inArchive = true;  // false: the configuration lists it, the data archive lacks it
};

// Expands "<InstallDir>" at the beginning of a text, as the variables part does.
class InstallDirExpansion : public engine::RunPartsNotBuilt {
public:
    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        std::string out(text);
        if (out.rfind("<InstallDir>", 0) == 0) out.replace(0, 12, state.installDir);
        return out;
    }
};

constexpr size_t kEngineImageSize = 1000;

// Expands "<InstallDir>" at the beginning of a text and the program folder variables.
class ProgramFolderExpansion : public InstallDirExpansion {
public:
    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        if (text == "<PROGRAMFILES>" || text == "<PROGRAMFILES86>") return "C:\\Program Files";
        return InstallDirExpansion::ExpandText(state, text);
    }
};

// One setup run: its temporary folder, the package it installs from, the system and the script.
struct Installation {
    Installation() {
        state.tempDir = tmp / "setup";
        fs::CreateDirectories(state.tempDir);
        state.programPath = tmp / "setup.exe";
        state.installDir = kApp;
        state.createUninstaller = true;
        state.log.Enable();
        state.language = engine::LanguageFile(
            "English",
            ini::IniDocument::Parse("[Messages]\r\n12=Overwrite %s?\r\n13=No folder %s\r\n14=Cannot write %s\r\n"));
        system.PutFolder("C:");
        system.PutFolder(state.tempDir);
        system.PutFile(Temp("Uninstall.exe"), "uninstaller");
    }

    // The package: filler standing for the engine image, then the data archive with entry i for
    // files[i]; the configuration lists them in [Files], followed by moreIni.
    void Package(const std::vector<PackageFile>& files, const std::string& moreIni = "",
                 const std::string& parameters = "") {
        const std::string engineImage(kEngineImageSize, 'E');
        fs::File out;
        ASSERT_TRUE(out.Open(state.programPath, fs::File::Mode::CreateWrite));
        ASSERT_TRUE(out.Write(engineImage.data(), engineImage.size()));
        zip::Writer writer(out);
        std::string list;
        for (size_t i = 0; i < files.size(); ++i) {
            list += std::to_string(i) + "=" + files[i].target + "?" + files[i].flags + "\r\n";
            if (files[i].target.back() != '\\' && files[i].inArchive)
                writer.AddBytes(std::to_string(i), files[i].bytes, kEntryTime);
        }
        ASSERT_EQ(writer.Finish(), zip::Error::None);
        std::string count = std::to_string(files.size());
        state.config = engine::SetupConfig(ini::IniDocument::Parse(
            "[Setup]\r\nTotalFiles=" + count + "\r\nSourceFiles=" + count + "\r\nEngineSize=" +
            std::to_string(engineImage.size()) + "\r\nVIDataFileSize=" + std::to_string(writer.BytesWritten()) +
            "\r\nSetupParameters=" + parameters + "\r\n" + setupKeys + "[Files]\r\n" + list + moreIni));
        state.options = engine::SetupOptions(parameters);
    }

    InstallOutcome Run() { return RunInstall(state, ui, system, *actions, choices); }

    // Flips a byte in the middle of the stored data of the data archive's entry.
    void DamageEntry(const std::string& name) {
        zip::Reader reader;
        ASSERT_EQ(reader.Open(state.programPath, kEngineImageSize), zip::Error::None);
        const zip::EntryInfo* entry = reader.Find(name);
        ASSERT_TRUE(entry);
        std::string package = *fs::ReadWholeFile(state.programPath);
        size_t header = kEngineImageSize + entry->localHeaderOffset;
        auto u16 = [&](size_t at) {
            return static_cast<unsigned char>(package[at]) | static_cast<unsigned char>(package[at + 1]) << 8;
        };
        size_t data = header + 30 + u16(header + 26) + u16(header + 28);
        package[data + entry->compressedSize / 2] ^= 0x5A;
        ASSERT_TRUE(fs::WriteWholeFile(state.programPath, package));
    }

    std::string Temp(const std::string& name) const { return engine::JoinPath(state.tempDir, name); }
    ini::IniDocument LogAt(const std::string& path) const {
        const RecordingInstallSystem::File* file = system.Find(path);
        EXPECT_TRUE(file) << path;
        return ini::IniDocument::Parse(file ? file->bytes : "");
    }
    bool Started(const std::string& file, const std::string& parameters) const {
        for (const ProgramStart& s : system.started)
            if (s.file == file && s.parameters == parameters) return s.wait;
        return false;
    }

    testing_support::TempDir tmp;
    engine::RunState state;
    RecordingInstallSystem system;
    ScriptedUi ui;
    NoActions noActions;
    InstallActions* actions = &noActions;
    WizardChoices choices;
    std::string setupKeys;  // more [Setup] lines for Package
};

std::string App(const std::string& name) { return kApp + "\\" + name; }

// The records of a log section in key order.
std::vector<std::string> Records(const ini::IniDocument& log, const char* section) {
    std::vector<std::string> out;
    for (int i = 0; log.HasKey(section, std::to_string(i)); ++i)
        out.push_back(log.ReadString(section, std::to_string(i)));
    return out;
}

// A new installation writes every file with the archive's date, creates the missing folders (a
// folder entry copies nothing), records what its entries ask to be recorded, then the uninstaller's
// two files, and places the uninstaller and the log; redirection is off for the work.
TEST(InstallRunSequence, CleanInstallWritesFilesAndPlacesUninstallerWithLog) {
    Installation run;
    run.Package({{App("a.txt"), "11", "alpha"},
                 {App("sub\\deep\\b.txt"), "11", "beta"},
                 {App("kept\\c.txt"), "10", "gamma"},  // neither it nor its folder recorded
                 {App("empty\\"), "11"}});
    ASSERT_EQ(run.Run(), InstallOutcome::Completed);

    const RecordingInstallSystem& system = run.system;
    EXPECT_EQ(system.Bytes(App("a.txt")), "alpha");
    EXPECT_EQ(system.Bytes(App("sub\\deep\\b.txt")), "beta");
    EXPECT_EQ(system.Bytes(App("kept\\c.txt")), "gamma");
    EXPECT_TRUE(SameTime(system.Find(App("sub\\deep\\b.txt"))->time, kEntryTime));
    EXPECT_TRUE(system.HasFolder(App("empty")));
    EXPECT_FALSE(system.Find(App("empty\\")));

    EXPECT_EQ(system.Bytes(App("Uninstall.exe")), "uninstaller");
    ini::IniDocument log = run.LogAt(App("Uninstall.ini"));
    EXPECT_EQ(Records(log, "Folders"), (std::vector<std::string>{kApp, App("sub"), App("sub\\deep"), App("empty")}));
    EXPECT_EQ(Records(log, "Files"), (std::vector<std::string>{App("a.txt"), App("sub\\deep\\b.txt"),
                                                               App("Uninstall.exe"), App("Uninstall.ini")}));
    EXPECT_EQ(system.journal.front(), "redirection off");
    EXPECT_FALSE(run.state.installedWithError);
    EXPECT_TRUE(system.started.empty());
}

// "-nomodifydate" leaves the time of installation; a run without an uninstaller records nothing
// and places nothing in the installation folder.
TEST(InstallRunSequence, WithoutDatesOrUninstaller) {
    Installation run;
    run.Package({{App("a.txt")}}, "", "-nomodifydate");
    run.state.createUninstaller = false;
    ASSERT_EQ(run.Run(), InstallOutcome::Completed);
    EXPECT_FALSE(run.system.Find(App("a.txt"))->time);
    EXPECT_FALSE(run.system.FileExists(App("Uninstall.exe")));
    EXPECT_FALSE(run.system.FileExists(App("Uninstall.ini")));
    EXPECT_TRUE(Records(run.LogAt(run.Temp("Uninstall.ini")), "Files").empty());
}

// The rule for one existing file by its mode, in a run with a window and in a silent one. "Only if
// newer" compares version resources when both files have one, else the files' times.
TEST(InstallRunSequence, ExistingFileFollowsItsMode) {
    struct Case {
        const char* name;
        char mode;
        bool silent;
        std::string existing, incoming;
        zip::DosDateTime existingTime;
        std::deque<OverwriteAnswer> answers;
        bool replaced;
        size_t questions;
    };
    const std::vector<Case> cases = {
        {"ask: yes", '0', false, "old", "new", kLater, {OverwriteAnswer::Yes}, true, 1},
        {"ask: no", '0', false, "old", "new", kEarlier, {OverwriteAnswer::No}, false, 1},
        {"ask: closed, wizard stays", '0', false, "old", "new", kEarlier, {OverwriteAnswer::Closed}, false, 1},
        {"overwrite", '1', false, "old", "new", kLater, {}, true, 0},
        {"other character overwrites", '7', false, "old", "new", kLater, {}, true, 0},
        {"skip", '3', false, "old", "new", kEarlier, {}, false, 0},
        {"newer: installed file older", '2', false, "old", "new", kEarlier, {}, true, 0},
        {"newer: installed file newer", '2', false, "old", "new", kLater, {}, false, 0},
        {"newer: higher version despite time", '2', false, "v1", "v2", kLater, {}, true, 0},
        {"newer: lower version despite time", '2', false, "v2", "v1", kEarlier, {}, false, 0},
        {"newer: one version only goes by time", '2', false, "v2", "new", kLater, {}, false, 0},
        {"silent ask: installed file newer kept", '0', true, "old", "new", kLater, {}, false, 0},
        {"silent ask: installed file older replaced", '0', true, "old", "new", kEarlier, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        run.system.versionOfBytes = {{"v1", "1.0.0.0"}, {"v2", "2.0.0.0"}};
        run.system.PutFolder(kApp);
        run.system.PutFile(App("f.bin"), c.existing, c.existingTime);
        run.ui.overwriteAnswers = c.answers;
        run.state.silent = c.silent;
        run.Package({{App("f.bin"), std::string(1, c.mode) + "1", c.incoming}});
        EXPECT_EQ(run.Run(), InstallOutcome::Completed);
        EXPECT_EQ(run.system.Bytes(App("f.bin")), c.replaced ? c.incoming : c.existing);
        EXPECT_EQ(run.ui.questions.size(), c.questions);
        EXPECT_FALSE(run.system.FileExists(run.Temp("0")));  // the compared copy is gone
    }
}

// A running update checker in the way is stopped through the system folder's cmd.exe, by full path
// and started in that folder, never one found beside the setup; an existing library is
// unregistered (in a separate process, see the Windows layer) before it is replaced.
TEST(InstallRunSequence, ReplacedUpdaterAndLibraryUseSystemPrograms) {
    Installation run;
    run.system.PutFolder(kApp);
    run.system.PutFile(App("Updater.exe"), "old");
    run.system.PutFile(App("lib.dll"), "old");
    run.system.inUse = {App("Updater.exe"), App("lib.dll")};
    run.Package({{App("Updater.exe"), "11"}, {App("lib.dll"), "11"}});
    EXPECT_EQ(run.Run(), InstallOutcome::Completed);
    ASSERT_FALSE(run.system.started.empty());
    const ProgramStart& stop = run.system.started.front();
    EXPECT_EQ(stop.file, "<SYSTEMDIR>\\cmd.exe");
    EXPECT_EQ(stop.folder, "<SYSTEMDIR>");
    EXPECT_EQ(stop.parameters, "/C taskkill /F /IM Updater.exe /T");
    EXPECT_NE(std::find(run.system.journal.begin(), run.system.journal.end(), "unregister " + App("lib.dll")),
              run.system.journal.end());
}

// An answer for all files holds for every later file of mode Ask, never for the other modes.
TEST(InstallRunSequence, AnswerForAllFilesHoldsForLaterAskFilesOnly) {
    struct Case {
        OverwriteAnswer answer;
        std::vector<std::string> expected;  // a.txt .. d.txt afterwards
    };
    for (const Case& c : {Case{OverwriteAnswer::YesToAll, {"new", "old", "new", "new"}},
                          Case{OverwriteAnswer::NoToAll, {"old", "old", "new", "old"}}}) {
        Installation run;
        run.system.PutFolder(kApp);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) run.system.PutFile(App(name), "old");
        run.ui.overwriteAnswers = {c.answer};
        run.Package({{App("a.txt"), "01"}, {App("b.txt"), "31"}, {App("c.txt"), "11"}, {App("d.txt"), "01"}});
        EXPECT_EQ(run.Run(), InstallOutcome::Completed);
        EXPECT_EQ(run.ui.questions, (std::vector<std::string>{"overwrite Overwrite " + App("a.txt") + "?"}));
        std::vector<std::string> contents;
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) contents.push_back(run.system.Bytes(App(name)));
        EXPECT_EQ(contents, c.expected);
    }
}

// A file that cannot be written (or whose path a folder takes) rolls back in a silent run unless
// "-silentignoreerror"; with a window the person chooses: Abort rolls back, Retry tries again,
// Ignore goes on. A rollback saves the log as recorded so far and then lets the uninstaller remove
// it, except when an installed copy is being updated.
TEST(InstallRunSequence, FileErrorRollsBackOrGoesOn) {
    struct Case {
        const char* name;
        bool silent;
        const char* parameters;
        std::deque<FileErrorAnswer> answers;
        bool overwriteMode;
        InstallOutcome outcome;
        size_t questions;
        bool folderInTheWay = false;
    };
    const std::vector<Case> cases = {
        {"silent", true, "", {}, false, InstallOutcome::RolledBack, 0},
        {"silent, -silentignoreerror", true, "-silentignoreerror", {}, false, InstallOutcome::Completed, 0},
        {"abort", false, "", {FileErrorAnswer::Abort}, false, InstallOutcome::RolledBack, 1},
        {"retry, then ignore",
         false,
         "",
         {FileErrorAnswer::Retry, FileErrorAnswer::Ignore},
         false,
         InstallOutcome::Completed,
         2},
        {"silent, updating an installed copy", true, "", {}, true, InstallOutcome::RolledBack, 0},
        {"a folder in the way, silent", true, "", {}, false, InstallOutcome::RolledBack, 0, true},
        {"a folder in the way, retry, then ignore",
         false,
         "",
         {FileErrorAnswer::Retry, FileErrorAnswer::Ignore},
         false,
         InstallOutcome::Completed,
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        run.state.silent = c.silent;
        run.state.overwriteMode = c.overwriteMode;
        run.ui.fileErrorAnswers = c.answers;
        if (c.folderInTheWay)
            run.system.PutFolder(App("b.txt"));
        else
            run.system.unwritable.insert(App("b.txt"));
        run.Package({{App("a.txt")}, {App("b.txt")}, {App("c.txt")}},
                    "[Others]\r\n0=DLL/ACTIVEX*?" + App("b.txt") + "*?Yes\r\n", c.parameters);
        InstallOutcome outcome = run.Run();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(run.ui.questions.size(), c.questions) << testing::PrintToString(run.ui.questions);
        EXPECT_EQ(run.system.FileExists(App("c.txt")), c.outcome == InstallOutcome::Completed);
        const std::vector<std::string>& lines = run.state.log.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Unable to create file: " + App("b.txt")), lines.end());
        if (c.outcome == InstallOutcome::Completed) {
            EXPECT_TRUE(run.state.installedWithError);
            EXPECT_EQ(run.state.config.Document().ReadString("Others", "0"), "");  // not registered
            continue;
        }
        EXPECT_EQ(ExitCodeOf(outcome), 99);
        EXPECT_EQ(Records(run.LogAt(run.Temp("Uninstall.ini")), "Files"), std::vector<std::string>{App("a.txt")});
        EXPECT_EQ(run.Started(run.Temp("Uninstall.exe"), "/S /R"), !c.overwriteMode);  // and waited for
        const std::vector<std::string>& journal = run.system.journal;
        if (!c.overwriteMode) {
            auto saved = std::find(journal.begin(), journal.end(), "write " + run.Temp("Uninstall.ini"));
            auto uninstalled =
                std::find(journal.begin(), journal.end(), "start " + run.Temp("Uninstall.exe") + " /S /R");
            EXPECT_LT(saved, uninstalled);
            EXPECT_LT(std::find(journal.begin(), journal.end(), "redirection restored"), uninstalled);
        }
        EXPECT_FALSE(run.system.FileExists(App("Uninstall.exe")));
    }
}

// A folder that cannot be created rolls back when the entry lies in the installation folder; one
// elsewhere may be passed over with Yes, which marks the run.
TEST(InstallRunSequence, FolderErrorInsideInstallationRollsBack) {
    struct Case {
        const char* name;
        std::string entry;
        bool silent;
        bool continueAnyway;
        InstallOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"inside", "<InstallDir>\\locked\\f.txt", false, true, InstallOutcome::RolledBack},
        {"inside, silent", "<InstallDir>\\locked\\f.txt", true, true, InstallOutcome::RolledBack},
        {"elsewhere, yes", "C:\\Other\\locked\\f.txt", false, true, InstallOutcome::Completed},
        {"elsewhere, no", "C:\\Other\\locked\\f.txt", false, false, InstallOutcome::RolledBack},
        {"elsewhere, silent", "C:\\Other\\locked\\f.txt", true, true, InstallOutcome::RolledBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        InstallDirExpansion expansion;
        run.state.parts = &expansion;
        run.state.silent = c.silent;
        run.ui.continueAfterFolderError = c.continueAnyway;
        run.system.PutFolder("C:\\Other");
        run.system.unwritable = {App("locked"), "C:\\Other\\locked"};
        run.Package({{c.entry}, {App("after.txt")}});
        EXPECT_EQ(run.Run(), c.outcome);
        EXPECT_EQ(run.system.FileExists(App("after.txt")), c.outcome == InstallOutcome::Completed);
        EXPECT_EQ(run.state.installedWithError, c.outcome == InstallOutcome::Completed);
        bool inside = c.entry[0] == '<';
        EXPECT_EQ(run.ui.errors.size(), inside && !c.silent ? 1u : 0u);
        EXPECT_EQ(run.ui.questions.size(), !inside && !c.silent ? 1u : 0u);
    }
}

// The person can end the run inside the file loop: Cancel rolls back before the next file, closing
// the overwrite question and confirming that the wizard closes rolls back at once.
TEST(InstallRunSequence, PersonEndsTheRunDuringTheFiles) {
    struct Case {
        const char* name;
        bool cancelAtB;
        std::vector<std::string> recorded;
    };
    for (const Case& c : {Case{"cancel", true, {App("a.txt"), App("b.txt")}},
                          Case{"overwrite question closed", false, {App("a.txt")}}}) {
        SCOPED_TRACE(c.name);
        Installation run;
        run.system.PutFolder(kApp);
        run.system.PutFile(App("b.txt"), "old");
        run.ui.onFile = [&](const std::string& label) {
            if (c.cancelAtB && label == App("b.txt")) run.state.cancelRequested = true;
        };
        run.ui.overwriteAnswers = {OverwriteAnswer::Closed};
        run.ui.closeWizard = true;
        run.Package({{App("a.txt")}, {App("b.txt"), c.cancelAtB ? "11" : "01"}, {App("c.txt")}});
        EXPECT_EQ(run.Run(), InstallOutcome::RolledBack);
        EXPECT_EQ(run.system.Bytes(App("b.txt")), c.cancelAtB ? "new" : "old");
        EXPECT_FALSE(run.system.FileExists(App("c.txt")));
        EXPECT_EQ(Records(run.LogAt(run.Temp("Uninstall.ini")), "Files"), c.recorded);
        EXPECT_TRUE(run.Started(run.Temp("Uninstall.exe"), "/S /R"));
    }
}

// A destination that is not absolute installs nothing and ends with exit code 1; a package whose
// data archive cannot be read (overwritten, or cut short inside the archive) ends the same way, with
// redirection restored, a log line saying why and, with a window, the corrupted-package message.
TEST(InstallRunSequence, BadDestinationOrPackageInstallsNothing) {
    struct Case {
        const char* name;
        std::string destination;
        int keepPackageBytes;  // 0: the package stays whole; else it is cut to this many bytes
        bool silent;
        InstallOutcome outcome;
        const char* logLine;  // the start of the log line that says why (for a damaged package)
    };
    const std::vector<Case> cases = {
        {"leading backslash", "\\App", 0, false, InstallOutcome::Failed, nullptr},
        {"relative", "App", 0, true, InstallOutcome::Failed, nullptr},
        {"drive without root", "C:App", 0, false, InstallOutcome::Failed, nullptr},
        {"empty", "  ", 0, false, InstallOutcome::Failed, nullptr},
        {"padded with a trailing backslash", " C:\\App\\ ", 0, false, InstallOutcome::Completed, nullptr},
        {"data archive overwritten", kApp, -1, false, InstallOutcome::Failed,
         "Damaged package: the data archive cannot be read: "},
        {"package cut inside the data archive", kApp, 1040, true, InstallOutcome::Failed,
         "Damaged package: the data archive ends after 40 of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        run.state.silent = c.silent;
        run.state.installDir = c.destination;
        run.Package({{App("a.txt")}});
        if (c.keepPackageBytes < 0) fs::WriteWholeFile(run.state.programPath, std::string(3000, 'E'));
        if (c.keepPackageBytes > 0)
            fs::WriteWholeFile(run.state.programPath,
                               fs::ReadWholeFile(run.state.programPath)->substr(0, c.keepPackageBytes));
        InstallOutcome outcome = run.Run();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_TRUE(run.system.started.empty());
        if (outcome == InstallOutcome::Completed) {
            EXPECT_EQ(run.state.installDir, kApp);
            EXPECT_TRUE(run.system.FileExists(App("a.txt")));
            continue;
        }
        EXPECT_EQ(ExitCodeOf(outcome), 1);
        EXPECT_FALSE(run.system.FileExists(App("a.txt")));
        EXPECT_EQ(run.ui.errors.size(), c.silent ? 0u : 1u);
        if (c.logLine) {
            EXPECT_EQ(run.system.journal, (std::vector<std::string>{"redirection off", "redirection restored"}));
            const std::vector<std::string>& lines = run.state.log.Lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(c.logLine, 0) == 0;
            })) << testing::PrintToString(lines);
        } else {
            EXPECT_TRUE(run.system.journal.empty());
        }
    }
}

// An entry whose data fails its checks, or that the data archive lacks, is a damaged package, not a
// file that cannot be written: nobody is asked to retry or ignore, and "-silentignoreerror" does not
// pass it over. The log and (with a window) one error name the entry and its target; what was
// installed is rolled back and the run ends as a corrupted package. An existing file that was to be
// compared with the damaged entry stays as it was.
TEST(InstallRunSequence, DamagedEntryRollsBackAsCorruptedPackage) {
    struct Case {
        const char* name;
        bool silent;
        const char* parameters;
        bool inArchive;
        bool existingOlder;  // b.txt exists, older, and is installed "only if newer"
    };
    const std::vector<Case> cases = {
        {"silent", true, "", true, false},
        {"silent, -silentignoreerror", true, "-silentignoreerror", true, false},
        {"with a window", false, "", true, false},
        {"entry missing from the archive", true, "", false, false},
        {"existing file compared first", false, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        run.state.silent = c.silent;
        if (c.existingOlder) {
            run.system.PutFolder(kApp);
            run.system.PutFile(App("b.txt"), "old", kEarlier);
        }
        PackageFile damaged{App("b.txt"), c.existingOlder ? "21" : "11", "new bytes, long enough to damage"};
        damaged.inArchive = c.inArchive;
        run.Package({{App("a.txt")}, damaged, {App("c.txt")}}, "", c.parameters);
        if (c.inArchive) run.DamageEntry("1");

        InstallOutcome outcome = run.Run();
        EXPECT_EQ(outcome, InstallOutcome::Damaged);
        EXPECT_EQ(ExitCodeOf(outcome), 1);
        EXPECT_TRUE(run.ui.questions.empty()) << testing::PrintToString(run.ui.questions);
        const std::string prefix = "Damaged package: data archive entry 1 for " + App("b.txt") + ": ";
        const std::vector<std::string>& lines = run.state.log.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(prefix, 0) == 0;
        })) << testing::PrintToString(lines);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Rolling back the installation"), lines.end());
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "Unable to create file: " + App("b.txt")), lines.end());
        ASSERT_EQ(run.ui.errors.size(), c.silent ? 0u : 1u);
        if (!c.silent) {
            EXPECT_NE(run.ui.errors[0].find("\"" + App("b.txt") + "\" (entry 1 of the data archive)"),
                      std::string::npos)
                << run.ui.errors[0];
        }
        EXPECT_EQ(run.system.Bytes(App("b.txt")), c.existingOlder ? "old" : "<missing>");
        EXPECT_FALSE(run.system.FileExists(App("c.txt")));
        EXPECT_EQ(Records(run.LogAt(run.Temp("Uninstall.ini")), "Files"), std::vector<std::string>{App("a.txt")});
        EXPECT_TRUE(run.Started(run.Temp("Uninstall.exe"), "/S /R"));
    }
}

// The installation folder of an all-users installation, created by an administrator's run outside
// the program folders, is created so that standard users cannot change the uninstall log in it;
// nothing else is: its parents, a folder that existed, one under the program folders, a current
// user's installation, a run without administrator rights. When that cannot be done the folder is
// created as any other and the log says so.
TEST(InstallRunSequence, AllUsersInstallationFolderKeepsStandardUsersOut) {
    struct Case {
        const char* name;
        std::string destination;
        bool currentUser;
        bool administrator;
        bool existed;
        bool refused;
        bool restricted;
    };
    const std::vector<Case> cases = {
        {"all users, on the drive's root", "C:\\Vendor\\App", false, true, false, false, true},
        {"all users, under the program folder", "C:\\Program Files\\App", false, true, false, false, false},
        {"current user", "C:\\Vendor\\App", true, true, false, false, false},
        {"no administrator", "C:\\Vendor\\App", false, false, false, false, false},
        {"folder existed", "C:\\Vendor\\App", false, true, true, false, false},
        {"refused", "C:\\Vendor\\App", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        ProgramFolderExpansion expansion;
        run.state.parts = &expansion;
        run.state.installDir = c.destination;
        run.state.currentUserScope = c.currentUser;
        run.state.system.administrator = c.administrator;
        run.system.PutFolder("C:\\Program Files");
        if (c.existed) run.system.PutFolder(c.destination);
        if (c.refused) run.system.permissionsRefused.insert(c.destination);
        run.Package({{"<InstallDir>\\sub\\a.txt"}});
        ASSERT_EQ(run.Run(), InstallOutcome::Completed);
        EXPECT_TRUE(run.system.FileExists(c.destination + "\\sub\\a.txt"));
        std::vector<std::string> restricted;
        for (const std::string& line : run.system.journal)
            if (line.rfind("administrators folder ", 0) == 0 && !c.refused) restricted.push_back(line.substr(22));
        EXPECT_EQ(restricted, c.restricted ? std::vector<std::string>{c.destination} : std::vector<std::string>{});
        const std::vector<std::string>& lines = run.state.log.Lines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(),
                            "Unable to keep standard users out of folder: " + c.destination) != lines.end(),
                  c.refused);
    }
}

// Updating an installed copy continues its log: the old records stay, new ones follow under the
// next keys, the uninstaller's files are not recorded again and the installed uninstaller stays.
TEST(InstallRunSequence, UpdateContinuesThePreviousLog) {
    Installation run;
    run.state.overwriteMode = true;
    run.system.PutFolder(kApp);
    std::string previous = "[Files]\r\n";
    for (int i = 0; i < 12; ++i) previous += std::to_string(i) + "=" + App("old" + std::to_string(i) + ".txt") + "\r\n";
    run.system.PutFile(App("Uninstall.ini"), previous);
    run.system.PutFile(App("Uninstall.exe"), "previous uninstaller");
    run.Package({{App("new.txt")}});
    ASSERT_EQ(run.Run(), InstallOutcome::Completed);
    std::vector<std::string> files = Records(run.LogAt(App("Uninstall.ini")), "Files");
    ASSERT_EQ(files.size(), 13u);
    EXPECT_EQ(files[0], App("old0.txt"));
    EXPECT_EQ(files[12], App("new.txt"));
    EXPECT_EQ(run.system.Bytes(App("Uninstall.exe")), "previous uninstaller");
}

// The actions after the files, in their order, each at its place among the notifications; the
// registry loop stops at a record the person declined, and an action that rolls back ends the run
// there.
class RecordingActions : public InstallActions {
public:
    explicit RecordingActions(std::vector<std::string>& journal) : journal_(journal) {}
    std::string rollBackAt;  // the action (or registry value name) that rolls back
    std::string stopAt;      // the registry value name the person declines

    ActionResult CreateShortcuts(InstallContext&) override { return Note("shortcuts"); }
    ActionResult ApplyAssociations(InstallContext&) override { return Note("associations"); }
    ActionResult ApplyRegistryRecord(InstallContext&, const std::vector<std::string>& fields) override {
        ActionResult result = Note("registry " + fields.at(1));
        return fields.at(1) == stopAt ? ActionResult::Stop : result;
    }
    ActionResult ApplyIniValues(InstallContext&) override { return Note("ini"); }
    ActionResult ApplyEnvironment(InstallContext&) override { return Note("environment"); }
    ActionResult ApplyOtherRegistrations(InstallContext&) override { return Note("others"); }
    ActionResult RunCommandsAfterInstall(InstallContext&) override { return Note("commands"); }
    ActionResult RegisterInstalledProgram(InstallContext&) override { return Note("programs and features"); }

private:
    ActionResult Note(const std::string& what) {
        journal_.push_back("action " + what);
        return what == rollBackAt || what == "registry " + rollBackAt ? ActionResult::RollBack : ActionResult::Continue;
    }
    std::vector<std::string>& journal_;
};

TEST(InstallRunSequence, LaterActionsRunInOrder) {
    struct Case {
        const char* name;
        std::string rollBackAt, stopAt;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> all = {"action shortcuts",
                                          "action associations",
                                          "associations changed",
                                          "action registry first",
                                          "action registry second",
                                          "action ini",
                                          "action registry <AppName> update",
                                          "action registry <AppName>",
                                          "action environment",
                                          "environment changed",
                                          "action others",
                                          "action commands",
                                          "redirection restored",
                                          "action programs and features"};
    std::vector<std::string> withRollBack = all;
    withRollBack.push_back("redirection restored");
    const std::vector<Case> cases = {
        {"all", "", "", all},
        {"declined registry record",
         "",
         "first",
         {"action shortcuts", "action associations", "associations changed", "action registry first", "action ini",
          "action registry <AppName> update", "action registry <AppName>", "action environment", "environment changed",
          "action others", "action commands", "redirection restored", "action programs and features"}},
        {"registry record rolls back",
         "second",
         "",
         {"action shortcuts", "action associations", "associations changed", "action registry first",
          "action registry second", "redirection restored"}},
        {"programs and features rolls back", "programs and features", "", withRollBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation run;
        RecordingActions recording(run.system.journal);
        recording.rollBackAt = c.rollBackAt;
        recording.stopAt = c.stopAt;
        run.actions = &recording;
        run.choices.associationsChosen = true;
        run.choices.runOnStartupChosen = true;
        run.setupKeys = "AutoCheckUpdate=1\r\nUpdateFrequency=0\r\nShowAddRemove=1\r\n";
        run.Package({{App("a.txt")}},
                    "[Shortcuts]\r\n0=x\r\n[Registry]\r\n0=HKCU\\A*?first*?REG_SZ*?1*?Yes*?Yes*?Default\r\n"
                    "1=HKCU\\A*?second*?REG_SZ*?2*?Yes*?Yes*?Default\r\n[INI]\r\n0=x\r\n[Environments]\r\n0=x\r\n");
        InstallOutcome outcome = run.Run();
        EXPECT_EQ(outcome, c.rollBackAt.empty() ? InstallOutcome::Completed : InstallOutcome::RolledBack);
        std::vector<std::string> seen;
        for (const std::string& e : run.system.journal)
            if (e.rfind("action ", 0) == 0 || e.find("changed") != std::string::npos || e == "redirection restored")
                seen.push_back(e);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(run.system.FileExists(App("Uninstall.exe")), c.rollBackAt.empty());
    }
}

// External data: the data file is found beside the package (type 1) or downloaded (type 2), checked
// against the digest the package names while it is held, and only then given to 7-Zip; every
// failure ends the run marked as installed with error and extracts nothing. A hidden 7-Zip gets no
// input, so a question it asks can never stop the run.
TEST(InstallRunSequence, ExternalDataIsCheckedBeforeSevenZipSeesIt) {
    const std::string data = "7z archive bytes";
    const std::string digest = hash::Sha256Hex(data);
    const std::string beside = "<CurrentDir>\\data.7z";
    struct Case {
        const char* name;
        std::string setup;  // [Setup] lines
        bool silent = true;
        bool dataBeside = true;  // the data file lies beside the package
        unsigned long sevenZipCode = 0;
        unsigned long downloaderCode = 0;
        std::string extracted;  // the file 7-Zip was given ("temp": the download); empty: not started
        bool error = false;
        bool hidden = true;
    };
    const std::string type1 = "PackageType=1\r\nDataFileName=data.7z\r\n";
    const std::string type2 = "PackageType=2\r\nDataFileName=https://example.com/files/data.7z\r\n";
    const std::string matching = "DataFileSHA256=" + text::UpperCase(digest) + "\r\n";
    const std::string other = "DataFileSHA256=" + hash::Sha256Hex("another archive") + "\r\n";
    const Case cases[] = {
        {"matching digest", type1 + matching, true, true, 0, 0, beside, false},
        {"no digest (an older package)", type1, true, true, 0, 0, beside, false},
        {"other digest", type1 + other, true, true, 0, 0, "", true},
        {"malformed digest", type1 + "DataFileSHA256=abc\r\n", true, true, 0, 0, "", true},
        {"data file missing", type1 + matching, true, false, 0, 0, "", true},
        {"7-Zip warns", type1 + matching, true, true, 1, 0, beside, false},
        {"7-Zip fails (a damaged archive)", type1 + matching, true, true, 2, 0, beside, true},
        {"window: 7-Zip shown", type1 + matching, false, true, 0, 0, beside, false, false},
        {"window, options with s: hidden", type1 + "DataExtractParam=s-o\"<InstallDir>\" -aoa\r\n", false, true, 0, 0,
         beside, false, true},
        {"downloaded, matching", type2 + matching, true, false, 0, 0, "temp", false},
        {"downloaded, other digest", type2 + other, true, false, 0, 0, "", true},
        {"download fails", type2 + matching, true, false, 0, 2, "", true},
        {"address with a folder part", "PackageType=2\r\nDataFileName=https://example.com/..\\..\\data.7z\r\n", true,
         false, 0, 0, "", true},
        {"address with a quote", "PackageType=2\r\nDataFileName=https://e.com/d.7z\" /D \"C:\\x\\d.7z\r\n", true, false,
         0, 0, "", true},
        {"address without a file name", "PackageType=2\r\nDataFileName=https://example.com/\r\n", true, false, 0, 0, "",
         true},
    };
    for (const Case& c : cases) {
        Installation run;
        run.state.silent = c.silent;
        run.state.createUninstaller = false;  // no folder to place it in: that alone would mark the run
        run.setupKeys = c.setup;
        run.Package({});
        const std::string sevenZip = run.Temp("7za.exe"), downloader = run.Temp("Downloader.exe");
        run.system.PutFile(sevenZip, "7-Zip");
        run.system.PutFile(downloader, "downloader");
        run.system.exitCodes[sevenZip] = c.sevenZipCode;
        run.system.exitCodes[downloader] = c.downloaderCode;
        if (c.dataBeside) run.system.PutFile(beside, data);
        // The downloader leaves the file in the temporary folder, where the run looks for it.
        run.system.PutFile(run.Temp("data.7z"), data);
        ASSERT_EQ(run.Run(), InstallOutcome::Completed) << c.name;

        const ProgramStart* extraction = nullptr;
        for (const ProgramStart& s : run.system.started)
            if (s.file == sevenZip) extraction = &s;
        EXPECT_EQ(run.state.installedWithError, c.error) << c.name;
        if (c.extracted.empty()) {
            EXPECT_EQ(extraction, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(extraction, nullptr) << c.name;
        const std::string extracted = c.extracted == "temp" ? run.Temp("data.7z") : c.extracted;
        // This run's expansion leaves "<InstallDir>" inside a text as it is.
        EXPECT_EQ(extraction->parameters, "x \"" + extracted + "\" -o\"<InstallDir>\" -aoa") << c.name;
        EXPECT_TRUE(extraction->wait) << c.name;
        EXPECT_EQ(extraction->show == WindowShow::Hidden, c.hidden) << c.name;
        EXPECT_EQ(extraction->noInput, c.hidden) << c.name;
        if (c.setup.find("SHA256") != std::string::npos) {
            // Held from before the check until 7-Zip has ended.
            const std::vector<std::string>& j = run.system.journal;
            auto at = [&](const std::string& line) { return std::find(j.begin(), j.end(), line) - j.begin(); };
            const auto start = at("start " + sevenZip + " " + extraction->parameters);
            EXPECT_LT(at("hold " + extracted), start) << c.name;
            EXPECT_GT(at("release " + extracted), start) << c.name;
            EXPECT_LT(at("release " + extracted), static_cast<long>(j.size())) << c.name;
        }
    }
}

}  // namespace
}  // namespace actions
