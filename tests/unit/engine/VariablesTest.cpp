/*
 * Tests the variable engine: built-in variables resolved from the run state and a scripted system,
 * text expansion, and author definitions read from "*?"-separated records. A fixture builds one
 * VariableRun from a RunState, a VariableState and a DescribedSystem. ScriptedDialogs stands in
 * for every dialog: it returns queued answers and logs each question so tests can compare exactly
 * what was asked. Configure rebuilds the setup config and options, so it runs before any step that
 * reads them. Definitions end up in vars.list as "name?value" entries, which Value searches by
 * exact name.
 */
#include "engine/actions/Variables.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"
#include "tests/unit/engine/DescribedSystem.h"

namespace {

using actions::BuiltIn;
using actions::DefineResult;
using actions::KnownFolder;
using actions::RegistryRoot;
using actions::RegistryValue;
using enginetest::DescribedSystem;

// Scripted answers; every question asked is written down.
class ScriptedDialogs : public actions::VariableDialogs {
public:
    // Answers are used front to back, one for each dialog that returns text. Information, Warning
    // and AskYesNo take none.
    std::deque<std::optional<std::string>> answers;  // input box, file and folder dialogs
    // A fixed reply to every yes/no question. It is never used up, so it holds for all questions
    // within one case.
    bool yes = true;
    // Each dialog call appends "kind:title:message", or "file" or "folder:start", in the order the
    // calls happen.
    std::vector<std::string> asked;

    // An empty queue answers nullopt, the same as a cancelled dialog, so a test that queues
    // nothing sees a cancel.
    std::optional<std::string> Next() {
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> InputBox(const std::string& title, const std::string& prompt) override {
        asked.push_back("input:" + title + ":" + prompt);
        return Next();
    }
    std::optional<std::string> SelectFile() override {
        asked.push_back("file");
        return Next();
    }
    std::optional<std::string> SelectFolder(const std::string& start) override {
        asked.push_back("folder:" + start);
        return Next();
    }
    void Information(const std::string& title, const std::string& message) override {
        asked.push_back("info:" + title + ":" + message);
    }
    void Warning(const std::string& title, const std::string& message) override {
        asked.push_back("warning:" + title + ":" + message);
    }
    bool AskYesNo(const std::string& title, const std::string& message) override {
        asked.push_back("ask:" + title + ":" + message);
        return yes;
    }
};

class Variables : public ::testing::Test {
protected:
    engine::RunState state;
    actions::VariableState vars;
    DescribedSystem system;
    ScriptedDialogs dialogs;
    // Declared after state, vars and system, so those members are already constructed when run is
    // built from them; members are built in the order they are declared.
    actions::VariableRun run{state, vars, system};

    // Every folder-based expectation comes from these paths. CommonDesktop keeps a trailing
    // backslash, and AppData writes the user in capitals, a spelling the expectations keep
    // wherever the own folders are used.
    void SetUp() override {
        state.productText = "Demo 1.0";
        state.installDir = "C:\\Program Files\\Demo";
        system.folders = {
            {KnownFolder::Windows, "C:\\Windows"},
            {KnownFolder::System, "C:\\Windows\\system32"},
            {KnownFolder::Programs, "C:\\Users\\alice\\Start Menu\\Programs"},
            {KnownFolder::CommonPrograms, "C:\\ProgramData\\Start Menu\\Programs"},
            {KnownFolder::Desktop, "C:\\Users\\alice\\Desktop"},
            {KnownFolder::CommonDesktop, "C:\\Users\\Public\\Desktop\\"},
            {KnownFolder::Documents, "C:\\Users\\alice\\Documents"},
            {KnownFolder::CommonDocuments, "C:\\Users\\Public\\Documents"},
            {KnownFolder::AppData, "C:\\Users\\ALICE\\AppData\\Roaming"},
            {KnownFolder::CommonAppData, "C:\\ProgramData"},
        };
    }

    // Options go both into the Setup section's SetupParameters key and into SetupOptions. The
    // config is replaced as a whole, so each call drops keys set by an earlier call.
    void Configure(const std::string& options, std::vector<std::pair<std::string, std::string>> setup = {}) {
        ini::IniDocument doc;
        doc.WriteString("Setup", "SetupParameters", options);
        for (const auto& [key, value] : setup) doc.WriteString("Setup", key, value);
        state.config = engine::SetupConfig(std::move(doc));
        state.options = engine::SetupOptions(options);
    }

    std::optional<std::string> Resolve(BuiltIn which) { return actions::ResolveBuiltInVariable(which, run); }
    std::string Expand(std::string_view s) { return actions::ExpandText(s, run); }

