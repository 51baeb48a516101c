#include "uninstaller/RemovalPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shared/ini/IniDocument.h"
#include "uninstaller/UninstallLog.h"

namespace uninstall {
namespace {

LogContents Log(const std::string& text) { return ReadLog(ini::IniDocument::Parse(text)); }

std::vector<std::string> Paths(const std::vector<Step>& plan, Action action) {
    std::vector<std::string> out;
    for (const Step& s : plan)
        if (s.action == action) out.push_back(s.path);
    return out;
}

size_t FirstIndex(const std::vector<Step>& plan, Action action) {
    for (size_t i = 0; i < plan.size(); ++i)
        if (plan[i].action == action) return i;
    return SIZE_MAX;
}

const char* kFullLog =
    "[General]\r\nAppName=Demo\r\nGUID={G}\r\nInstallDir=C:\\Program Files\\Demo\r\nMainExecutable=C:\\Program "
    "Files\\Demo\\demo.exe\r\nCloseMainExe=1\r\nUninstallForce=1\r\nCurrentUser=0\r\n"
    "[Files]\r\n0=C:\\Program Files\\Demo\\a.txt\r\n1=C:\\Program Files\\Demo\\sub\\b.txt\r\n2=C:\\Program "
    "Files\\Demo\\Uninstall.exe\r\n"
    "[Folders]\r\n0=C:\\Program Files\\Demo\r\n1=C:\\Program Files\\Demo\\sub\r\n2=C:\\Program "
    "Files\\Demo\\sub\\deep\r\n"
    "[RegistryKeys]\r\n0=DHKEY_CURRENT_USER\\Software\\Vendor\r\n1=DHKEY_CURRENT_USER\\Software\\Vendor\\Demo\r\n"
    "2=DHKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{G}_vi2\r\n"
    "[RegistryValues]\r\n0=DHKEY_CURRENT_USER\\Software\\Vendor\\Demo*?Path\r\n"
    "[INIValues]\r\n0=C:\\Windows\\demo.ini*?Sec*?Key\r\n"
    "[Environment]\r\n0=USPATH*?C:\\Program Files\\Demo\r\n"
    "[ActiveX]\r\n0=C:\\Program Files\\Demo\\x.ocx\r\n"
    "[ExecAtUninstallStart]\r\n0=start.exe*?*?HIDE*?YES*?NO\r\n"
    "[ExecBeforeUninstall]\r\n0=before.exe*?-q*?*?*?\r\n"
    "[ExecAfterUninstall]\r\n0=after.exe*?<ExitCode>*?*?YES*?\r\n";

// The plan runs the stages in their order and reverses the records so that nothing is removed
// before what depends on it: registrations before their files, values before their keys, files
// before their folders, the whole folder after the records, the list entry, then the last commands.
TEST(RemovalPlan, StageOrder) {
    auto plan = BuildRemovalPlan(Log(kFullLog), {});
    std::vector<Action> order;
    for (const Step& s : plan)
        if (order.empty() || order.back() != s.action) order.push_back(s.action);
    std::vector<Action> expected{Action::RunCommand,          Action::CloseProgram,       Action::RunCommand,
                                 Action::UnregisterActiveX,   Action::RestoreEnvironment, Action::RemoveIniValue,
                                 Action::DeleteRegistryValue, Action::DeleteRegistryKey,  Action::RemoveFile,
                                 Action::RemoveEmptyFolder,   Action::RemoveFolderTree,   Action::DeleteRegistryKey,
                                 Action::RunCommand};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(plan.front().fields[0], "start.exe");
    EXPECT_EQ(plan.back().fields[0], "after.exe");
    EXPECT_EQ(plan.back().fields[1], "<ExitCode>");  // substituted when it runs
    EXPECT_EQ(plan[1].path, "C:\\Program Files\\Demo\\demo.exe");
}

TEST(RemovalPlan, FilesReversedFoldersDeepestFirst) {
    auto plan = BuildRemovalPlan(Log(kFullLog), {});
    EXPECT_EQ(Paths(plan, Action::RemoveFile),
              (std::vector<std::string>{"C:\\Program Files\\Demo\\Uninstall.exe", "C:\\Program Files\\Demo\\sub\\b.txt",
                                        "C:\\Program Files\\Demo\\a.txt"}));
    EXPECT_EQ(Paths(plan, Action::RemoveEmptyFolder),
              (std::vector<std::string>{"C:\\Program Files\\Demo\\sub\\deep", "C:\\Program Files\\Demo\\sub",
                                        "C:\\Program Files\\Demo"}));
}

// Keys: deepest first; a recorded key that is the parent of another recorded key (a vendor key)
// goes only when empty; the product's list entry, exactly as recorded, comes after the files.
TEST(RemovalPlan, RegistryKeys) {
    auto plan = BuildRemovalPlan(Log(kFullLog), {});
    std::vector<const Step*> keys;
    for (const Step& s : plan)
        if (s.action == Action::DeleteRegistryKey) keys.push_back(&s);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]->registry.keyPath, "Software\\Vendor\\Demo");
    EXPECT_FALSE(keys[0]->onlyWhenEmpty);
    EXPECT_EQ(keys[1]->registry.keyPath, "Software\\Vendor");
    EXPECT_TRUE(keys[1]->onlyWhenEmpty);
    EXPECT_EQ(keys[2]->registry,
              (logformat::RegistryRecord{logformat::RegistryView::Default, reg::Root::LocalMachine,
                                         "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{G}_vi2"}));
    EXPECT_GT(static_cast<size_t>(keys[2] - plan.data()), FirstIndex(plan, Action::RemoveEmptyFolder));
}

