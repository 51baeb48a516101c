// The uninstall log from one end to the other: written by the engine's writer, saved, loaded the
// way the uninstaller loads it and turned into its removal plan. Every record kind must come back
// as the step that undoes it, in the right view and order.
#include <gtest/gtest.h>

#include "engine/actions/UninstallLog.h"
#include "shared/package/UninstallLogFormat.h"
#include "tests/support/TempDir.h"
#include "uninstaller/Messages.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/UninstallLog.h"

namespace {

using actions::UninstallLog;
using logformat::EnvironmentChange;
using logformat::EnvironmentLevel;
using logformat::LogSection;
using logformat::RegistryView;
using reg::Root;
using uninstall::Action;
using uninstall::Step;

// Each Action maps to the short tag that starts a described step. Any value outside the switch
// gives "?" so a comparison still fails visibly.
const char* ActionName(Action action) {
    switch (action) {
        case Action::RunCommand: return "run";
        case Action::CloseProgram: return "close";
        case Action::UnregisterActiveX: return "activex";
        case Action::UnregisterAssembly: return "assembly";
        case Action::UnregisterTypeLibrary: return "typelib";
        case Action::RemoveFont: return "font";
        case Action::RemoveScreenSaver: return "screensaver";
        case Action::RestoreWallpaper: return "wallpaper";
        case Action::RestoreEnvironment: return "environment";
        case Action::RemoveIniValue: return "ini";
        case Action::DeleteRegistryValue: return "value";
        case Action::DeleteRegistryKey: return "key";
        case Action::RemoveFile: return "file";
        case Action::RemoveEmptyFolder: return "folder";
        case Action::RemoveFolderTree: return "tree";
    }
    return "?";
}

// One line per step: what it does and on what, with the view spelled out for registry steps.
std::string Describe(const Step& s) {
    std::string line = ActionName(s.action);
    if (s.action == Action::DeleteRegistryKey || s.action == Action::DeleteRegistryValue) {
        // The array is indexed by the enum's integer value. It relies on Default, Bits32 and
        // Bits64 being 0, 1 and 2, which is what turns Bits64 into "64".
        const char* views[] = {"default", "32", "64"};
        line += std::string(" ") + views[static_cast<int>(s.registry.view)] + " " +
                std::string(reg::LongRootName(s.registry.root)) + "\\" + s.registry.keyPath;
        if (s.action == Action::DeleteRegistryValue) line += " [" + s.registry.valueName + "]";
        // A key removed only when it has no contents is marked, as for Software\Acme in the
        // expected plan.
        if (s.onlyWhenEmpty) line += " (if empty)";
    } else if (s.action == Action::RestoreEnvironment) {
        // Both arrays are indexed by enum value in the same way: Restore, Unlist, Delete, and
        // Default, User, System.
        const char* changes[] = {"restore", "unlist", "delete"};
        const char* levels[] = {"default", "user", "system"};
        line += std::string(" ") + changes[static_cast<int>(s.environment.change)] + " " +
                levels[static_cast<int>(s.environment.level)] + " " + s.environment.name + " = " + s.environment.text;
    } else {
        // Other steps print their path and then each field prefixed by " |". A command with an
        // empty path therefore reads "run |stop.exe |...", and an empty field leaves a bare "|".
        if (!s.path.empty()) line += " " + s.path;
        for (const std::string& f : s.fields) line += " |" + f;
    }
    return line;
}

// The log is saved, reloaded as an INI document the way the uninstaller reads it, turned into a
// removal plan with the given options, and described one line per step.
std::vector<std::string> PlanOf(const UninstallLog& written, const uninstall::PlanOptions& options = {}) {
    testing_support::TempDir dir;
    const std::string path = dir / std::string(logformat::kLogName);
    // EXPECT is used instead of ASSERT because the function returns a value. If loading fails, the
    // empty list returned makes the caller's comparison fail instead.
    EXPECT_TRUE(written.Save(path));
    std::optional<ini::IniDocument> loaded = ini::IniDocument::Load(path);
    EXPECT_TRUE(loaded.has_value());
    std::vector<std::string> lines;
    if (!loaded) return lines;
    for (const Step& s : uninstall::BuildRemovalPlan(uninstall::ReadLog(*loaded), options))
        lines.push_back(Describe(s));
    return lines;
}

// An installation that touched everything a log can record, in the order an install run works.
UninstallLog EveryRecordKind() {
    UninstallLog log;
    log.SetGeneral(logformat::general::kAppName, "Demo");
    log.SetGeneral(logformat::general::kGuid, "{G}");
    log.SetGeneral(logformat::general::kInstallDir, "C:\\Demo");
    log.SetGeneral(logformat::general::kMainExecutable, "C:\\Demo\\demo.exe");
    // CloseMainExe makes the plan close the main executable, described with the application name:
    // "close C:\Demo\demo.exe |Demo".
    log.SetGeneralFlag(logformat::general::kCloseMainExe, true);
    log.SetGeneralFlag(logformat::general::kCurrentUser, true);

    log.Append(LogSection::Folders, "C:\\Demo");
    log.Append(LogSection::Folders, "C:\\Demo\\bin");
    log.Append(LogSection::Files, "C:\\Demo\\bin\\demo.dll");
    log.Append(LogSection::Files, "C:\\Demo\\demo.exe");
    log.Append(LogSection::Files, "C:\\Demo\\Uninstall.exe");
    // LogNameFor places the log beside the uninstaller. Going by the expected plan, it becomes
    // C:\Demo\Uninstall.ini and, as the newest file, is removed first.
    log.Append(LogSection::Files, logformat::LogNameFor("C:\\Demo\\Uninstall.exe"));

    // The parent key is recorded before its subkey. The plan deletes Software\Acme\Demo first and
    // Software\Acme only if it is empty.
    log.AppendRegistryKey({RegistryView::Default, Root::CurrentUser, "Software\\Acme"});
    log.AppendRegistryKey({RegistryView::Default, Root::CurrentUser, "Software\\Acme\\Demo"});
    log.AppendRegistryValue({RegistryView::Default, Root::CurrentUser, "Software\\Acme\\Demo", "Path"});
    log.AppendRegistryKey({RegistryView::Bits64, Root::LocalMachine, "SOFTWARE\\Demo64"});
    // An empty value name is the key's default value, described as "[]".
    log.AppendRegistryValue({RegistryView::Bits64, Root::LocalMachine, "SOFTWARE\\Demo64", ""});
    // A root's first level is a key no installation may delete: the uninstaller refuses it.
    log.AppendRegistryKey({RegistryView::Bits32, Root::ClassesRoot, "Demo.Doc"});
    // Only the subkey Demo.Doc\shell reaches the plan; the first-level key Demo.Doc yields no
    // step.
    log.AppendRegistryKey({RegistryView::Bits32, Root::ClassesRoot, "Demo.Doc\\shell"});
    // A later value without removal keeps its key: the key's record is withdrawn.
    log.AppendRegistryKey({RegistryView::Bits32, Root::LocalMachine, "SOFTWARE\\Shared"});
    // After the withdrawal no step mentions SOFTWARE\Shared.
    log.WithdrawContainedKeys({RegistryView::Bits32, Root::LocalMachine, "SOFTWARE\\Shared"});

    log.AppendIniValue({"C:\\Windows\\win.ini", "Demo", "Installed"});
    log.AppendEnvironment({EnvironmentChange::Unlist, EnvironmentLevel::System, "PATH", "C:\\Demo\\bin"});
    log.AppendEnvironment({EnvironmentChange::Restore, EnvironmentLevel::User, "DEMO_HOME", "C:\\Old"});
    log.AppendEnvironment({EnvironmentChange::Delete, EnvironmentLevel::Default, "DEMO_TMP", ""});
    log.Append(LogSection::ActiveX, "C:\\Demo\\bin\\grid.ocx");
    // The two records differ only in letter case and produce a single activex step.
    log.Append(LogSection::ActiveX, "c:\\demo\\bin\\GRID.OCX");  // the same registration, written once
    log.Append(LogSection::NetAssembly, "C:\\Demo\\bin\\net.dll");
    log.Append(LogSection::TypeLibrary, "C:\\Demo\\bin\\demo.tlb");
    log.Append(LogSection::Fonts, "C:\\Windows\\Fonts\\demo.ttf");
    log.Append(LogSection::ScreenSaver, "C:\\Windows\\demo.scr");
    log.Append(LogSection::Wallpaper, "C:\\Windows\\old.bmp");
    // This uninstall-registration key is removed after all files and folders, just before the
    // after-uninstall command.
    log.AppendRegistryKey(
        {RegistryView::Default, Root::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{G}_vi1"});
    // The three command sections land at different places in the plan: start commands first,
    // before-uninstall commands after the close step, after-uninstall commands last.
    log.AppendCommand(LogSection::ExecAtUninstallStart, {"stop.exe", "/all", "SW_HIDE", "Yes", "No"});
    log.AppendCommand(LogSection::ExecBeforeUninstall, {"<InstallDir>\\bye.exe", "", "", "", ""});
    log.AppendCommand(LogSection::ExecAfterUninstall, {"report.exe", "<ExitCode>", "SW_SHOW", "No", "Yes"});
    return log;
}

// Records undone in reverse of writing come out newest first: environment changes, registry
// values, files and folders. Keys are ordered deepest first, then newest first among equal depths,
// which puts Acme\Demo before Demo.Doc\shell, then Demo64, then Acme.
TEST(UninstallLogRoundTrip, EveryRecordKindBecomesItsStepInOrder) {
    const std::vector<std::string> expected = {
        "run |stop.exe |/all |SW_HIDE |Yes |No",
        "close C:\\Demo\\demo.exe |Demo",
        "run |<InstallDir>\\bye.exe | | | |",
        "font C:\\Windows\\Fonts\\demo.ttf",
        "typelib C:\\Demo\\bin\\demo.tlb",
        "assembly C:\\Demo\\bin\\net.dll",
        "activex C:\\Demo\\bin\\grid.ocx",
        "screensaver C:\\Windows\\demo.scr",
        "wallpaper C:\\Windows\\old.bmp",
        "environment delete default DEMO_TMP = ",
        "environment restore user DEMO_HOME = C:\\Old",
        "environment unlist system PATH = C:\\Demo\\bin",
        "ini C:\\Windows\\win.ini |Demo |Installed",
        "value 64 HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo64 []",
        "value default HKEY_CURRENT_USER\\Software\\Acme\\Demo [Path]",
        "key default HKEY_CURRENT_USER\\Software\\Acme\\Demo",  // deepest first
        "key 32 HKEY_CLASSES_ROOT\\Demo.Doc\\shell",
        "key 64 HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo64",
        "key default HKEY_CURRENT_USER\\Software\\Acme (if empty)",
        "file C:\\Demo\\Uninstall.ini",
        "file C:\\Demo\\Uninstall.exe",
        "file C:\\Demo\\demo.exe",
        "file C:\\Demo\\bin\\demo.dll",
        "folder C:\\Demo\\bin",
        "folder C:\\Demo",
        "key default HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{G}_vi1",
        "run |report.exe |<ExitCode> |SW_SHOW |No |Yes",
    };
    EXPECT_EQ(PlanOf(EveryRecordKind()), expected);
}

// A continued log keeps numbering past "9": the uninstaller must still undo the newest record first.
TEST(UninstallLogRoundTrip, ContinuedLogIsUndoneNewestFirst) {
    testing_support::TempDir dir;
    UninstallLog first;
    // Ten records take the numbers 0 to 9. The next record appended is therefore number 10, which
    // sorts before "2" if compared as text.
    for (int i = 0; i < 10; ++i) first.Append(LogSection::Files, "C:\\Demo\\old" + std::to_string(i));
    ASSERT_TRUE(first.Save(dir / "Previous.ini"));
    // The second log starts from the saved first one, so its new record is numbered after the old
    // ones.
    UninstallLog next(*ini::IniDocument::Load(dir / "Previous.ini"), false);
    next.Append(LogSection::Files, "C:\\Demo\\new");

    std::vector<std::string> plan = PlanOf(next);
    ASSERT_EQ(plan.size(), 11u);
    // The newest record must come first and old0 last, so the plan orders records by their numeric
    // value.
    EXPECT_EQ(plan[0], "file C:\\Demo\\new");
    EXPECT_EQ(plan[1], "file C:\\Demo\\old9");
    EXPECT_EQ(plan[10], "file C:\\Demo\\old0");
}

// Texts with line breaks and non-ASCII letters reach the uninstaller's messages unchanged.
TEST(UninstallLogRoundTrip, MessagesKeepLineBreaksAndLetters) {
    UninstallLog log;
    // The text goes under key "3" of the messages section. MessageText for Message::Done must
    // return it with its CRLF and non-ASCII letter intact after Save and Load.
    log.SetText(logformat::kMessages, "3", "Démo wurde entfernt.\r\nDanke.");
    testing_support::TempDir dir;
    ASSERT_TRUE(log.Save(dir / "Uninstall.ini"));
    std::optional<ini::IniDocument> loaded = ini::IniDocument::Load(dir / "Uninstall.ini");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(uninstall::MessageText(uninstall::ReadLog(*loaded), uninstall::Message::Done),
              "Démo wurde entfernt.\r\nDanke.");
}

}  // namespace
