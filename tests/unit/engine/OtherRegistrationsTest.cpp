// Other registrations over a configuration: which tool runs on which file with which arguments,
// what is recorded for the uninstaller, and how missing files and failures are reported.
#include "engine/actions/OtherRegistrations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"
#include "tests/unit/engine/RecordingInstallSystem.h"
#include "tests/unit/engine/ScriptedInstallUi.h"

namespace actions {
namespace {

const std::string kRegsvr = "C:\\Windows\\System32\\regsvr32.exe";
const std::string kRegAsm = "C:\\Windows\\Microsoft.NET\\Framework\\v4.0.30319\\RegAsm.exe";

// "<SYSTEMDIR>", "<REGASMEXE>" and "<App>" as the variables part would give them.
class FixedVariables : public engine::RunPartsNotBuilt {
public:
    std::string regAsm = kRegAsm;
    std::string ExpandText(engine::RunState&, std::string_view text) override {
        std::string out = text::ReplaceAll(text, "<SYSTEMDIR>", "C:\\Windows\\System32");
        out = text::ReplaceAll(out, "<REGASMEXE>", regAsm);
        return text::ReplaceAll(out, "<App>", "C:\\App");
    }
};

class Registrations : public RegistrationSystem {
public:
    std::vector<std::string> calls;
    TypeLibraryResult typeLibraryResult = TypeLibraryResult::Registered;
    bool fontAdded = true;
    std::optional<std::string> previousWallpaper = std::string("C:\\old.bmp");

    TypeLibraryResult RegisterTypeLibrary(const std::string& file) override {
        calls.push_back("typelib " + file);
        return typeLibraryResult;
    }
    bool AddFont(const std::string& file) override {
        calls.push_back("font " + file);
        return fontAdded;
    }
    std::optional<std::string> ReplaceWallpaper(const std::string& file) override {
        calls.push_back("wallpaper " + file);
        return previousWallpaper;
    }
};

struct RegistrationRun {
    explicit RegistrationRun(const std::string& records) {
        state.parts = &parts;
        state.createUninstaller = true;
        state.log.Enable();
        state.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse("[Messages]\r\n21=No font %s\r\n22=No COM %s\r\n23=No typelib %s\r\n"));
        state.config = engine::SetupConfig(ini::IniDocument::Parse("[Others]\r\n" + records));
        for (const char* f : {"C:\\App\\a.dll", "C:\\App\\b.dll", "C:\\App\\n.dll", "C:\\App\\t.tlb", "C:\\App\\f.ttf",
                              "C:\\App\\s.scr", kRegsvr.c_str(), kRegAsm.c_str()})
            system.PutFile(f, "x");
    }
    void Run() {
        InstallContext context{state, log, ui, system};
        EXPECT_EQ(ApplyRegistrationRecords(context, registrations), ActionResult::Continue);
    }
    std::vector<std::string> Section(const char* name) const {
        std::vector<std::string> out;
        if (const ini::Section* s = log.Document().FindSection(name))
            for (const ini::Entry& e : s->entries) out.push_back(e.value);
        return out;
    }
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const ProgramStart& s : system.started)
            out.push_back(s.file + " " + s.parameters + (s.wait ? " (waited)" : ""));
        return out;
    }
    bool Logged(const std::string& line) const {
        const std::vector<std::string>& lines = state.log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FixedVariables parts;
    engine::RunState state;
    UninstallLog log;
    ScriptedUi ui;
    RecordingInstallSystem system;
    Registrations registrations;
};

