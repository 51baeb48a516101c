// The additional prerequisites' condition language, and offering a missing prerequisite: the
// author's message forms, the command-line runner's platform parts and split, and the rule that
// only an existing file is started while only a web address is opened.
#include "engine/checks/Prerequisites.h"

#include <gtest/gtest.h>

#include "engine/checks/PrerequisiteConditions.h"
#include "tests/unit/engine/ScriptedChecks.h"

using actions::RegistryRoot;
using enginetest::CheckState;
using enginetest::DescribedSystem;
using enginetest::ScriptedChecks;

namespace {

struct Machine {
    DescribedSystem q;
    Machine() {
        q.files = {"C:\\App\\app.exe", "C:\\App\\old.dll"};
        q.existingFolders = {"C:\\App"};
        // Version is written to the 32-bit view and Edition only to the 64-bit view (last argument
        // true). So "HKLM\...\Edition" is false and "64HKLM\...\Edition" is true, unless Met is
        // called with view64 set.
        q.SetString(RegistryRoot::LocalMachine, "Software\\Vendor", "Version", "2.5.1", false);
        q.SetString(RegistryRoot::LocalMachine, "Software\\Vendor", "Edition", "Professional", true);
        q.SetDWord(RegistryRoot::CurrentUser, "Software\\Vendor", "Level", 7, false);
        // The Vendor key is added only in the 32-bit view, which is why "11. Registry Key
        // exists|64HKLM\Software\Vendor|" is expected to be false even though a 64-bit value lives
        // under that path.
        q.AddKey(RegistryRoot::LocalMachine, "Software\\Vendor", false);
    }
    // Met evaluates a condition list against this machine. all = true needs every condition to
    // hold, all = false needs one. view64 makes a plain root such as HKLM read the 64-bit view, as
    // the edition cases show.
    bool Met(const std::string& conditions, bool all = true, bool view64 = false) {
        // Only app.exe has a version resource. Every other path yields an empty string, so "5.
        // ...|old.dll|0" compares an empty version against 0 and holds, while a missing file still
        // fails the less-or-equal test.
        std::map<std::string, std::string> versions{{"C:\\App\\app.exe", "3.1.0.0"}};
        checks::ConditionContext c{q,
                                   [versions](const std::string& p) {
                                       auto f = versions.find(p);
                                       return f == versions.end() ? std::string() : f->second;
                                   },
                                   [](std::string_view t) { return text::ReplaceAll(t, "<AppDir>", "C:\\App"); },
                                   view64};
        return checks::ConditionsMet(conditions, all, c);
    }
};

}  // namespace

// A condition reads "number. name|first|second". The number, not the name, picks the type: "19."
// and a name with no number are both false. Variable comparisons order by version (2.10 >= 2.9),
// and "contents" matches case-insensitively, with an empty search text false. Registry paths take
// short, long or lowercase root names and a "64" prefix for the 64-bit view. An unknown root such
// as HKXX is false.
TEST(PrerequisiteConditions, EachTypeAsTheTableSays) {
    struct Case {
        const char* condition;
        bool met;
    } cases[] = {
        {"1. File exists|\"<AppDir>\\app.exe\"|", true},
        {"1. File exists|C:\\App\\none.exe|", false},
        {"2. File doesn't exist|C:\\App\\none.exe|", true},
        {"3. Folder exists|C:\\App|", true},
        {"4. Folder doesn't exist|C:\\App|", false},
        {"5. File Version greater or equal|C:\\App\\app.exe|3.1", true},
        {"5. File Version greater or equal|C:\\App\\app.exe|3.2", false},
        {"6. File Version less or equal|C:\\App\\app.exe|3.1.0.0", true},
        {"6. File Version less or equal|C:\\App\\none.exe|9", false},
        {"5. File Version greater or equal|C:\\App\\old.dll|0", true},  // no version resource: empty
        {"7. Variable greater or equal|2.10|2.9", true},
        {"7. Variable greater or equal||0", false},
        {"8. Variable less or equal|2.10|2.9", false},
        {"9. Variable contents|Windows 10 Pro|PRO", true},
        {"9. Variable contents|Windows 10 Pro|", false},
        {"10. Variable doesn't content|Windows 10 Pro|Home", true},
        {"11. Registry Key exists|HKLM\\Software\\Vendor|", true},
        {"11. Registry Key exists|64HKLM\\Software\\Vendor|", false},
        {"12. Registry Key doesn't exist|HKEY_LOCAL_MACHINE\\Software\\Other|", true},
        {"13. Registry Value exists|hklm\\Software\\Vendor\\Version|", true},
        {"13. Registry Value exists|64HKLM\\Software\\Vendor\\Edition|", true},
        {"13. Registry Value exists|HKLM\\Software\\Vendor\\Edition|", false},
        {"14. Registry Value doesn't exist|HKLM\\Software\\Missing\\Version|", true},
        {"15. Registry Value contents|HKCU\\Software\\Vendor\\Level|7", true},
        {"16. Registry Value doesn't content|HKLM\\Software\\Vendor\\Version|3.", true},
        {"17. Registry Value greater or equal|HKLM\\Software\\Vendor\\Version|2.5", true},
        {"18. Registry Value less or equal|HKLM\\Software\\Vendor\\Version|2.5", false},
        {"19. Unknown|C:\\App|", false},
        {"File exists|C:\\App\\app.exe|", false},
        {"13. Registry Value exists|HKXX\\Software\\Vendor\\Version|", false},
    };
    Machine m;
    // Appending "|;" closes the third field and ends the condition, giving e.g. "...|app.exe||;"
    // or "...|3.1|;". One Machine serves all cases because Met builds a fresh context each call
    // and changes nothing.
    for (const Case& c : cases) EXPECT_EQ(m.Met(std::string(c.condition) + "|;"), c.met) << c.condition;
}

