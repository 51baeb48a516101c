// Start-up decisions that do not need Windows: silent refusals, values from the configuration and
// the command line, page switches, the temporary folder name, the setup log and the clean-up lines.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Cleanup.h"
#include "engine/core/Exit.h"
#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/core/Startup.h"

using namespace engine;

namespace {
// Builds a run state from the configuration, the options taken from its SetupParameters, and the
// given arguments; every other field keeps its default. The configuration must be set first
// because the options are read from it.
RunState State(const std::string& ini, std::vector<std::string> args = {}) {
    RunState s;
    s.config = SetupConfig(ini::IniDocument::Parse(ini));
    s.options = SetupOptions(s.config.Text(setupkeys::kSetupParameters));
    s.commandLine = CommandLine(std::move(args));
    return s;
}
}  // namespace

// A silent run is refused at start only when "-nosilent" is present. It is refused at the
// user-info page only when DialogUserInfo=1 and the option "-SilentInstallUserInfo" is absent,
// whatever its case. Without silence, nothing is refused.
TEST(StartupRules, SilentRefusals) {
    struct Case {
        const char* ini;
        bool silent;
        bool refusedAtStart;
        bool refusedForUserInfo;
    } cases[] = {
        {"[Setup]\r\nSetupParameters=-nosilent\r\n", true, true, false},
        {"[Setup]\r\nSetupParameters=-nosilent\r\n", false, false, false},
        {"[Setup]\r\nDialogUserInfo=1\r\n", true, false, true},
        {"[Setup]\r\nDialogUserInfo=1\r\n", false, false, false},
        {"[Setup]\r\nDialogUserInfo=1\r\nSetupParameters=-SilentInstallUserInfo\r\n", true, false, false},
        {"[Setup]\r\nDialogUserInfo=0\r\n", true, false, false},
    };
    for (const Case& c : cases) {
        RunState s = State(c.ini);
        s.silent = c.silent;
        EXPECT_EQ(RefusesSilentRun(s), c.refusedAtStart) << c.ini;
        EXPECT_EQ(RefusesSilentUserInfo(s), c.refusedForUserInfo) << c.ini;
    }
}

// InstallLevel 0 and 3 give current-user scope. Levels 1 and 2, a missing key and "zz" give all
// users. The other values are read every time, and TotalSize above 32 bits is kept whole.
TEST(StartupRules, ConfiguredValuesAndScope) {
    struct Case {
        const char* level;
        bool currentUser;
    } cases[] = {{"", false},
                 {"InstallLevel=0\r\n", true},
                 {"InstallLevel=1\r\n", false},
                 {"InstallLevel=2\r\n", false},
                 {"InstallLevel=3\r\n", true},
                 {"InstallLevel=zz\r\n", false}};
    for (const Case& c : cases) {
        RunState s = State(std::string("[Setup]\r\nUninstall=1\r\nEngineSize=512000\r\nVIDataFileSize=77\r\n"
                                       "TotalSize=5000000000\r\n") +
                           c.level);
        ReadConfiguredValues(s);
        EXPECT_EQ(s.currentUserScope, c.currentUser) << c.level;
        EXPECT_TRUE(s.createUninstaller);
        EXPECT_EQ(s.engineSize, 512000u);
        EXPECT_EQ(s.dataArchiveSize, 77u);
        EXPECT_EQ(s.totalSize, 5000000000u);
    }
}

TEST(StartupRules, ExtraValueAndStartingUser) {
    struct Case {
        std::vector<std::string> args;
        const char* fileName;
        const char* parameters;
        const char* extra;
        const char* user;
    } cases[] = {
        {{}, "setup_KEY1 (3).exe", "", "KEY1", ""},
        {{"/X", " given "}, "setup_KEY1.exe", "", "given", ""},
        {{"/x"}, "setup_KEY1.exe", "", "KEY1", ""},  // "/X" last: the file name applies
        {{}, "setup_KEY1.exe", "-extravardef", "", ""},
        {{}, "setup.exe", "", "", ""},
        {{"/U", " Other User "}, "setup.exe", "", "", "Other User"},
        {{"/U", "me"}, "setup.exe", "", "", ""},  // own user-folder name: dropped
        {{"/S", "/U"}, "setup.exe", "", "", ""},
    };
    for (const Case& c : cases) {
        RunState s = State(std::string("[Setup]\r\nSetupParameters=") + c.parameters + "\r\n", c.args);
        // This is set before ApplyCommandLine because "/U" is compared with it without regard to
        // case, so "me" is dropped.
        s.userFolderName = "Me";
        ApplyCommandLine(s, c.fileName);
        EXPECT_EQ(s.extraValue, c.extra) << c.fileName;
        EXPECT_EQ(s.startingUser, c.user) << c.fileName;
    }
    // Lower-case "/t" also switches on the registration trace.
    RunState traced = State("", {"/t"});
    ApplyCommandLine(traced, "setup.exe");
    EXPECT_TRUE(traced.registrationTrace);
}