    // The record is split into its fields first. The scripted dialogs answer any question the
    // definition raises.
    DefineResult Define(const std::string& record) {
        return actions::DefineVariable(text::SplitRecord(record), run, dialogs);
    }
    // Returns the first entry whose name matches exactly, so with duplicate names the earliest
    // definition wins. "<undefined>" means there is no entry at all, which is different from an
    // empty value.
    std::string Value(const std::string& name) {
        for (const std::string& entry : vars.list) {
            actions::AuthorVariable v = actions::SplitAuthorVariable(entry);
            if (v.name == name) return v.value;
        }
        return "<undefined>";
    }
};

// ---------------------------------------------------------------------------------------------
// Built-in variables

TEST_F(Variables, RunValuesAndTrailingBackslash) {
    // With Deutsch selected, AppName is expected to resolve to the bracketed "Demo DE" rather than
    // the whole stored text.
    Configure("", {{"AppName", "Demo#Deutsch[Demo DE]"}, {"GUID", "{ABC}"}, {"BDID", "260105"}});
    state.languages = {"English", "Deutsch"};
    state.selectedLanguage = 1;
    // For a drive root, InstallDir comes out as "D:" without its backslash, and so does
    // InstallDrive.
    state.installDir = "D:\\";
    state.programPath = "Z:\\dl\\setup_x.exe";
    state.tempDir = "C:\\Temp\\VITMP7";
    state.system.windowsName = "Windows 10";
    state.system.major = 10;
    state.system.build = 19045;
    state.system.windows64 = true;
    state.overwriteMode = true;
    state.controls.customList.items = {"a", "b"};
    state.controls.customList.selected = 1;
    state.controls.customBox.ticked = true;

    // ComboBox and ComboBoxIndex read the custom list: item 1 of {"a","b"} gives "b" and "1".
    // SetupFile is the file-name part of programPath and CurrentDir is its folder. Lng and LngId
    // are expected to be empty here.
    const std::vector<std::pair<BuiltIn, std::string>> cases = {
        {BuiltIn::InstallDir, "D:"},
        {BuiltIn::InstallDrive, "D:"},
        {BuiltIn::AppName, "Demo DE"},
        {BuiltIn::Guid, "{ABC}"},
        {BuiltIn::BuildDate, "260105"},
        {BuiltIn::Language, "Deutsch"},
        {BuiltIn::Lng, ""},
        {BuiltIn::LngId, ""},
        {BuiltIn::CurrentDir, "Z:\\dl"},
        {BuiltIn::SetupExe, "Z:\\dl\\setup_x.exe"},
        {BuiltIn::SetupFile, "setup_x.exe"},
        {BuiltIn::SetupTempDir, "C:\\Temp\\VITMP7"},
        {BuiltIn::SystemDrive, "C:"},
        {BuiltIn::SystemDir64, "C:\\Windows\\system32"},
        {BuiltIn::UserProfile, "C:\\Users\\alice"},
        {BuiltIn::UserProfileName, "alice"},
        {BuiltIn::AllUserProfile, "C:\\Users\\Public"},
        {BuiltIn::FormatDate, "20260105"},
        {BuiltIn::Date, "05/01/2026"},
        {BuiltIn::SystemLngId, "1033"},
        {BuiltIn::Windows, "Windows 10"},
        {BuiltIn::WinVerMaj, "10"},
        {BuiltIn::WinVerBuild, "19045"},
        {BuiltIn::WinVerServer, "0"},
        {BuiltIn::Win64Bit, "1"},
        {BuiltIn::Upgrade, "1"},
        {BuiltIn::AllUsers, "1"},
        {BuiltIn::ComboBox, "b"},
        {BuiltIn::ComboBoxIndex, "1"},
        {BuiltIn::CheckBox, "1"},
        {BuiltIn::CustomCheckBox, "1"},
        {BuiltIn::QuickLaunch, "C:\\Users\\ALICE\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch"},
    };
    // Failures are labelled through kBuiltInNames, indexed by the enum value, so the enum order
    // and the name table must stay in step.
    for (const auto& [which, expected] : cases)
        EXPECT_EQ(Resolve(which), expected) << actions::kBuiltInNames[static_cast<size_t>(which)];

    // An index past the two items gives an empty ComboBox, while ComboBoxIndex reports "-1".
    state.controls.customList.selected = 5;
    EXPECT_EQ(Resolve(BuiltIn::ComboBox), "");
    EXPECT_EQ(Resolve(BuiltIn::ComboBoxIndex), "-1");
}

TEST_F(Variables, InstallDrive) {
    // An empty field falls back to "C:". A bare "E:" and a UNC path give no drive. A drive root
    // keeps its letter.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "C:"}, {"E:\\Apps\\Demo", "E:"}, {"E:", ""}, {"\\\\server\\share", ""}, {"D:\\", "D:"}};
    for (const auto& [field, expected] : cases) {
        state.installDir = field;
        EXPECT_EQ(Resolve(BuiltIn::InstallDrive), expected) << field;
    }
}

// Registry-backed variables read the package's view; a missing value gives an empty text, and the
// 64/86 program folders fall back to "ProgramFilesDir".
TEST_F(Variables, RegistryBackedFoldersFollowThePackageView) {
    // The same value name holds different data in the 32-bit and 64-bit views (the last SetString
    // argument), so each Resolve shows which view was read.
    const std::string cv = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    system.SetString(RegistryRoot::LocalMachine, cv, "ProgramFilesDir", "C:\\Program Files (x86)", false);
    system.SetString(RegistryRoot::LocalMachine, cv, "ProgramFilesDir", "C:\\Program Files", true);
    system.SetString(RegistryRoot::LocalMachine, cv, "ProgramFilesDir (x86)", "C:\\Program Files (x86)", true);
    system.SetString(RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     "Local AppData", "C:\\Users\\alice\\AppData\\Local\\", false);

    // In the 32-bit view, ProgramFiles64 and ProgramFiles86 both fall back to ProgramFilesDir,
    // which holds the x86 folder. CommonFiles has no value, so it resolves to empty.
    state.package64 = false;
    EXPECT_EQ(Resolve(BuiltIn::ProgramFiles), "C:\\Program Files (x86)");
    EXPECT_EQ(Resolve(BuiltIn::ProgramFiles64), "C:\\Program Files (x86)");
    EXPECT_EQ(Resolve(BuiltIn::ProgramFiles86), "C:\\Program Files (x86)");
    EXPECT_EQ(Resolve(BuiltIn::CommonFiles), "");
    // The trailing backslash of the stored Local AppData path is dropped.
    EXPECT_EQ(Resolve(BuiltIn::LocalSettings), "C:\\Users\\alice\\AppData\\Local");

    state.package64 = true;
    EXPECT_EQ(Resolve(BuiltIn::ProgramFiles), "C:\\Program Files");
    EXPECT_EQ(Resolve(BuiltIn::ProgramFiles86), "C:\\Program Files (x86)");
    // Local AppData was written only in the 32-bit view, so a 64-bit package finds nothing.
    EXPECT_EQ(Resolve(BuiltIn::LocalSettings), "");
}

TEST_F(Variables, UnreportedFolderLeavesTheName) {
    // Without a reported folder the variable resolves to nullopt. Expansion then leaves
    // "<FontsDir>" as written while still replacing the other names.
    system.folders.erase(KnownFolder::Fonts);
    EXPECT_EQ(Resolve(BuiltIn::FontsDir), std::nullopt);
    EXPECT_EQ(Expand("<FontsDir>\\x <SystemDrive>"), "<FontsDir>\\x C:");
}

TEST_F(Variables, ProgramGroup) {
    struct Case {
        std::string field;
        bool currentUser;
        std::string expected;
    };
    // A bare name is joined to the per-user or common Programs folder, depending on scope. A full
    // path is taken as it is. An empty field gives the Programs folder itself, with no trailing
    // backslash.
    const std::vector<Case> cases = {
        {"Demo", true, "C:\\Users\\alice\\Start Menu\\Programs\\Demo"},
        {"Demo", false, "C:\\ProgramData\\Start Menu\\Programs\\Demo"},
        {"D:\\Menu\\Demo", false, "D:\\Menu\\Demo"},
        {"", true, "C:\\Users\\alice\\Start Menu\\Programs"},
    };
    for (const Case& c : cases) {
        vars.programGroup = c.field;
        state.currentUserScope = c.currentUser;
        EXPECT_EQ(Resolve(BuiltIn::ProgramGroup), c.expected) << c.field;
    }
}

// The user folders: all-users folders under "-cudir" for a chosen all-users scope, the starting
// user's folders for an elevated copy, the own folders with "-defdir" or without a starting user.
TEST_F(Variables, UserFolders) {
    struct Case {
        const char* options;
        int installLevel;
        bool currentUser;
        const char* startingUser;
        const char* documents;
        const char* appData;
    };
    // No starting user gives the own folders. A starting user "bob" brings in his profile unless
    // "-defdir" is set. "-cudir" with InstallLevel 2 and all-users scope gives the common folders,
    // while level 3 with current-user scope still gives bob's. InstallLevel 2 without "-cudir"
    // changes nothing.
    const std::vector<Case> cases = {
        {"", 1, false, "", "C:\\Users\\alice\\Documents", "C:\\Users\\ALICE\\AppData\\Roaming"},
        {"", 1, false, "bob", "C:\\Users\\bob\\Documents", "C:\\Users\\bob\\AppData\\Roaming"},
        {"-defdir", 1, false, "bob", "C:\\Users\\alice\\Documents", "C:\\Users\\ALICE\\AppData\\Roaming"},
        {"-cudir", 2, false, "bob", "C:\\Users\\Public\\Documents", "C:\\ProgramData"},
        {"-cudir", 3, true, "bob", "C:\\Users\\bob\\Documents", "C:\\Users\\bob\\AppData\\Roaming"},
        {"-cudir", 1, false, "", "C:\\Users\\alice\\Documents", "C:\\Users\\ALICE\\AppData\\Roaming"},
        {"", 2, false, "", "C:\\Users\\alice\\Documents", "C:\\Users\\ALICE\\AppData\\Roaming"},
    };
    for (const Case& c : cases) {
        // InstallLevel is written as a Setup key next to the options, replacing the previous
        // case's whole configuration.
        Configure(c.options, {{"InstallLevel", std::to_string(c.installLevel)}});
        state.currentUserScope = c.currentUser;
        state.startingUser = c.startingUser;
        EXPECT_EQ(Resolve(BuiltIn::MyDocuments), c.documents) << c.options << " " << c.installLevel;
        EXPECT_EQ(Resolve(BuiltIn::AppData), c.appData) << c.options << " " << c.installLevel;
    }
}

// RegAsm.exe: the registry's .NET 4 folder first, else the last known framework folder holding it;
// a found path is remembered.
TEST_F(Variables, RegAsmSearch) {
    const std::string fw = "C:\\Windows\\Microsoft.NET\\Framework\\";
    const std::string fw64 = "C:\\Windows\\Microsoft.NET\\Framework64\\";
    struct Case {
        bool package64;
        std::string installPath;  // in the package's view; empty: not registered
        std::set<std::string> files;
        std::string expected;
    };
    // A registered .NET 4 InstallPath wins, with or without a trailing backslash, and a 64-bit
    // package gets the Framework64 copy. Without a registration, the later version in the
    // package's own framework folder is taken (v4 over v2), and files in the other folder are
    // ignored. A registered path whose RegAsm.exe is absent gives empty.
    const std::vector<Case> cases = {
        {false, fw + "v4.0.30319\\", {fw + "v4.0.30319\\RegAsm.exe"}, fw + "v4.0.30319\\RegAsm.exe"},
        {true,
         fw + "v4.0.30319",
         {fw + "v4.0.30319\\RegAsm.exe", fw64 + "v4.0.30319\\RegAsm.exe"},
         fw64 + "v4.0.30319\\RegAsm.exe"},
        {false, "", {fw + "v2.0.50727\\RegAsm.exe", fw + "v4.0.30319\\RegAsm.exe"}, fw + "v4.0.30319\\RegAsm.exe"},
        {false, "", {fw + "v2.0.50727\\RegAsm.exe", fw64 + "v4.0.30319\\RegAsm.exe"}, fw + "v2.0.50727\\RegAsm.exe"},
        {true, "", {fw + "v4.0.30319\\RegAsm.exe", fw64 + "v2.0.50727\\RegAsm.exe"}, fw64 + "v2.0.50727\\RegAsm.exe"},
        {false, fw + "v4.0.30319\\", {}, ""},
        {true, "", {fw64 + "v2.0.50727\\RegAsm.exe"}, fw64 + "v2.0.50727\\RegAsm.exe"},
    };
    for (const Case& c : cases) {
        // Both the registry and the remembered path are cleared for each case; otherwise an
        // earlier case's remembered result would answer.
        system.values.clear();
        vars.regAsmExe.clear();
        state.package64 = c.package64;
        system.files = c.files;
        if (!c.installPath.empty())
            system.SetString(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full",
                             "InstallPath", c.installPath, c.package64);
        EXPECT_EQ(Resolve(BuiltIn::RegAsmExe), c.expected) << c.expected;
    }
    system.files.clear();
    // No files remain, yet the last case's path still comes back, so a found path is kept in
    // vars.regAsmExe and not searched for again.
    EXPECT_EQ(Resolve(BuiltIn::RegAsmExe), fw64 + "v2.0.50727\\RegAsm.exe");  // remembered
}

// Name lookup ignores case, and each expansion makes a fresh value. 38 characters is the length of
// a GUID in braces.
TEST_F(Variables, NewGuidDiffersBetweenExpansions) {
    std::string first = Expand("<NEWGUID>");
    std::string second = Expand("<NewGuid>");
    EXPECT_EQ(first.size(), 38u);
    EXPECT_NE(first, second);
}

TEST_F(Variables, ComponentsAndEnvironmentThroughTheRun) {
    // With CustomComponents on, "<COMPONENTn>" counts from 1. Entry 1 is ticked, so COMPONENT2
    // gives "1", while COMPONENT1, whose entry is not ticked, is left as written. "<%NAME%>" reads
    // the environment and ExitCode reads lastExitCode.
    Configure("", {{"CustomComponents", "1"}});
    state.controls.components.entries.resize(2);
    state.controls.components.entries[1].ticked = true;
    system.environment["DEMO_HOME"] = "C:\\Demo";
    state.lastExitCode = "4";
    EXPECT_EQ(Expand("<COMPONENT2><COMPONENT1>|<%DEMO_HOME%>|<ExitCode>"), "1<COMPONENT1>|C:\\Demo|4");
}

// ---------------------------------------------------------------------------------------------
// Definitions: registry sources

TEST_F(Variables, RegistrySourceTypesAndViews) {
    const std::string key = "Software\\Acme\\Demo";
    system.SetString(RegistryRoot::LocalMachine, key, "Path", "C:\\Acme", false);
    system.SetString(RegistryRoot::LocalMachine, key, "Path", "C:\\Acme64", true);
    // Different Count values in the machine hive (0xFFFFFFFF) and the user hive (7) let the HKDE
    // rows show which hive was chosen.
    system.SetDWord(RegistryRoot::LocalMachine, key, "Count", 0xFFFFFFFF, false);
    system.SetDWord(RegistryRoot::CurrentUser, key, "Count", 7, false);

    struct Case {
        std::string record;
        bool package64;
        bool currentUser;
        std::string options;
        std::string expected;
    };
    // Fields are name, key, value name, type, default and view. "Default" follows the package's
    // view, while "32-bit" and "64-Bit" force a view in any spelling. A DWORD reads as signed (-1)
    // unless "-getasstr" turns it into unsigned text under String. A type mismatch, a missing
    // value, an unknown hive or an empty key gives the default. HKDE and HKEY_DEFAULT use the user
    // hive under current-user scope and the machine hive otherwise.
    const std::vector<Case> cases = {
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Path*?String*?def*?Default", false, false, "", "C:\\Acme"},
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Path*?String*?def*?Default", true, false, "", "C:\\Acme64"},
        {"<V>*?HKEY_LOCAL_MACHINE\\Software\\Acme\\Demo*?Path*?String*?def*?32-bit", true, false, "", "C:\\Acme"},
        {"<V>*?hklm\\Software\\Acme\\Demo*?Path*?String*?def*?64-Bit", false, false, "", "C:\\Acme64"},
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Count*?DWORD*?def*?Default", false, false, "", "-1"},
        {"<V>*?HKDE\\Software\\Acme\\Demo*?Count*?DWORD*?def*?Default", false, true, "", "7"},
        {"<V>*?HKEY_DEFAULT\\Software\\Acme\\Demo*?Count*?DWORD*?def*?Default", false, false, "", "-1"},
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Count*?String*?def*?Default", false, false, "", "def"},
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Path*?DWORD*?def*?Default", false, false, "", "def"},
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Count*?String*?def*?Default", false, false, "-getasstr", "4294967295"},
        {"<V>*?HKLM\\Software\\Acme\\Demo*?Missing*?String*?def*?Default", false, false, "", "def"},
        {"<V>*?HKXX\\Software\\Acme\\Demo*?Path*?String*?def*?Default", false, false, "", "def"},
        {"<V>*?*?Path*?String*?def*?Default", false, false, "", "def"},
    };
    for (const Case& c : cases) {
        vars.list.clear();
        Configure(c.options);
        state.package64 = c.package64;
        state.currentUserScope = c.currentUser;
        // Every row is Added, even when it ends up with the default.
        EXPECT_EQ(Define(c.record), DefineResult::Added) << c.record;
        EXPECT_EQ(Value("<V>"), c.expected) << c.record;
    }
}

TEST_F(Variables, GreatestVersionOfSubkeysOrValueNames) {
    const std::string key = "SOFTWARE\\Acme\\Versions";
    // The subkey and value-name tables are keyed by hive, upper-cased key path and view flag.
    system.subkeys[{RegistryRoot::LocalMachine, text::UpperCase(key), false}] = {"1.9", "1.10", "beta"};
    system.subkeys[{RegistryRoot::CurrentUser, text::UpperCase(key), false}] = {"beta"};
    system.subkeys[{RegistryRoot::Users, text::UpperCase(key), false}] = {};
    system.valueNames[{RegistryRoot::LocalMachine, text::UpperCase(key), false}] = {"2.0", "10.1", "9.9.9"};

    struct Case {
        std::string record;
        std::string expected;
    };
    // Versions compare part by part as numbers, so "1.10" beats "1.9" and "10.1" beats "9.9.9". A
    // key whose names are all non-numeric gives "0", and a key with no names, or no key at all,
    // gives the default. The keyword matches in any case.
    const std::vector<Case> cases = {
        {"<V>*?HKLM\\SOFTWARE\\Acme\\Versions*?GETMAXREGKEY*?String*?none*?Default", "1.10"},
        {"<V>*?HKCU\\SOFTWARE\\Acme\\Versions*?getmaxregkey*?String*?none*?Default", "0"},
        {"<V>*?HKLM\\SOFTWARE\\Acme\\Versions*?GETMAXREGVAL*?String*?none*?Default", "10.1"},
        {"<V>*?HKU\\SOFTWARE\\Acme\\Versions*?GETMAXREGKEY*?String*?none*?Default", "none"},
        {"<V>*?HKLM\\SOFTWARE\\Acme\\Missing*?GETMAXREGKEY*?String*?none*?Default", "none"},
    };
    for (const Case& c : cases) {
        vars.list.clear();
        Define(c.record);
        EXPECT_EQ(Value("<V>"), c.expected) << c.record;
    }

    // Added at once as it is: no special meaning for the name.
    vars.list.clear();
    // Compare SpecialNames, where the same name with a literal value sets checkBoxInitial and adds
    // no entry. Here the empty default goes unused because the registry supplies a value.
    Define("<CheckBox>*?HKLM\\SOFTWARE\\Acme\\Versions*?GETMAXREGKEY*?String*?*?Default");
    EXPECT_EQ(vars.list, std::vector<std::string>{"<CheckBox>?1.10"});
    EXPECT_EQ(vars.checkBoxInitial, std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Definitions: file sources

TEST_F(Variables, IniAndTextFileSources) {
    testing_support::TempDir dir;
    const std::string iniPath = dir / "settings.ini";
    const std::string txtPath = dir / "lines.txt";
    ASSERT_TRUE(fs::WriteWholeFile(iniPath, "[Main]\r\nPath=D:\\Data\r\nCount=12\r\nWord=abc\r\n"));
    ASSERT_TRUE(fs::WriteWholeFile(txtPath, "\xEF\xBB\xBFzero\r\none\nlast"));

    struct Case {
        std::string source, parameter, type, expected;
    };
    const std::vector<Case> cases = {
        {iniPath, "Main;Path", "STRING", "D:\\Data"},
        {iniPath, "main;count", "DWORD", "12"},
        {iniPath, "Main;Word", "DWORD", "0"},
        {iniPath, "Main;Missing", "STRING", "def"},
        {txtPath, "0", "STRING", "zero"},
        {txtPath, "2", "STRING", "last"},
        {txtPath, "x", "STRING", "zero"},
        {txtPath, "3", "STRING", "def"},
        {dir / "absent.txt", "0", "STRING", "def"},
    };
    for (const Case& c : cases) {
        vars.list.clear();
        Define(text::JoinRecord({"<V>", c.source, c.parameter, c.type, "def", "Default"}));
        EXPECT_EQ(Value("<V>"), c.expected) << c.source << " " << c.parameter;
    }
}

TEST(TextFileLines, EncodingsAndLineEnds) {
    using actions::TextFileLines;
    // A lone CR, a lone LF and CRLF each end a line. A final line end adds no empty line, but an
    // empty line in between is kept.
    EXPECT_EQ(TextFileLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(TextFileLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    // A UTF-16LE mark switches to 16-bit decoding, and the explicit length of 10 keeps the
    // embedded NULs. Output is UTF-8, and the next check shows a lone \xE9 byte, which is not
    // valid UTF-8, read as a single-byte character.
    EXPECT_EQ(TextFileLines(std::string("\xFF\xFE"
                                        "a\0\r\0\n\0\xE9\0",
                                        10)),
              (std::vector<std::string>{"a", "é"}));
    EXPECT_EQ(TextFileLines("caf\xE9"), std::vector<std::string>{"café"});
    EXPECT_TRUE(TextFileLines("").empty());
}

// ---------------------------------------------------------------------------------------------
// Definitions: questions

TEST_F(Variables, InputBox) {
    struct Case {
        std::optional<std::string> answer;
        std::string options;
        std::string expected;
    };
    // The typed answer is itself expanded. Whitespace alone counts as an answer unless
    // "-noemptyanswer" is set. An empty answer stays empty, and only a cancel gives the default.
    const std::vector<Case> cases = {
        {"typed <InstallDir>", "", "typed C:\\Program Files\\Demo"},
        {"   ", "", "   "},
        {"   ", "-noemptyanswer", "def"},
        {"", "", ""},
        {std::nullopt, "", "def"},
    };
    for (const Case& c : cases) {
        vars.list.clear();
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        Configure(c.options);
        Define("<V>*?InputBox*?Your name?*?String*?def*?Default");
        EXPECT_EQ(Value("<V>"), c.expected);
        // The dialog title is the product text until windowTitle is set.
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{"input:Demo 1.0:Your name?"});
    }
    // Once the window has its title, the input box carries it.
    state.windowTitle = "Demo Setup";
    dialogs.asked.clear();
    Define("<T>*?INPUTBOX*?Key?*?String*?def*?Default");
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"input:Demo Setup:Key?"});
    // Without a prompt nothing is asked.
    dialogs.asked.clear();
    Define("<W>*?INPUTBOX*?*?String*?def*?Default");
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(Value("<W>"), "def");
}

TEST_F(Variables, FileAndFolderDialogs) {
    system.existingFolders = {"C:\\Start"};
    struct Case {
        std::string source, parameter, defaultData;
        bool silent, yes;
        std::optional<std::string> answer;
        std::vector<std::string> asked;
        std::string expected;
    };
    // SELECTFILE first shows its prompt as information, unless silent or the prompt is empty. The
    // ASK forms first ask yes/no, and pick nothing on "no", when silent or without a prompt. The
    // plain pickers open even when silent. SELECTDIR starts at the default folder only if that
    // folder exists, and a cancel keeps the default. Keywords match in any case.
    const std::vector<Case> cases = {
        {"SELECTFILE", "Pick it", "def", false, true, "C:\\a.txt", {"info:Demo 1.0:Pick it", "file"}, "C:\\a.txt"},
        {"SelectFile", "Pick it", "def", true, true, "C:\\a.txt", {"file"}, "C:\\a.txt"},
        {"SELECTFILE", "", "def", false, true, std::nullopt, {"file"}, "def"},
        {"SELECTFILEASK", "Choose?", "def", false, true, "C:\\b.txt", {"ask:Demo 1.0:Choose?", "file"}, "C:\\b.txt"},
        {"SELECTFILEASK", "Choose?", "def", false, false, "C:\\b.txt", {"ask:Demo 1.0:Choose?"}, "def"},
        {"SELECTFILEASK", "Choose?", "def", true, true, "C:\\b.txt", {}, "def"},
        {"SELECTFILEASK", "", "def", false, true, "C:\\b.txt", {}, "def"},
        {"SELECTDIR", "", "C:\\Start", false, true, "D:\\Out", {"folder:C:\\Start"}, "D:\\Out"},
        {"SELECTDIR", "", "C:\\Nowhere", true, true, std::nullopt, {"folder:"}, "C:\\Nowhere"},
        {"SELECTDIRASK",
         "Where?",
         "C:\\Start",
         false,
         true,
         "E:\\",
         {"ask:Demo 1.0:Where?", "folder:C:\\Start"},
         "E:\\"},
    };
    for (const Case& c : cases) {
        vars.list.clear();
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        dialogs.yes = c.yes;
        state.silent = c.silent;
        Define(text::JoinRecord({"<V>", c.source, c.parameter, "String", c.defaultData, "Default"}));
        EXPECT_EQ(dialogs.asked, c.asked) << c.source << " silent=" << c.silent;
        EXPECT_EQ(Value("<V>"), c.expected) << c.source << " silent=" << c.silent;
    }
}

// ---------------------------------------------------------------------------------------------
// Definitions: MSG( and HALT( in a value no source delivered

TEST_F(Variables, MessageValues) {
    struct Case {
        std::string defaultData;
        bool silent;
        DefineResult result;
        std::vector<std::string> asked;
        std::string value;
    };
    // HALT( shows a warning unless silent, and always stops without adding an entry; an empty
    // HALT() shows nothing. MSG( shows information and stores the bracketed text, or empty, and
    // that bracket may chain into HALT(. MSG matches in any case, but lower-case halt is taken as
    // a plain value.
    const std::vector<Case> cases = {
        {"MSG(Not found)[C:\\Fallback]", false, DefineResult::Added, {"info:Demo 1.0:Not found"}, "C:\\Fallback"},
        {"msg(Not found)[C:\\Fallback]", true, DefineResult::Added, {}, "C:\\Fallback"},
        {"MSG(Just a note)", false, DefineResult::Added, {"info:Demo 1.0:Just a note"}, ""},
        {"MSG()", false, DefineResult::Added, {}, "MSG()"},  // five characters: left alone
        {"MSG(x)", false, DefineResult::Added, {"info:Demo 1.0:x"}, ""},
        {"HALT(Requires Acme)", false, DefineResult::Halt, {"warning:Demo 1.0:Requires Acme"}, "<undefined>"},
        {"HALT(Requires Acme)", true, DefineResult::Halt, {}, "<undefined>"},
        {"HALT()[x]", false, DefineResult::Halt, {}, "<undefined>"},
        {"MSG(First)[HALT(Then stop)]",
         false,
         DefineResult::Halt,
         {"info:Demo 1.0:First", "warning:Demo 1.0:Then stop"},
         "<undefined>"},
        {"halt(lower case)", false, DefineResult::Added, {}, "halt(lower case)"},
    };
    for (const Case& c : cases) {
        vars.list.clear();
        dialogs.asked.clear();
        state.silent = c.silent;
        // The registry value is missing, so the message forms are read from the default data.
        EXPECT_EQ(
            Define(text::JoinRecord({"<V>", "HKLM\\Software\\Missing", "Value", "String", c.defaultData, "Default"})),
            c.result)
            << c.defaultData;
        EXPECT_EQ(dialogs.asked, c.asked) << c.defaultData;
        EXPECT_EQ(Value("<V>"), c.value) << c.defaultData;
    }
}

TEST_F(Variables, DeliveredValueIsNotAMessage) {
    // A value delivered by the source that looks like HALT( is stored as it is; only default data
    // is parsed for messages.
    system.SetString(RegistryRoot::LocalMachine, "Software\\Acme", "Note", "HALT(from registry)", false);
    EXPECT_EQ(Define("<V>*?HKLM\\Software\\Acme*?Note*?String*?def*?Default"), DefineResult::Added);
    EXPECT_EQ(Value("<V>"), "HALT(from registry)");
}

TEST(SplitMessageValue, Forms) {
    using actions::SplitMessageValue;
    // The second argument is the length of the prefix including "(": 4 for "MSG(", 5 for "HALT(".
    // When text follows the "]", no value is split off and the message runs on past ")[b]". A bare
    // "MSG(" gives an empty message.
    EXPECT_EQ(SplitMessageValue("MSG(a)[b]", 4).message, "a");
    EXPECT_EQ(SplitMessageValue("MSG(a)[b]", 4).value, "b");
    EXPECT_EQ(SplitMessageValue("MSG(a)[b]x", 4).message, "a)[b]");
    EXPECT_EQ(SplitMessageValue("MSG(a)[b]x", 4).value, "");
    EXPECT_EQ(SplitMessageValue("HALT(msg)", 5).message, "msg");
    EXPECT_EQ(SplitMessageValue("MSG(", 4).message, "");
}

// ---------------------------------------------------------------------------------------------
// Definitions: names with a special meaning, the list, the field count

TEST_F(Variables, SpecialNames) {
    // SetLanguage matches language names without regard to case, including letters outside ASCII
    // ("FRANÇAIS" finds "Français"). An unknown name leaves the selection as it was.
    state.languages = {"English", "Français"};
    state.selectedLanguage = 0;
    Define("<ExtraDataFileSize>*?*?*?String*?123456789012*?Default");
    Define("<CheckBox>*?*?*?String*?1*?Default");
    Define("<comboboxindex>*?*?*?String*?x*?Default");
    Define("<UserNameVar>*?*?*?String*?Ann*?Default");
    Define("<CompanyNameVar>*?*?*?String*?Acme*?Default");
    Define("<CustomUserInfoVar>*?*?*?String*?Key-1*?Default");
    Define("<SetLanguage>*?*?*?String*?FRANÇAIS*?Default");
    // Special names write straight into state or vars and add no list entry. The size needs more
    // than 32 bits, the combo index "x" becomes -1, and a non-numeric size becomes 0.
    EXPECT_EQ(state.dataFileSize, 123456789012u);
    EXPECT_EQ(vars.checkBoxInitial, 1);
    EXPECT_EQ(vars.comboBoxInitial, -1);
    EXPECT_EQ(state.userName, "Ann");
    EXPECT_EQ(state.userCompany, "Acme");
    EXPECT_EQ(vars.customUserInfo, "Key-1");
    EXPECT_EQ(state.selectedLanguage, 1);
    EXPECT_TRUE(vars.list.empty());

    Define("<SetLanguage>*?*?*?String*?Klingon*?Default");
    EXPECT_EQ(state.selectedLanguage, 1);
    Define("<ExtraDataFileSize>*?*?*?String*?lots*?Default");
    EXPECT_EQ(state.dataFileSize, 0u);
}

TEST_F(Variables, DefinitionsBuildOnEarlierOnesAndTheFirstWins) {
    // Values are expanded when defined: Sub takes Base as defined at that moment, and later
    // changes to InstallDir do not reach Base. The second Base is stored, but lookups take the
    // first.
    Define("<Base>*?*?*?String*?<InstallDir>\\data*?Default");
    Define("<Sub>*?*?*?String*?<Base>\\sub*?Default");
    Define("<Base>*?*?*?String*?elsewhere*?Default");
    EXPECT_EQ(Value("<Sub>"), "C:\\Program Files\\Demo\\data\\sub");
    EXPECT_EQ(Expand("<base>"), "C:\\Program Files\\Demo\\data");
    EXPECT_EQ(vars.list.size(), 3u);

    state.installDir = "D:\\Other";
    EXPECT_EQ(Expand("<Base>|<InstallDir>"), "C:\\Program Files\\Demo\\data|D:\\Other");
}

TEST_F(Variables, RecordsWithAnotherFieldCountAreIgnored) {
    // A record needs exactly six fields; one with five or seven is ignored and nothing is added.
    EXPECT_EQ(Define("<V>*?*?*?String*?value"), DefineResult::Ignored);
    EXPECT_EQ(Define("<V>*?*?*?String*?value*?Default*?extra"), DefineResult::Ignored);
    EXPECT_TRUE(vars.list.empty());
}

TEST_F(Variables, SectionStopsAtHalt) {
    ini::IniDocument doc;
    // Keys numbered from "0" are defined in order. The halt on the second stops the section before
    // the third, keeping only entries defined before it. Silent mode keeps the warning out of the
    // log.
    doc.WriteString("Variables", "0", "<A>*?*?*?String*?a*?Default");
    doc.WriteString("Variables", "1", "<B>*?*?*?String*?HALT(stop here)*?Default");
    doc.WriteString("Variables", "2", "<C>*?*?*?String*?c*?Default");
    state.config = engine::SetupConfig(std::move(doc));
    state.silent = true;
    EXPECT_EQ(actions::DefineVariables(run, dialogs), DefineResult::Halt);
    EXPECT_EQ(vars.list, std::vector<std::string>{"<A>?a"});
}

}  // namespace