TEST(PrerequisiteConditions, AllOrOneAndTheView) {
    // Each string is one complete condition ending in ";", so concatenating two of them builds a
    // two-condition list.
    const std::string yes = "3. Folder exists|C:\\App||;";
    const std::string no = "1. File exists|C:\\none||;";
    const std::string badRoot = "11. Registry Key exists|HKXX\\A||;";
    const std::string edition = "13. Registry Value exists|HKLM\\Software\\Vendor\\Edition||;";
    struct Case {
        std::string conditions;
        bool all;
        bool view64;
        bool met;
    } cases[] = {
        {yes + no, true, false, false},       {no + yes, false, false, true}, {yes + yes, true, false, true},
        {no + no, false, false, false},       {"", true, false, false},       {"", false, false, false},
        {badRoot + yes, false, false, false},  // an unknown root ends the evaluation: missing
        {yes + badRoot, false, false, true},   // after one true condition nothing more is read
        {edition, true, true, true},           // the view of a 64-bit record
        {edition, true, false, false},
    };
    // An empty list is false with either setting of all. With all = false, evaluation stops at the
    // first true condition, so a bad root after it is never read. A bad root before it ends the
    // whole check as false.
    Machine m;
    for (const Case& c : cases) EXPECT_EQ(m.Met(c.conditions, c.all, c.view64), c.met) << c.conditions;
}

// The MSG, MSGR and MSGC forms, matched case-insensitively (msgr works). Each form shows the
// author's text with "<#>" turned into a line break. MSG warns and returns false. MSGR asks to
// retry and returns the answer. MSGC warns and returns true. The http or https address in the
// text, or MSGC's quoted path, is passed to the opener. An ftp address, an unknown form such as
// MSGX, and a No to MSGR open nothing.
TEST(OfferAndRun, AuthorMessagesAndAddresses) {
    struct Case {
        const char* command;
        std::deque<bool> answers;
        bool result;
        std::vector<std::string> opened;
        std::vector<std::string> shown;
    } cases[] = {
        {"MSG(Get it from https://example.com/rt<#>Thanks)",
         {},
         false,
         {"https://example.com/rt"},
         {"warn:Get it from https://example.com/rt\r\nThanks"}},
        {"msgr(Download:\r\nhttps://example.com/rt\r\nthen retry)",
         {true},
         true,
         {"https://example.com/rt"},
         {"retry:Download:\r\nhttps://example.com/rt\r\nthen retry"}},
        {"MSGR(Download https://example.com/rt)", {false}, false, {}, {"retry:Download https://example.com/rt"}},
        {"MSGC(Run \"D:\\Setup\\rt.exe\")", {}, true, {"D:\\Setup\\rt.exe"}, {"warn:Run \"D:\\Setup\\rt.exe\""}},
        {"MSG(Not http, ftp://example.com/rt)", {}, false, {}, {"warn:Not http, ftp://example.com/rt"}},
        {"MSGX(nothing)", {}, false, {}, {}},
        {"", {}, false, {}, {"warn:Needs Tool.\r\nInstallation cannot continue.\r\n"}},
    };
    for (const Case& c : cases) {
        // A fresh state per case. Message 8 has three "<#>" parts with %s for the prerequisite
        // name.
        engine::RunState s = CheckState("[Setup]\r\n");
        s.language = engine::LanguageFile(
            "English",
            ini::IniDocument::Parse("[Messages]\r\n8=Needs %s.<#>Installation cannot continue.<#>Install?\r\n"));
        ScriptedChecks sys;
        sys.answers = c.answers;
        // One ScriptedChecks serves as both the system and the person. With an empty command,
        // message 8 is shown as a warning with only its first two parts, keeping the trailing line
        // break.
        EXPECT_EQ(checks::OfferAndRun({s, sys, sys}, "Tool", c.command, 8), c.result) << c.command;
        EXPECT_EQ(sys.opened, c.opened) << c.command;
        EXPECT_EQ(sys.shown, c.shown) << c.command;
        // None of the message forms ever starts a program.
        EXPECT_TRUE(sys.started.empty()) << c.command;
    }
}

