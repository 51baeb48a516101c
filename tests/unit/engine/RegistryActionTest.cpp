// The registry action's decisions: which key levels and values it records for the uninstaller,
// when it leaves an existing value alone, what it withdraws, and how a failure is reported and
// ends the registry loop. The registry is a small in-memory stand-in; the real one is exercised
// end to end under Wine.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/actions/RegistryActions.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"
#include "tests/unit/engine/RecordingInstallSystem.h"
#include "tests/unit/engine/ScriptedInstallUi.h"

namespace actions {
namespace {

// Keys and values by "view|ROOT\path" (upper-cased); keys whose creation fails.
class MemoryRegistry : public RegistryAccess {
public:
    std::set<std::string> keys;
    std::map<std::string, RegistryData> values;  // "key|name"
    std::set<std::string> failingKeys;           // creating them fails
    std::set<std::string> failingValues;         // writing them fails

    static std::string Id(reg::Root root, const std::string& path, reg::View view) {
        return std::to_string(static_cast<int>(view)) + "|" +
               text::UpperCase(std::string(reg::LongRootName(root)) + "\\" + path);
    }
    void Put(reg::Root root, const std::string& path, reg::View view) {
        for (const std::string& l : KeyLevels(path)) keys.insert(Id(root, l, view));
    }
    bool KeyExists(reg::Root root, const std::string& path, reg::View view) override {
        return keys.count(Id(root, path, view)) > 0;
    }
    bool CreateKey(reg::Root root, const std::string& path, reg::View view) override {
        if (failingKeys.count(path)) return false;
        Put(root, path, view);
        return true;
    }
    bool ValueExists(reg::Root root, const std::string& path, reg::View view, const std::string& name) override {
        return values.count(Id(root, path, view) + "|" + name) > 0;
    }
    bool WriteValue(reg::Root root, const std::string& path, reg::View view, const std::string& name,
                    const RegistryData& data) override {
        if (failingValues.count(name)) return false;
        values[Id(root, path, view) + "|" + name] = data;
        return true;
    }
};

struct RegistryRun {
    RegistryRun() {
        state.createUninstaller = true;
        state.system.administrator = true;
        state.log.Enable();
        state.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse("[Messages]\r\n17=Key %s failed\r\n18=Value %s failed\r\n"
                                               "36=Continue anyway?\r\n"));
    }
    ActionResult Apply(const std::vector<std::string>& fields) {
        InstallContext context{state, log, ui, system};
        return ApplyRegistryRecord(context, registry, fields);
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
    MemoryRegistry registry;
};

std::vector<std::string> Record(const std::string& key, const std::string& name, const std::string& type,
                                const std::string& data, const std::string& overwrite = "Yes",
                                const std::string& remove = "Yes", const std::string& view = "Default") {
    return {key, name, type, data, overwrite, remove, view};
}

// The levels that did not exist are recorded outermost first in the record's view, with the long
// root that was used; a root's first level never is. Then the value.
TEST(RegistryAction, RecordsNewLevelsAndTheValue) {
    RegistryRun run;
    run.registry.Put(reg::Root::LocalMachine, "SOFTWARE", reg::View::Bit64);
    EXPECT_EQ(run.Apply(Record("HKLM\\SOFTWARE\\Vendor\\App", "Path", "REG_SZ", "C:\\App", "Yes", "Yes", "64-bit")),
              ActionResult::Continue);
    EXPECT_EQ(run.Apply(Record("HKCU\\NewTop\\Sub", "", "REG_DWORD", "$10", "Yes", "Yes", "32-bit")),
              ActionResult::Continue);
    run.state.currentUserScope = true;
    EXPECT_EQ(run.Apply(Record("HKDE\\Software\\Vendor\\App", "N", "REG_BINARY", "01,02")), ActionResult::Continue);

    EXPECT_EQ(
        run.Section("RegistryKeys"),
        (std::vector<std::string>{"6HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "6HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App",
                                  "3HKEY_CURRENT_USER\\NewTop\\Sub", "DHKEY_CURRENT_USER\\Software\\Vendor",
                                  "DHKEY_CURRENT_USER\\Software\\Vendor\\App"}));
    EXPECT_EQ(run.Section("RegistryValues"),
              (std::vector<std::string>{"6HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App*?Path",
                                        "3HKEY_CURRENT_USER\\NewTop\\Sub*?",
                                        "DHKEY_CURRENT_USER\\Software\\Vendor\\App*?N"}));
    const RegistryData& dword =
        run.registry.values.at(MemoryRegistry::Id(reg::Root::CurrentUser, "NewTop\\Sub", reg::View::Bit32) + "|");
    EXPECT_EQ(dword.number, 16u);
    EXPECT_FALSE(run.state.installedWithError);
}

// An existing value with overwrite off stays and records nothing; a value that is to stay
// (remove on uninstall off) withdraws the records of its key and of the parents; without an
// uninstaller nothing is recorded.
TEST(RegistryAction, ExistingValuesAndLastingValues) {
    RegistryRun run;
    run.Apply(Record("HKCU\\Software\\Vendor\\App", "Kept", "REG_SZ", "first"));
    run.Apply(Record("HKCU\\Software\\Vendor\\App", "Kept", "REG_SZ", "second", "No"));
    const std::string id = MemoryRegistry::Id(reg::Root::CurrentUser, "Software\\Vendor\\App", reg::View::Bit32);
    EXPECT_EQ(run.registry.values.at(id + "|Kept").text, "first");
    EXPECT_EQ(run.Section("RegistryValues").size(), 1u);

    run.Apply(Record("HKCU\\Software\\Vendor\\App\\Settings", "Stay", "REG_SZ", "x", "Yes", "No"));
    EXPECT_EQ(run.Section("RegistryKeys"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(run.Section("RegistryValues").size(), 1u);

    RegistryRun none;
    none.state.createUninstaller = false;
    none.Apply(Record("HKCU\\Software\\Vendor\\App", "V", "REG_SZ", "x"));
    EXPECT_TRUE(none.Section("RegistryKeys").empty());
    EXPECT_TRUE(none.Section("RegistryValues").empty());
    EXPECT_EQ(none.registry.values.size(), 1u);
}

// A key that cannot be created withdraws the levels just recorded; a value that cannot be written
// (or whose data does not fit its type) is not recorded. Both are logged, mark the run, and ask
// whether to go on: No stops the loop. A silent run asks nothing and goes on.
TEST(RegistryAction, FailuresAskAndStop) {
    RegistryRun run;
    run.registry.failingKeys.insert("Software\\Vendor\\Locked");
    run.ui.continueAfterActionError = {true, true, false};
    EXPECT_EQ(run.Apply(Record("HKCU\\Software\\Vendor\\Locked", "V", "REG_SZ", "x")), ActionResult::Continue);
    EXPECT_EQ(run.Apply(Record("HKCU\\Software\\Vendor\\App", "N", "REG_DWORD", "12abc")), ActionResult::Continue);
    run.registry.failingValues.insert("Denied");
    EXPECT_EQ(run.Apply(Record("HKCU\\Software\\Vendor\\App", "Denied", "REG_SZ", "x")), ActionResult::Stop);

    EXPECT_EQ(run.Section("RegistryKeys"), (std::vector<std::string>{"", "", "DHKEY_CURRENT_USER\\Software\\Vendor",
                                                                     "DHKEY_CURRENT_USER\\Software\\Vendor\\App"}))
        << "the failed key's levels are withdrawn, the created ones stay";
    EXPECT_TRUE(run.Section("RegistryValues").empty());
    EXPECT_EQ(run.ui.questions,
              (std::vector<std::string>{
                  "continue Key HKEY_CURRENT_USER\\Software\\Vendor\\Locked failed\r\n\r\nContinue anyway?",
                  "continue Value HKEY_CURRENT_USER\\Software\\Vendor\\App: N failed\r\n\r\nContinue anyway?",
                  "continue Value HKEY_CURRENT_USER\\Software\\Vendor\\App: Denied failed\r\n\r\nContinue anyway?"}));
    EXPECT_EQ(
        run.state.log.Lines(),
        (std::vector<std::string>{"Error creating registry key: HKEY_CURRENT_USER\\Software\\Vendor\\Locked",
                                  "Error writing registry value: HKEY_CURRENT_USER\\Software\\Vendor\\App: N",
                                  "Error writing registry value: HKEY_CURRENT_USER\\Software\\Vendor\\App: Denied"}));
    EXPECT_TRUE(run.state.installedWithError);

    RegistryRun silent;
    silent.state.silent = true;
    silent.registry.failingValues.insert("Denied");
    EXPECT_EQ(silent.Apply(Record("HKCU\\Software\\A", "Denied", "REG_SZ", "x")), ActionResult::Continue);
    EXPECT_TRUE(silent.ui.questions.empty());
    EXPECT_TRUE(silent.state.installedWithError);
}

// Records the engine does not act on: a wrong field count, no root, an unknown root, and a type
// it does not know (the key is made, nothing is written or recorded for the value).
TEST(RegistryAction, RecordsWithoutEffect) {
    RegistryRun run;
    EXPECT_EQ(run.Apply({"HKCU\\Software\\A", "V", "REG_SZ", "x", "Yes", "Yes"}), ActionResult::Continue);
    EXPECT_EQ(run.Apply(Record("HKCU", "V", "REG_SZ", "x")), ActionResult::Continue);
    EXPECT_EQ(run.Apply(Record("HKCC\\Software\\A", "V", "REG_SZ", "x")), ActionResult::Continue);
    EXPECT_TRUE(run.registry.keys.empty());
    EXPECT_EQ(run.Apply(Record("HKCU\\Software\\A", "V", "REG_QWORD", "1")), ActionResult::Continue);
    EXPECT_TRUE(run.registry.values.empty());
    EXPECT_TRUE(run.Section("RegistryValues").empty());
    EXPECT_TRUE(run.ui.questions.empty());
    EXPECT_FALSE(run.state.installedWithError);
}

}  // namespace
}  // namespace actions
