// Environment variables: the change each mode makes to a variable and the record that undoes it,
// then the action over a configuration with an in-memory pair of keys, its records and failures.
#include "engine/actions/EnvironmentActions.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"
#include "tests/unit/engine/RecordingInstallSystem.h"
#include "tests/unit/engine/ScriptedInstallUi.h"

namespace actions {
namespace {

using Effect = EnvironmentChangePlan::Effect;
using logformat::EnvironmentChange;
using Mode = EnvironmentMode;

// How each mode treats an existing or missing variable: the value written (and whether it stays
// expandable) and the record that undoes it. "PATH" is never removed and always written expandable;
// an entry already in the list is not added twice, one that stands later is moved to the front
// without a record (it was there before).
TEST(EnvironmentChange, EachModeWithItsRecord) {
    struct Case {
        const char* what;
        Mode mode;
        const char* name;
        std::optional<EnvironmentValue> current;
        const char* value;
        Effect effect;
        EnvironmentValue written;
        std::optional<EnvironmentChange> undo;
        const char* undoText;
    };
    const EnvironmentValue none;
    const Case cases[] = {
        {"append after trailing ;",
         Mode::Append,
         "PATH",
         EnvironmentValue{"C:\\a;", true},
         "C:\\App",
         Effect::Write,
         {"C:\\a;C:\\App", true},
         EnvironmentChange::Unlist,
         "C:\\App"},
        {"append, leading ; dropped",
         Mode::Append,
         "Path",
         EnvironmentValue{";C:\\a", false},
         "C:\\App",
         Effect::Write,
         {"C:\\a;C:\\App", true},
         EnvironmentChange::Unlist,
         "C:\\App"},
        {"append, already there", Mode::Append, "PATH", EnvironmentValue{"C:\\a;c:\\app", true}, "C:\\App",
         Effect::None, none, std::nullopt, ""},
        {"append to empty",
         Mode::Append,
         "LIST",
         EnvironmentValue{"", false},
         "x",
         Effect::Write,
         {"x", false},
         EnvironmentChange::Unlist,
         "x"},
        {"append keeps expandable",
         Mode::Append,
         "TOOLS",
         EnvironmentValue{"%SystemRoot%\\t", true},
         "C:\\App",
         Effect::Write,
         {"%SystemRoot%\\t;C:\\App", true},
         EnvironmentChange::Unlist,
         "C:\\App"},
        {"append nothing", Mode::Append, "LIST", EnvironmentValue{"a", false}, "", Effect::None, none, std::nullopt,
         ""},
        {"prepend new",
         Mode::Prepend,
         "PATH",
         EnvironmentValue{";a;b;", false},
         "C:\\App",
         Effect::Write,
         {"C:\\App;a;b", true},
         EnvironmentChange::Unlist,
         "C:\\App"},
        {"prepend moves to front",
         Mode::Prepend,
         "LIST",
         EnvironmentValue{"a;C:\\APP;b", false},
         "C:\\App",
         Effect::Write,
         {"C:\\App;a;b", false},
         std::nullopt,
         ""},
        {"prepend already first", Mode::Prepend, "LIST", EnvironmentValue{"c:\\app;a", false}, "C:\\App", Effect::None,
         none, std::nullopt, ""},
        {"overwrite",
         Mode::Overwrite,
         "HOME_APP",
         EnvironmentValue{"old", false},
         "new",
         Effect::Write,
         {"new", false},
         EnvironmentChange::Restore,
         "old"},
        {"overwrite keeps expandable",
         Mode::Overwrite,
         "TMPX",
         EnvironmentValue{"%TEMP%", true},
         "C:\\t",
         Effect::Write,
         {"C:\\t", true},
         EnvironmentChange::Restore,
         "%TEMP%"},
        {"remove", Mode::Remove, "OLDVAR", EnvironmentValue{"kept for undo", false}, "", Effect::Delete, none,
         EnvironmentChange::Restore, "kept for undo"},
        {"PATH never removed", Mode::Remove, "path", EnvironmentValue{"C:\\a", true}, "", Effect::None, none,
         std::nullopt, ""},
        {"skip an existing one", Mode::Skip, "V", EnvironmentValue{"old", false}, "new", Effect::None, none,
         std::nullopt, ""},
        {"missing: append creates",
         Mode::Append,
         "NEWVAR",
         std::nullopt,
         "C:\\App",
         Effect::Write,
         {"C:\\App", false},
         EnvironmentChange::Delete,
         ""},
        {"missing: prepend creates",
         Mode::Prepend,
         "PATH",
         std::nullopt,
         "C:\\App",
         Effect::Write,
         {"C:\\App", true},
         EnvironmentChange::Delete,
         ""},
        {"missing: skip creates",
         Mode::Skip,
         "NEWVAR",
         std::nullopt,
         "v",
         Effect::Write,
         {"v", false},
         EnvironmentChange::Delete,
         ""},
        {"missing: remove does nothing", Mode::Remove, "NEWVAR", std::nullopt, "", Effect::None, none, std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        EnvironmentRequest request;
        request.name = c.name;
        request.value = c.value;
        request.mode = c.mode;
        request.level = logformat::EnvironmentLevel::User;
        EnvironmentChangePlan plan = PlanEnvironmentChange(request, c.current);
        EXPECT_EQ(plan.effect, c.effect) << c.what;
        if (c.effect == Effect::Write) {
            EXPECT_EQ(plan.value, c.written) << c.what << ": " << plan.value.text;
        }
        ASSERT_EQ(plan.undo.has_value(), c.undo.has_value()) << c.what;
        if (!c.undo) continue;
        EXPECT_EQ(plan.undo->change, *c.undo) << c.what;
        EXPECT_EQ(plan.undo->text, c.undoText) << c.what;
        EXPECT_EQ(plan.undo->name, c.name) << c.what;
        EXPECT_EQ(plan.undo->level, logformat::EnvironmentLevel::User) << c.what;
    }
}

// The user's and the system's key in memory; the system key can be locked (no administrator
// rights) and a variable can refuse to be written.
class MemoryEnvironment : public EnvironmentStore {
public:
    using Variables = std::map<std::string, EnvironmentValue>;
    Variables user, system;
    bool systemLocked = false;
    std::string unwritable;

    std::unique_ptr<EnvironmentKey> Open(bool systemLevel) override {
        if (systemLevel && systemLocked) return nullptr;
        return std::make_unique<Key>(systemLevel ? system : user, unwritable);
    }

private:
    class Key : public EnvironmentKey {
    public:
        Key(Variables& variables, const std::string& unwritable) : variables_(variables), unwritable_(unwritable) {}
        std::optional<EnvironmentValue> Read(const std::string& name) override {
            auto it = variables_.find(text::UpperCase(name));
            return it == variables_.end() ? std::nullopt : std::optional(it->second);
        }
        bool Write(const std::string& name, const EnvironmentValue& value) override {
            if (text::EqualsNoCase(name, unwritable_)) return false;
            variables_[text::UpperCase(name)] = value;
            return true;
        }
        bool Delete(const std::string& name) override { return variables_.erase(text::UpperCase(name)) > 0; }

    private:
        Variables& variables_;
        const std::string& unwritable_;
    };
};

struct EnvironmentRun {
    explicit EnvironmentRun(const std::string& records) {
        state.parts = &parts;
        state.createUninstaller = true;
        state.log.Enable();
        state.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse("[Messages]\r\n27=Could not set it.\r\n32=Unable to set:\r\n"));
        state.config = engine::SetupConfig(ini::IniDocument::Parse("[Environments]\r\n" + records));
    }
    ActionResult Run() {
        InstallContext context{state, log, ui, system};
        return ApplyEnvironmentRecords(context, store);
    }
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        if (const ini::Section* s = log.Document().FindSection("Environment"))
            for (const ini::Entry& e : s->entries) out.push_back(e.value);
        return out;
    }