// Each kind in order: libraries and assemblies through their tools, waited for, with the file
// quoted as one argument; records only when unregistering is asked for ("YES", any case), except
// the screen saver and the wallpaper, which are always recorded; duplicates are recorded once;
// unknown kinds and emptied records (files that were not installed) are passed over.
TEST(OtherRegistrations, EachKindRunsItsToolAndRecords) {
    RegistrationRun run(
        "0=DLL/ActiveX*?<App>\\a.dll*?Yes\r\n"
        "1=dll/activex*?<App>\\b.dll*?No\r\n"
        "2=DLL/ACTIVEX*?<App>\\a.dll*?YES\r\n"
        "3=.NET Assembly*?<App>\\n.dll*?YES\r\n"
        "4=Type Library*?<App>\\t.tlb*?YES\r\n"
        "5=Font*?<App>\\f.ttf*?yes\r\n"
        "6=ScreenSaver*?<App>\\s.scr*?No\r\n"
        "7=Wallpaper*?<App>\\missing.bmp*?No\r\n"
        "8=\r\n"
        "9=Driver*?<App>\\a.dll*?YES\r\n");
    run.Run();
    EXPECT_EQ(run.Started(), (std::vector<std::string>{
                                 kRegsvr + " \"C:\\App\\a.dll\" /s (waited)",
                                 kRegsvr + " \"C:\\App\\b.dll\" /s (waited)",
                                 kRegsvr + " \"C:\\App\\a.dll\" /s (waited)",
                                 kRegAsm + " \"C:\\App\\n.dll\" /codebase /s (waited)",
                                 "rundll32.exe desk.cpl,InstallScreenSaver C:\\App\\s.scr",
                             }));
    EXPECT_EQ(run.registrations.calls, (std::vector<std::string>{"typelib C:\\App\\t.tlb", "font C:\\App\\f.ttf",
                                                                 "wallpaper C:\\App\\missing.bmp"}));
    EXPECT_EQ(run.Section("ActiveX"), std::vector<std::string>{"C:\\App\\a.dll"});
    EXPECT_EQ(run.Section(".NET-Assembly"), std::vector<std::string>{"C:\\App\\n.dll"});
    EXPECT_EQ(run.Section("TypeLibrary"), std::vector<std::string>{"C:\\App\\t.tlb"});
    EXPECT_EQ(run.Section("Fonts"), std::vector<std::string>{"C:\\App\\f.ttf"});
    EXPECT_EQ(run.Section("ScreenSaver"), std::vector<std::string>{"C:\\App\\s.scr"});
    EXPECT_EQ(run.Section("Wallpaper"), std::vector<std::string>{"C:\\old.bmp"});
    EXPECT_EQ(run.log.Document().ReadString("General", "RegAsmExe"), kRegAsm);
    EXPECT_FALSE(run.state.installedWithError);
    EXPECT_TRUE(run.ui.errors.empty());
}

// Under the registration trace ("/T") the tools keep their own messages: no silent switch.
TEST(OtherRegistrations, TraceLeavesToolsTheirMessages) {
    RegistrationRun run("0=DLL/ACTIVEX*?<App>\\a.dll*?YES\r\n1=.NET ASSEMBLY*?<App>\\n.dll*?YES\r\n");
    run.state.registrationTrace = true;
    run.Run();
    EXPECT_EQ(run.Started(), (std::vector<std::string>{kRegsvr + " \"C:\\App\\a.dll\" (waited)",
                                                       kRegAsm + " \"C:\\App\\n.dll\" /codebase (waited)"}));
}

// Without the uninstaller nothing is recorded but "RegAsmExe", which the update checker's copy of the
// log still carries; the previous wallpaper is not recorded either.
TEST(OtherRegistrations, NoRecordsWithoutUninstaller) {
    RegistrationRun run(
        "0=DLL/ACTIVEX*?<App>\\a.dll*?YES\r\n1=.NET ASSEMBLY*?<App>\\n.dll*?YES\r\n"
        "2=FONT*?<App>\\f.ttf*?YES\r\n3=WALLPAPER*?<App>\\w.bmp*?YES\r\n4=SCREENSAVER*?<App>\\s.scr*?YES\r\n");
    run.state.createUninstaller = false;
    run.Run();
    EXPECT_EQ(run.system.started.size(), 3u);
    for (const char* section : {"ActiveX", ".NET-Assembly", "Fonts", "Wallpaper", "ScreenSaver"})
        EXPECT_TRUE(run.Section(section).empty()) << section;
    EXPECT_EQ(run.log.Document().ReadString("General", "RegAsmExe"), kRegAsm);
}

