/*
 * Tests ExpandText, which replaces angle-bracket names, bracket functions and line separators in a
 * text with values taken from an ExpansionContext. FakeRun implements that context with plain
 * fields and records each built-in resolver it is asked for. StandardRun fills a common set of
 * values, and ExpectTable checks input and expected pairs against a copy of such a run. The later
 * tests cover author variables, component tokens, the exit code, environment variables, the path
 * helpers and the rules of the built-in name table.
 */
#include "engine/actions/ExpandText.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/actions/BuiltInNames.h"

namespace {

using actions::BuiltIn;
using actions::ExpandText;

// A run described by plain fields; built-in values are looked up by table position.
class FakeRun : public actions::ExpansionContext {
public:
    bool componentsEnabled = false;
    std::vector<bool> components;
    std::string exitCode = "-1";
    std::vector<std::string> variables;
    std::map<BuiltIn, std::optional<std::string>> builtIns;
    std::map<std::string, std::string> environment;
    // Each BuiltInValue call appends here, so a test can see which resolvers ran and in what
    // order.
    std::vector<BuiltIn> resolved;  // resolvers run, in order

    bool ComponentsEnabled() const override { return componentsEnabled; }
    // Component numbers are 1-based: with two components, 1 and 2 map to indexes 0 and 1, while 0,
    // 3 or a negative number give nullopt.
    std::optional<bool> ComponentTicked(int number) const override {
        if (number < 1 || static_cast<size_t>(number) > components.size()) return std::nullopt;
        return components[number - 1];
    }
    std::string LastExitCode() const override { return exitCode; }
    const std::vector<std::string>& AuthorVariables() const override { return variables; }
    // The table index is cast straight to BuiltIn. A name with no map entry yields "?unset?", so
    // an unexpected lookup shows up in the output, and an entry holding nullopt acts as a failing
    // resolver.
    std::optional<std::string> BuiltInValue(size_t index) override {
        auto which = static_cast<BuiltIn>(index);
        resolved.push_back(which);
        auto found = builtIns.find(which);
        return found == builtIns.end() ? std::optional<std::string>("?unset?") : found->second;
    }
    // An unknown name gives an empty string, which is why "[<%UNDEFINED_NAME%>]" expands to "[]".
    std::string EnvironmentVariable(const std::string& name) const override {
        auto found = environment.find(name);
        return found == environment.end() ? std::string() : found->second;
    }
};

FakeRun StandardRun() {
    FakeRun run;
    run.builtIns[BuiltIn::InstallDir] = "C:\\App";
    run.builtIns[BuiltIn::AppName] = "Velmar Demo";
    run.builtIns[BuiltIn::AppVersion] = "2.5";
    run.builtIns[BuiltIn::ProgramFiles] = "C:\\Program Files";
    run.builtIns[BuiltIn::ProgramFiles64] = "C:\\Program Files (64)";
    run.builtIns[BuiltIn::CheckBox] = "1";
    run.builtIns[BuiltIn::CustomCheckBox] = "0";
    run.environment["PATH"] = "C:\\Windows;C:\\Tools";
    return run;
}

struct Case {
    const char* input;
    const char* expected;
};

// The run is taken by value, so each table works on its own copy and its resolved list does not
// reach the caller.
void ExpectTable(FakeRun run, const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(ExpandText(c.input, run), c.expected) << "input: " << c.input;
}

// Line separators, names in any case, unknown names and the early ends of the algorithm.
TEST(ExpandText, NamesAndLineSeparators) {
    ExpectTable(StandardRun(),
                {
                    {"plain text", "plain text"},
                    {"one<#>two<#>", "one\r\ntwo\r\n"},
                    {"<installdir>\\bin", "C:\\App\\bin"},
                    {"<INSTALLDIR>|<InstallDir>|<iNsTaLlDiR>", "C:\\App|C:\\App|C:\\App"},
                    {"<AppName> <AppVersion>", "Velmar Demo 2.5"},
                    {"<NotAVariable> stays", "<NotAVariable> stays"},
                    {"<ProgramFiles> and <ProgramFiles64>", "C:\\Program Files and C:\\Program Files (64)"},
                    {"<CheckBox>/<CustomCheckBox>", "1/0"},
                    {"", ""},
                    {"<", "<"},
                    {"[", "["},
                });
}

TEST(ExpandText, ResolversRunOnlyForNamesInTheTextInTableOrder) {
    FakeRun run = StandardRun();
    // The text names AppVersion, InstallDir and AppName in that order, but the resolvers run in
    // table order: InstallDir, AppName, AppVersion.
    ExpandText("<AppVersion> <installdir> <AppName> plain", run);
    EXPECT_EQ(run.resolved, (std::vector<BuiltIn>{BuiltIn::InstallDir, BuiltIn::AppName, BuiltIn::AppVersion}));

    run.resolved.clear();
    ExpandText("no names<#>here", run);
    EXPECT_TRUE(run.resolved.empty());
}

// A resolver that fails leaves its own name and lets the others go on.
TEST(ExpandText, FailedResolverLeavesItsName) {
    FakeRun run = StandardRun();
    // Storing nullopt, rather than leaving the entry out, makes this resolver fail instead of
    // returning "?unset?".
    run.builtIns[BuiltIn::RegAsmExe] = std::nullopt;
    EXPECT_EQ(ExpandText("<RegAsmExe> in <InstallDir>", run), "<RegAsmExe> in C:\\App");
}

// Author variables come before built-in ones, the first definition wins, and both passes test the
// text as it was before their replacements.
TEST(ExpandText, AuthorVariables) {
    FakeRun run = StandardRun();
    // Each entry is name, '?', value, split at the first '?', so "<q>?a?b" gives "a?b". A
    // replacement is not scanned again: "<Nested>" alone stays "<AppVersion>", because the
    // built-in pass tests the original text, which did not contain that name.
    run.variables = {"<AppName>?Mine",        "<Dir>?D:\\Data", "<Dir>?E:\\Other",
                     "<Nested>?<AppVersion>", "<q>?a?b",        "<Self>?<self>!"};
    ExpectTable(run, {
                         {"<AppName>", "Mine"},
                         {"<appname> in <DIR>", "Mine in D:\\Data"},
                         {"<Nested>", "<AppVersion>"},
                         {"<Nested> of <AppVersion>", "2.5 of 2.5"},
                         {"<Q>", "a?b"},
                         {"<Self><Self>", "<self>!<self>!"},
                     });
}

TEST(ExpandText, EntriesWithoutNameAreIgnored) {
    FakeRun run = StandardRun();
    // An empty name ("?value") and an empty entry are skipped, while "<Empty>?" defines a variable
    // whose value is empty.
    run.variables = {"?value", "", "<Empty>?"};
    EXPECT_EQ(ExpandText("x<Empty>y <InstallDir>", run), "xy C:\\App");
}

// GETDIRX[, GETNAMEX[ and GETVERX[: the first call of each, its inner text expanded, every identical
// call replaced ignoring case; the function name itself respects case.
TEST(ExpandText, BracketFunctions) {
    FakeRun run = StandardRun();
    run.variables = {"<Exe>?C:\\Tools\\run.exe"};
    ExpectTable(run, {
                         {"GETDIRX[<InstallDir>\\bin\\app.exe]", "C:\\App\\bin"},
                         {"GETNAMEX[<InstallDir>\\bin\\app.exe]", "app.exe"},
                         {"GETDIRX[<Exe>]|GETNAMEX[<Exe>]", "C:\\Tools|run.exe"},
                         {"GETVERX[1, 2]", "1.2.0.0"},
                         {"v GETVERX[<AppVersion> beta]", "v 2.5.0.0"},
                         {"GETDIRX[a\\b] GETDIRX[A\\B]", "a a"},
                         {"GETDIRX[a\\b] GETDIRX[c\\d]", "a GETDIRX[c\\d]"},
                         {"GETDIRX[noslash]", ""},
                         {"GETNAMEX[noslash]", "noslash"},
                         {"GETDIRX[<InstallDir>\\x", "GETDIRX[C:\\App\\x"},
                         {"getdirx[a\\b]", "getdirx[a\\b]"},
                         {"[GETVERX[3_1]]", "[3.1.0.0]"},
                     });
}

// Component tokens: only with components enabled, only the first token, only numbers 1..count.
TEST(ExpandText, ComponentTokens) {
    FakeRun run = StandardRun();
    run.componentsEnabled = true;
    run.components = {true, false};
    // Only the first component token is expanded, together with its repeats in any case, so
    // "<COMPONENT2>" after "<COMPONENT1>" stays.
    ExpectTable(run, {
                         {"<COMPONENT1>", "1"},
                         {"<component2>", "0"},
                         {"<Component1>=<COMPONENT1>", "1=1"},
                         {"<COMPONENT1>,<COMPONENT2>", "1,<COMPONENT2>"},
                         {"<COMPONENT3>", "<COMPONENT3>"},
                         {"<COMPONENT0>", "<COMPONENT0>"},
                         {"<COMPONENTx>", "<COMPONENTx>"},
                         {"<COMPONENT-1>", "<COMPONENT-1>"},
                     });
    // With components disabled, even a valid token is left untouched.
    run.componentsEnabled = false;
    EXPECT_EQ(ExpandText("<COMPONENT1>", run), "<COMPONENT1>");
}

TEST(ExpandText, ComponentTokenForTheSecondOfOneStays) {
    FakeRun run = StandardRun();
    run.componentsEnabled = true;
    run.components = {true};
    EXPECT_EQ(ExpandText("<COMPONENT2>", run), "<COMPONENT2>");
}

TEST(ExpandText, ExitCode) {
    FakeRun run = StandardRun();
    EXPECT_EQ(ExpandText("code <ExitCode>", run), "code -1");
    run.exitCode = "3";
    EXPECT_EQ(ExpandText("<exitcode>,<EXITCODE>", run), "3,3");
}

// "<%NAME%>": the first name only; an undefined variable gives an empty text.
TEST(ExpandText, EnvironmentVariables) {
    FakeRun run = StandardRun();
    run.environment["A"] = "alpha";
    // As with components, only the first environment name is expanded: in "<%A%><%PATH%>" the PATH
    // token stays.
    ExpectTable(run, {
                         {"<%PATH%>", "C:\\Windows;C:\\Tools"},
                         {"[<%UNDEFINED_NAME%>]", "[]"},
                         {"<%A%>-<%a%>", "alpha-alpha"},
                         {"<%A%><%PATH%>", "alpha<%PATH%>"},
                         {"<%A", "<%A"},
                         {"%> <%A", "%> <%A"},
                         {"<InstallDir>\\<%A%>", "C:\\App\\alpha"},
                     });
}

TEST(ExpandText, PathHelpers) {
    // PathFolderPart drops the last backslash and everything after it, so a drive root "C:\\"
    // gives "C:" and an empty name.
    EXPECT_EQ(actions::PathFolderPart("C:\\a\\b.txt"), "C:\\a");
    EXPECT_EQ(actions::PathNamePart("C:\\a\\b.txt"), "b.txt");
    EXPECT_EQ(actions::PathFolderPart("C:\\"), "C:");
    EXPECT_EQ(actions::PathNamePart("C:\\"), "");
}

TEST(BuiltInNames, TableIsUpperCaseAndUnique) {
    // Every table name is at most 25 characters, enclosed in angle brackets, has no lower-case
    // letter and appears once. FindBuiltIn then matches names ignoring case, as "<installdir>"
    // shows.
    for (size_t i = 0; i < actions::kBuiltInNames.size(); ++i) {
        std::string_view name = actions::kBuiltInNames[i];
        EXPECT_LE(name.size(), 25u) << name;
        EXPECT_EQ(name.front(), '<');
        EXPECT_EQ(name.back(), '>');
        for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
        for (size_t j = i + 1; j < actions::kBuiltInNames.size(); ++j) EXPECT_NE(name, actions::kBuiltInNames[j]);
    }
    EXPECT_EQ(actions::FindBuiltIn("<installdir>"), BuiltIn::InstallDir);
    EXPECT_EQ(actions::FindBuiltIn("<Upgrade>"), BuiltIn::Upgrade);
    EXPECT_EQ(actions::FindBuiltIn("<Unknown>"), std::nullopt);
}

}  // namespace