TEST(StartupRules, PageSwitches) {
    // With two languages the language page is on. Welcome, Ready and Finish follow their Dialog
    // keys, while License and Destination stay off without keys. With "-hidelng" only the selected
    // language remains, the index becomes 0 and the language page is off.
    RunState s = State("[Setup]\r\nDialogWelcome=1\r\nDialogReady=1\r\nDialogFinish=1\r\n");
    s.languages = {"English", "Deutsch"};
    s.selectedLanguage = 1;
    SetPageSwitches(s);
    EXPECT_TRUE(s.pageEnabled[kPageLanguage]);
    EXPECT_TRUE(s.pageEnabled[kPageWelcome]);
    EXPECT_FALSE(s.pageEnabled[kPageLicense]);
    EXPECT_FALSE(s.pageEnabled[kPageDestination]);
    EXPECT_TRUE(s.pageEnabled[kPageReady]);
    EXPECT_TRUE(s.pageEnabled[kPageInstalling]);  // always
    EXPECT_TRUE(s.pageEnabled[kPageFinish]);

    RunState hidden = State("[Setup]\r\nSetupParameters=-hidelng\r\n");
    hidden.languages = {"English", "Deutsch"};
    hidden.selectedLanguage = 1;
    SetPageSwitches(hidden);
    EXPECT_EQ(hidden.languages, std::vector<std::string>{"Deutsch"});
    EXPECT_EQ(hidden.selectedLanguage, 0);
    EXPECT_FALSE(hidden.pageEnabled[kPageLanguage]);
    EXPECT_FALSE(hidden.pageEnabled[kPageFinish]);
}

TEST(StartupRules, FatalErrorTexts) {
    EXPECT_EQ(FatalErrorText(1),
              "The setup file is corrupted.\r\n\r\nError code: 1\r\n\r\nPlease obtain a new copy of the file.");
    EXPECT_EQ(FatalErrorText(2), "Unable to load bitmap files. Invalid format.");
    EXPECT_EQ(FatalErrorText(4), "Language file is not found.");
    EXPECT_EQ(FatalErrorText(6), "Unable to extract files. Please try again.");
    EXPECT_EQ(FatalErrorText(100), "Access denied. Please try again.");
    // The temporary-folder error reuses the corrupted-file text with its code, but without the
    // advice line that code 1 gets.
    EXPECT_EQ(FatalErrorText(exitcode::kTempFolder), "The setup file is corrupted.\r\n\r\nError code: 3");
}

TEST(StartupRules, SetupLogLinesAndClosing) {
    SetupLog off;
    off.Add("X", "1");
    // A log collects nothing until Enable is called.
    EXPECT_TRUE(off.Lines().empty());  // nothing is collected without "/L"

    SetupLog log;
    log.Enable();
    WriteLogHeader(log, {"12.12.2026 23:59:01", "\"C:\\s.exe\" /L", "C:\\T\\VITMP5", "App 1.0",
                         "Windows 10 (10.0.19045) - 64-bit", false});
    log.Add("Error", "two\r\nlines");
    // The header fields appear in order, and false gives "UAC=non-admin". With a failed path and
    // the flag true, a DeleteFail line, the RunOnce note and "InstalledWithError=-1" follow. With
    // no paths and false, only "InstalledWithError=0" is written.
    AddClosingLogLines(log, {"C:\\T\\VITMP5\\locked.dll"}, true);
    std::vector<std::string> expected{"[Setup]",
                                      "Date=12.12.2026 23:59:01",
                                      "File=\"C:\\s.exe\" /L",
                                      "SetupTempDir=C:\\T\\VITMP5",
                                      "Product=App 1.0",
                                      "Windows=Windows 10 (10.0.19045) - 64-bit",
                                      "UAC=non-admin",
                                      "Error=two\r\nlines",
                                      "DeleteFail=C:\\T\\VITMP5\\locked.dll",
                                      "Info=Command to delete SetupTempDir added to Registry section HKCU-RunOnce",
                                      "InstalledWithError=-1"};
    EXPECT_EQ(log.Lines(), expected);
    // Serialize ends every line with CRLF and writes a CRLF inside a value as "<#>". The last 23
    // bytes are exactly the closing line with its CRLF.
    std::string bytes = log.Serialize();
    EXPECT_EQ(bytes.substr(0, 9), "[Setup]\r\n");
    EXPECT_NE(bytes.find("Error=two<#>lines\r\n"), std::string::npos);  // one entry stays one line
    EXPECT_EQ(bytes.substr(bytes.size() - 23), "InstalledWithError=-1\r\n");

    SetupLog clean;
    clean.Enable();
    AddClosingLogLines(clean, {}, false);
    EXPECT_EQ(clean.Lines(), std::vector<std::string>{"InstalledWithError=0"});
    // The RunOnce command removes the folder quietly with every subfolder, the path quoted for
    // spaces.
    EXPECT_EQ(RunOnceRemoveCommand("C:\\T\\VITMP5"), "CMD.EXE /C RMDIR /S /Q \"C:\\T\\VITMP5\"");
    EXPECT_TRUE(IsSetupTempDir("C:\\T\\VITMP5"));
    EXPECT_FALSE(IsSetupTempDir("C:\\Windows"));
}