// A missing file, a missing RegAsm, a tool that cannot start, a type library or font that fails:
// each is logged, marks the run, is reported unless silent, records nothing, and the next record
// still runs. A file that is not a type library is passed over without a word.
TEST(OtherRegistrations, FailuresAreReportedAndTheRunGoesOn) {
    struct Case {
        const char* record;
        std::function<void(RegistrationRun&)> arrange;
        const char* logLine;  // empty: nothing logged, run not marked
        const char* message;  // the box outside a silent run
        const char* section;  // stays empty
    } cases[] = {
        {"DLL/ACTIVEX*?<App>\\gone.dll*?YES", nullptr, "ActiveX file not found: C:\\App\\gone.dll",
         "File not found:\r\nC:\\App\\gone.dll", "ActiveX"},
        {"DLL/ACTIVEX*?<App>\\a.dll*?YES", [](RegistrationRun& r) { r.system.unstartable.insert(kRegsvr); },
         "Error ActiveX: C:\\App\\a.dll", "No COM C:\\App\\a.dll", "ActiveX"},
        {".NET ASSEMBLY*?<App>\\gone.dll*?YES", nullptr, ".NET Assembly file not found: C:\\App\\gone.dll",
         "File not found:\r\nC:\\App\\gone.dll", ".NET-Assembly"},
        {".NET ASSEMBLY*?<App>\\n.dll*?YES", [](RegistrationRun& r) { r.parts.regAsm = ""; },
         "RegAsm.exe file not found: C:\\App\\n.dll", "File RegAsm.exe not found.", ".NET-Assembly"},
        {".NET ASSEMBLY*?<App>\\n.dll*?YES", [](RegistrationRun& r) { r.system.unstartable.insert(kRegAsm); },
         "Error .NET Assembly: C:\\App\\n.dll", "No COM C:\\App\\n.dll", ".NET-Assembly"},
        {"TYPE LIBRARY*?<App>\\t.tlb*?YES",
         [](RegistrationRun& r) { r.registrations.typeLibraryResult = RegistrationSystem::TypeLibraryResult::Failed; },
         "Error registering Type Library: C:\\App\\t.tlb", "No typelib C:\\App\\t.tlb", "TypeLibrary"},
        {"TYPE LIBRARY*?<App>\\t.tlb*?YES",
         [](RegistrationRun& r) {
             r.registrations.typeLibraryResult = RegistrationSystem::TypeLibraryResult::NotLoaded;
         },
         "", "", "TypeLibrary"},
        {"FONT*?<App>\\f.ttf*?YES", [](RegistrationRun& r) { r.registrations.fontAdded = false; },
         "Error registering font: C:\\App\\f.ttf", "No font C:\\App\\f.ttf", "Fonts"},
        {"SCREENSAVER*?<App>\\gone.scr*?YES", nullptr, "ScreenSaver file not found: C:\\App\\gone.scr",
         "File not found:\r\nC:\\App\\gone.scr", "ScreenSaver"},
        {"FONT*?<App>\\f\".ttf*?YES", nullptr, "Font file not found: C:\\App\\f\".ttf",
         "File not found:\r\nC:\\App\\f\".ttf", "Fonts"},
    };
    for (const Case& c : cases) {
        for (bool silent : {false, true}) {
            RegistrationRun run(std::string("0=") + c.record + "\r\n1=WALLPAPER*?<App>\\w.bmp*?NO\r\n");
            run.state.silent = silent;
            if (c.arrange) c.arrange(run);
            run.Run();
            const bool fails = *c.logLine != '\0';
            EXPECT_EQ(run.state.installedWithError, fails) << c.record;
            EXPECT_EQ(run.Logged(c.logLine), fails) << c.record;
            EXPECT_TRUE(run.Section(c.section).empty()) << c.record;
            EXPECT_EQ(run.registrations.calls.back(), "wallpaper C:\\App\\w.bmp") << c.record;
            const std::vector<std::string> shown = silent || !fails
                                                       ? std::vector<std::string>{}
                                                       : std::vector<std::string>{std::string("action ") + c.message};
            EXPECT_EQ(run.ui.errors, shown) << c.record;
        }
    }
}

}  // namespace
}  // namespace actions