    engine::RunPartsNotBuilt parts;
    engine::RunState state;
    UninstallLog log;
    ScriptedUi ui;
    RecordingInstallSystem system;
    MemoryEnvironment store;
};

// The level picks the key: "USER" and "SYSTEM" (any case) name theirs, anything else follows the
// installation's scope. Only changes with rollback "YES" are recorded, with the level's letter; a
// record with another number of fields is ignored.
TEST(EnvironmentAction, LevelsAndRecords) {
    for (bool currentUser : {false, true}) {
        EnvironmentRun run(
            "0=APPVAR*?one*?Overwrite*?yes*?user\r\n"
            "1=SYSVAR*?two*?OVERWRITE*?YES*?System\r\n"
            "2=SCOPEVAR*?three*?overwrite*?Yes*?Default\r\n"
            "3=NOTRECORDED*?four*?OVERWRITE*?No*?USER\r\n"
            "4=SHORT*?five*?OVERWRITE*?YES\r\n");
        run.state.currentUserScope = currentUser;
        run.store.user["APPVAR"] = {"old", false};
        EXPECT_EQ(run.Run(), ActionResult::Continue);
        EXPECT_EQ(run.store.user["APPVAR"].text, "one");
        EXPECT_EQ(run.store.system["SYSVAR"].text, "two");
        EXPECT_EQ((currentUser ? run.store.user : run.store.system).count("SCOPEVAR"), 1u) << currentUser;
        EXPECT_EQ(run.store.user.count("NOTRECORDED"), 1u);
        EXPECT_EQ(run.store.user.count("SHORT") + run.store.system.count("SHORT"), 0u);
        EXPECT_EQ(run.Records(), (std::vector<std::string>{"WUAPPVAR*?old", "DSSYSVAR", "DDSCOPEVAR"}));
        EXPECT_FALSE(run.state.installedWithError);
    }
}

// Without the uninstaller nothing is recorded, but the variables are still set.
TEST(EnvironmentAction, NoRecordsWithoutUninstaller) {
    EnvironmentRun run("0=APPVAR*?one*?OVERWRITE*?YES*?USER\r\n");
    run.state.createUninstaller = false;
    run.Run();
    EXPECT_EQ(run.store.user["APPVAR"].text, "one");
    EXPECT_TRUE(run.Records().empty());
}

// A system variable without administrator rights, or a value that cannot be written, is logged
// with the level as written, marks the run and, unless silent, is reported in a box; the records
// after it still run and nothing is recorded for the failed one.
TEST(EnvironmentAction, FailuresAreReportedAndTheRunGoesOn) {
    for (bool silent : {false, true}) {
        EnvironmentRun run(
            "0=SYSVAR*?x*?OVERWRITE*?YES*?system\r\n"
            "1=LOCKED*?y*?APPEND*?YES*?USER\r\n"
            "2=FINE*?z*?OVERWRITE*?YES*?USER\r\n");
        run.state.silent = silent;
        run.store.systemLocked = true;
        run.store.unwritable = "LOCKED";
        run.Run();
        EXPECT_TRUE(run.state.installedWithError);
        EXPECT_EQ(run.store.user["FINE"].text, "z");
        EXPECT_EQ(run.Records(), std::vector<std::string>{"DUFINE"});
        const std::vector<std::string>& lines = run.state.log.Lines();
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "Access Denied: Unable to set environment variable (system): SYSVAR"),
            lines.end());
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "Access Denied: Unable to set environment variable (USER): LOCKED"),
            lines.end());
        if (silent) {
            EXPECT_TRUE(run.ui.errors.empty());
        } else {
            ASSERT_EQ(run.ui.errors.size(), 2u);
            EXPECT_EQ(run.ui.errors[0], "action Unable to set: SYSVAR\r\n\r\nCould not set it.");
        }
    }
}

}  // namespace
}  // namespace actions