// Only the entry the engine recorded is removed: a log without one (an update in place, or a
// package without the entry) removes none, whatever its GUID; and the list of all installed
// programs is never deleted, even when a damaged log names it.
TEST(RemovalPlan, ProgramEntryOnlyAsRecorded) {
    auto keysOf = [](const std::string& records) {
        std::vector<std::string> out;
        for (const Step& s : BuildRemovalPlan(Log("[General]\r\nGUID={G}\r\n[RegistryKeys]\r\n" + records), {}))
            if (s.action == Action::DeleteRegistryKey) out.push_back(s.registry.keyPath);
        return out;
    };
    const std::string list = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    EXPECT_TRUE(keysOf("").empty());
    EXPECT_EQ(keysOf("0=DHKEY_CURRENT_USER\\" + list + "\\{G}\r\n"), std::vector<std::string>{list + "\\{G}"});
    EXPECT_TRUE(keysOf("0=DHKEY_LOCAL_MACHINE\\" + list + "\r\n1=DHKEY_LOCAL_MACHINE\\" + list + "\\\r\n").empty());
}

// Whatever the log says, a root, a root's first level and the containers that stand for a root
// are never deleted; their values may still go.
TEST(RemovalPlan, KeysNoInstallationMayDelete) {
    auto plan = BuildRemovalPlan(Log("[RegistryKeys]\r\n0=DHKEY_LOCAL_MACHINE\\SOFTWARE\r\n"
                                     "1=6HKEY_CURRENT_USER\\Software\\Classes\r\n2=3HKEY_CLASSES_ROOT\\.txt\r\n"
                                     "3=DHKEY_USERS\\S-1-5-21-1\\Software\r\n4=DHKEY_LOCAL_MACHINE\\\r\n"
                                     "5=DHKEY_CURRENT_USER\\Software\\Classes\\.vtx\r\n"
                                     "[RegistryValues]\r\n0=DHKEY_CURRENT_USER\\Environment*?VTX\r\n"),
                                 {});
    std::vector<std::string> keys, values;
    for (const Step& s : plan) {
        bool keyStep = s.action == Action::DeleteRegistryKey || s.action == Action::GiveBackExtension;
        if (keyStep && s.registry.keyPath.find("Uninstall") == std::string::npos) keys.push_back(s.registry.keyPath);
        if (s.action == Action::DeleteRegistryValue) values.push_back(s.registry.keyPath + "|" + s.registry.valueName);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Software\\Classes\\.vtx"}));
    EXPECT_EQ(values, (std::vector<std::string>{"Environment|VTX"}));
}

// An association's extension key is given back together with its file type key (either may have
// been there before the installation); every other key is deleted as a created key.
TEST(RemovalPlan, AssociationExtensionKeysAreGivenBack) {
    std::vector<Step> plan = BuildRemovalPlan(Log("[RegistryKeys]\r\n0=3HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.pdf\r\n"
                                                  "1=3HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\pdffile\r\n"
                                                  "2=DHKEY_CURRENT_USER\\Software\\Vendor\r\n"),
                                              {});
    std::vector<std::string> givenBack, deleted;
    for (const Step& s : plan) {
        if (s.action == Action::GiveBackExtension) givenBack.push_back(logformat::FormatRegistryKey(s.registry));
        if (s.action == Action::DeleteRegistryKey) deleted.push_back(logformat::FormatRegistryKey(s.registry));
    }
    EXPECT_EQ(givenBack, (std::vector<std::string>{"3HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.pdf"}));
    EXPECT_EQ(deleted, (std::vector<std::string>{"DHKEY_CURRENT_USER\\Software\\Vendor"}));
}

// The installation folder goes as a whole only when forced, not before a reinstall, only when this
// installation created it (it is among the recorded folders), and never when it is, or holds, a
// protected folder or the program group, whatever its spelling.
TEST(RemovalPlan, WholeFolderOnlyWhenSafe) {
    struct Case {
        const char* installDir;
        bool force;
        bool beforeReinstall;
        bool tree;
        bool created = true;
    } cases[] = {
        {"C:\\Program Files\\Demo", true, false, true},
        {"C:\\Program Files\\Demo", true, false, false, false},  // existed before, maybe with the user's files
        {"C:\\Program Files\\Demo", false, false, false},
        {"C:\\Program Files\\Demo", true, true, false},
        {"C:\\Program Files", true, false, false},
        {"C:\\program files\\", true, false, false},
        {"C:\\Users", true, false, false},  // holds every profile
        {"C:\\Users\\alice", true, false, false},
        {"C:\\Users\\bob\\Downloads", true, false, false},
        {"C:\\", true, false, false},
        {"Demo", true, false, false},
        {"C:\\Start\\Demo", true, false, false},  // the program group
        {"\\\\?\\C:\\Program Files", true, false, false},
        {"\\\\.\\C:\\Program Files\\", true, false, false},
        {"C:\\Program Files.", true, false, false},
        {"C:\\PROGRA~1", true, false, false},
        {"\\\\localhost\\C$\\Program Files", true, false, false},
        {"C:\\PROGRA~1\\Demo", true, false, true},
    };
    PlanOptions options;
    options.protectedFolders = {{"C:\\Program Files", "C:\\Users\\bob\\Documents", "C:\\Users\\bob\\Downloads"},
                                {"C:\\Users"}};
    options.longPath = [](const std::string& p) {
        return p.rfind("C:\\PROGRA~1", 0) == 0 ? "C:\\Program Files" + p.substr(11) : p;
    };
    for (const Case& c : cases) {
        LogContents log = c.created ? Log(std::string("[Folders]\r\n0=") + c.installDir + "\r\n") : LogContents{};
        log.general.installDir = c.installDir;
        log.general.force = c.force;
        log.general.programGroupDir = "C:\\Start\\Demo";
        options.beforeReinstall = c.beforeReinstall;
        auto plan = BuildRemovalPlan(log, options);
        EXPECT_EQ(FirstIndex(plan, Action::RemoveFolderTree) != SIZE_MAX, c.tree) << c.installDir;
    }
}

// Records that name relative paths or protected folders are dropped (a file record too, in any
// spelling of the folder); duplicates go once.
TEST(RemovalPlan, UnsafeAndDuplicateRecords) {
    PlanOptions options;
    options.protectedFolders.folders = {"C:\\Program Files"};
    auto plan = BuildRemovalPlan(Log("[Files]\r\n0=relative.txt\r\n1=C:\\x\\a.txt\r\n2=\\\\.\\C:\\Program Files\r\n"
                                     "3=C:\\Program Files.\r\n4=C:\\\r\n[ActiveX]\r\n0=\\\\?\\C:\\Program Files\r\n"
                                     "[Folders]\r\n0=C:\\Program Files\r\n1=C:\\\r\n2=C:\\x\r\n3=c:\\X\\\r\n4=sub\r\n"),
                                 options);
    EXPECT_EQ(Paths(plan, Action::RemoveFile), (std::vector<std::string>{"C:\\x\\a.txt"}));
    EXPECT_TRUE(Paths(plan, Action::UnregisterActiveX).empty());
    EXPECT_EQ(Paths(plan, Action::RemoveEmptyFolder), (std::vector<std::string>{"c:\\X"}));
}

TEST(RemovalPlan, EnvironmentRecords) {
    auto plan = BuildRemovalPlan(
        Log("[Environment]\r\n0=WUFOO*?old;value\r\n1=USPATH*?C:\\Demo\r\n2=DDBAR\r\n3=Q\r\n4=XUA*?b\r\n"), {});
    std::vector<std::string> names;
    for (const Step& s : plan)
        if (s.action == Action::RestoreEnvironment) names.push_back(s.environment.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BAR", "PATH", "FOO"})) << "last written, first undone";
}

// The uninstaller hands over only when the plan removes its own file: as a recorded file or inside
// the folder removed as a whole; never for a folder it will not remove (a protected one).
TEST(RemovalPlan, HandOverWhenRemovingItself) {
    LogContents log =
        Log("[General]\r\nInstallDir=C:\\App\r\n[Files]\r\n0=C:\\App\\Uninstall.exe\r\n[Folders]\r\n0=C:\\App\r\n");
    PlanOptions options;
    options.protectedFolders.folders = {"C:\\Program Files"};
    auto plan = BuildRemovalPlan(log, options);
    EXPECT_TRUE(MustHandOver("c:\\app\\UNINSTALL.EXE", plan));
    EXPECT_FALSE(MustHandOver("C:\\Temp\\VITMP3\\Uninstall.exe", plan));  // a rollback from the setup folder
    EXPECT_FALSE(MustHandOver("C:\\App\\Other.exe", plan));
    log.general.force = true;
    EXPECT_TRUE(MustHandOver("C:\\App\\Other.exe", BuildRemovalPlan(log, options)));
    log.general.installDir = "C:\\Program Files";
    EXPECT_FALSE(MustHandOver("C:\\Program Files\\Other.exe", BuildRemovalPlan(log, options)));
}

}  // namespace
}  // namespace uninstall