// Without a message form, the person is first asked the yes/no question built from all three parts
// of message 8; AllowInstallIfPrereqFailed=1 leaves out the middle part. A No returns false and
// starts nothing. A quoted program path loses its quotes while the arguments keep theirs.
// X86[...]X64[...] picks the part for the system, and -padmin marks the start as administrator.
TEST(OfferAndRun, TheQuestionThenTheRunner) {
    struct Case {
        const char* command;
        bool windows64;
        const char* ini;
        std::deque<bool> answers;
        bool result;
        std::vector<std::string> started;
        std::vector<std::string> opened;
        std::vector<std::string> shown;
    } cases[] = {
        {"\"C:\\My Setup\\rt.exe\" /q /norestart",
         true,
         "",
         {true},
         true,
         {"C:\\My Setup\\rt.exe /q /norestart"},
         {},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?"}},
        {"C:\\rt.exe \"C:\\a b\\log.txt\"",
         true,
         "AllowInstallIfPrereqFailed=1\r\n",
         {true},
         true,
         {"C:\\rt.exe \"C:\\a b\\log.txt\""},
         {},
         {"yesno:Needs Tool.\r\nInstall?"}},
        {"X86[C:\\rt86.exe /q]X64[C:\\rt64.exe /q]",
         true,
         "",
         {true},
         true,
         {"C:\\rt64.exe /q"},
         {},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?"}},
        {"X86[C:\\rt86.exe /q]X64[C:\\rt64.exe /q]",
         false,
         "SetupParameters=-padmin\r\n",
         {true},
         true,
         {"C:\\rt86.exe /q [admin]"},
         {},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?"}},
        {"C:\\rt.exe",
         true,
         "",
         {false},
         false,
         {},
         {},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?"}},
        {"https://example.com/rt",
         true,
         "",
         {true, true},
         true,
         {},
         {"https://example.com/rt"},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?", "retry:M37:"}},
        {"https://example.com/rt",
         true,
         "",
         {true, false},
         false,
         {},
         {"https://example.com/rt"},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?", "retry:M37:"}},
        {"file://C:/rt.exe",
         true,
         "",
         {true, true},
         true,
         {},
         {},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?", "retry:M37:"}},
        {"C:\\missing.exe /q",
         true,
         "",
         {true, false},
         false,
         {},
         {"C:\\missing.exe"},
         {"yesno:Needs Tool.\r\nInstallation cannot continue.\r\nInstall?", "retry:M37:"}},
    };
    for (const Case& c : cases) {
        engine::RunState s = CheckState(std::string("[Setup]\r\n") + c.ini);
        s.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse(
                           "[Messages]\r\n8=Needs %s.<#>Installation cannot continue.<#>Install?\r\n37=M37:\r\n"));
        // windows64 decides which of the X86 and X64 parts is run.
        s.system.windows64 = c.windows64;
        ScriptedChecks sys;
        sys.queries.files = {"C:\\My Setup\\rt.exe", "C:\\rt.exe", "C:\\rt86.exe", "C:\\rt64.exe"};
        sys.answers = c.answers;
        EXPECT_EQ(checks::OfferAndRun({s, sys, sys}, "Tool", c.command, 8), c.result) << c.command;
        EXPECT_EQ(sys.started, c.started) << c.command;
        EXPECT_EQ(sys.opened, c.opened) << c.command;
        EXPECT_EQ(sys.shown, c.shown) << c.command;
    }
}

// With the second CheckState argument set, no question or message is shown. An existing program is
// started hidden, and its exit code is kept as text in lastExitCode, for example 3010 → "3010" and
// true. No exit code, a web address, an MSGC command or an empty command leave "-1" and return
// false.
TEST(OfferAndRun, SilentRunsStartOnlyExistingProgramsAndKeepTheExitCode) {
    struct Case {
        const char* command;
        std::optional<uint32_t> exitCode;
        bool result;
        std::vector<std::string> started;
        const char* lastExitCode;
    } cases[] = {
        {"C:\\rt.exe /quiet", 3010, true, {"C:\\rt.exe /quiet [hidden]"}, "3010"},
        {"C:\\rt.exe /quiet", std::nullopt, false, {"C:\\rt.exe /quiet [hidden]"}, "-1"},
        {"https://example.com/rt", 0, false, {}, "-1"},
        {"MSGC(https://example.com/rt)", 0, false, {}, "-1"},
        {"", 0, false, {}, "-1"},
    };
    for (const Case& c : cases) {
        engine::RunState s = CheckState("[Setup]\r\n", true);
        ScriptedChecks sys;
        sys.queries.files = {"C:\\rt.exe"};
        // nullopt makes the scripted start report no exit code, which the second case expects to
        // end as false with "-1".
        sys.exitCode = c.exitCode;
        EXPECT_EQ(checks::OfferAndRun({s, sys, sys}, "Tool", c.command, 7), c.result) << c.command;
        EXPECT_EQ(sys.started, c.started) << c.command;
        EXPECT_TRUE(sys.opened.empty() && sys.shown.empty()) << c.command;
        EXPECT_EQ(s.lastExitCode, c.lastExitCode) << c.command;
    }
}
