// The INI action over a recording file system: what it writes (and in which encoding), what it
// leaves alone, what it records for the uninstaller, and how a failed file is reported once.
#include <gtest/gtest.h>

#include "engine/actions/RegistryActions.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "tests/unit/engine/RecordingInstallSystem.h"
#include "tests/unit/engine/ScriptedInstallUi.h"

namespace actions {
namespace {

struct IniRun {
    IniRun() {
        state.createUninstaller = true;
        state.log.Enable();
        state.language =
            engine::LanguageFile("English", ini::IniDocument::Parse("[Messages]\r\n19=Cannot change %s\r\n"));
        system.PutFolder("C:");
    }
    // Applies the [INI] records (each "file*?section*?key*?value*?overwrite*?remove*?skip").
    void Apply(const std::vector<std::string>& records) {
        std::string section = "[INI]\r\n";
        for (size_t i = 0; i < records.size(); ++i) section += std::to_string(i) + "=" + records[i] + "\r\n";
        state.config = engine::SetupConfig(ini::IniDocument::Parse(section));
        InstallContext context{state, log, ui, system};
        EXPECT_EQ(ApplyIniValues(context), ActionResult::Continue);
    }
    std::vector<std::string> Section(const char* name) const {
        std::vector<std::string> out;
        if (const ini::Section* s = log.Document().FindSection(name))
            for (const ini::Entry& e : s->entries) out.push_back(e.value);
        return out;
    }

    engine::RunState state;
    UninstallLog log;
    ScriptedUi ui;
    RecordingInstallSystem system;
};

// A new file in new folders: the folders and the file are recorded (the file as a whole, not its
// values), and it is written in the ANSI code page, as Windows reads a file without a mark.
TEST(IniAction, NewFileInNewFolders) {
    IniRun run;
    run.Apply({"C:\\Cfg\\Sub\\app.ini*?Main*?Name*?Caf\xC3\xA9*?Yes*?Yes*?No",
               "C:\\Cfg\\Sub\\app.ini*?Main*?Size*?10*?Yes*?Yes*?No"});
    EXPECT_EQ(run.system.Bytes("C:\\Cfg\\Sub\\app.ini"), "[Main]\r\nName=Caf\xE9\r\nSize=10\r\n");
    EXPECT_EQ(run.Section("Folders"), (std::vector<std::string>{"C:\\Cfg", "C:\\Cfg\\Sub"}));
    EXPECT_EQ(run.Section("Files"), (std::vector<std::string>{"C:\\Cfg\\Sub\\app.ini"}));
    EXPECT_EQ(run.Section("INIValues"), (std::vector<std::string>{"C:\\Cfg\\Sub\\app.ini*?Main*?Size"}));
    EXPECT_FALSE(run.state.installedWithError);
}

// An existing file keeps its encoding, its other lines and its other values; an existing key is
// replaced only with overwrite on; only what was written is recorded, only with removal on.
TEST(IniAction, ExistingFileKeepsItsEncodingAndValues) {
    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        {"; settings\r\n[Main]\r\nKeep=1\r\nName=old\r\n",
         "; settings\r\n[Main]\r\nKeep=1\r\nName=new\r\nAdded=\xE9\r\n"},
        {"\xEF\xBB\xBF[Main]\r\nName=old\r\n", "\xEF\xBB\xBF[Main]\r\nName=new\r\nAdded=\xC3\xA9\r\n"},
        {"[Main]\r\nKeep=\xC3\xA0\r\nName=old\r\n", "[Main]\r\nKeep=\xC3\xA0\r\nName=new\r\nAdded=\xC3\xA9\r\n"},
        {std::string("\xFF\xFE[\0M\0]\0\r\0\n\0", 12),
         std::string("\xFF\xFE[\0M\0]\0\r\0\n\0", 12) + std::string("N\0a\0m\0e\0=\0n\0e\0w\0\r\0\n\0", 20)},
    };
    for (const Case& c : cases) {
        IniRun run;
        run.system.PutFile("C:\\app.ini", c.before);
        std::string section = c.before.find("[\0M", 0, 3) != std::string::npos ? "M" : "Main";
        std::vector<std::string> records = {"C:\\app.ini*?" + section + "*?Name*?new*?Yes*?Yes*?No"};
        if (section == "Main") records.push_back("C:\\app.ini*?Main*?Added*?\xC3\xA9*?No*?Yes*?Yes");
        run.Apply(records);
        EXPECT_EQ(run.system.Bytes("C:\\app.ini"), c.after) << c.before;
        EXPECT_TRUE(run.Section("Files").empty());
    }

    IniRun run;
    run.system.PutFile("C:\\app.ini", "[Main]\r\nName=old\r\n");
    run.Apply({"C:\\app.ini*?Main*?Name*?new*?No*?Yes*?No", "C:\\app.ini*?main*?NAME*?new*?no*?Yes*?No",
               "C:\\app.ini*?Main*?Other*?1*?Yes*?No*?No", "C:\\app.ini*?Main*?Third*?1*?Yes*?yes*?No"});
    EXPECT_EQ(run.system.Bytes("C:\\app.ini"), "[Main]\r\nName=old\r\nOther=1\r\nThird=1\r\n");
    EXPECT_EQ(run.Section("INIValues"), (std::vector<std::string>{"C:\\app.ini*?Main*?Third"}));
}

// "Skip if the file does not exist" does nothing without the file; the values of a file whose edit
// failed are not tried again, until an edit of another file succeeds; a path that is not absolute
// is never written.
TEST(IniAction, SkipsAndFailures) {
    IniRun run;
    run.system.unwritable.insert("C:\\Locked");
    run.Apply({"C:\\missing.ini*?S*?K*?V*?Yes*?Yes*?Yes", "C:\\Locked\\a.ini*?S*?K*?V*?Yes*?Yes*?No",
               "C:\\Locked\\a.ini*?S*?K2*?V*?Yes*?Yes*?No", "\\a.ini*?S*?K*?V*?Yes*?Yes*?No"});
    EXPECT_EQ(run.system.Find("C:\\missing.ini"), nullptr);
    EXPECT_EQ(run.system.Find("\\a.ini"), nullptr);
    EXPECT_EQ(run.ui.errors, (std::vector<std::string>{"action Cannot change C:\\Locked\\a.ini",
                                                       "action Cannot change \\a.ini\r\nS"}));
    EXPECT_EQ(run.state.log.Lines(), (std::vector<std::string>{"Error creating directory: C:\\Locked",
                                                               "Error editing INI file: C:\\Locked\\a.ini",
                                                               "Error editing INI file: \\a.ini"}));
    EXPECT_TRUE(run.state.installedWithError);
    EXPECT_TRUE(run.Section("Files").empty());
    EXPECT_TRUE(run.Section("Folders").empty());

    IniRun silent;
    silent.state.silent = true;
    silent.system.unwritable.insert("C:\\app.ini");
    silent.Apply({"C:\\app.ini*?S*?K*?V*?Yes*?Yes*?No"});
    EXPECT_TRUE(silent.ui.errors.empty());
    EXPECT_TRUE(silent.state.installedWithError);
}

}  // namespace
}  // namespace actions
