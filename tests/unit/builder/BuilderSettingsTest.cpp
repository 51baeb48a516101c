// The builder's own settings and state around a project: the Options dialog's initial state, what
// the start-up reads from the stored values, the tool switches' change rules, the setup languages a
// builder offers and the build working folder.
#include "builder/project/BuilderSettings.h"

#include <gtest/gtest.h>

#include "builder/project/BuildWorkFolder.h"

#include <map>

#include "builder/project/BuilderContext.h"
#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectPaths.h"
#include "builder/project/ToolSwitches.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// The map is moved into the lambda's capture so it outlives this call. A name with no value is
// reported as nothing stored.
SettingsSource From(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// Both sources are empty, so every field holds its default.
TEST(BuilderSettings, NothingStoredGivesTheDialogsInitialState) {
    // The first source supplies Language (see the last check of the next test), and the second
    // supplies the option values.
    const BuilderSettings s = ReadBuilderSettings(From({}), From({}));
    EXPECT_EQ(s.language, "English");
    EXPECT_EQ(s.onStartup, 1);
    EXPECT_TRUE(s.checkForUpdates);
    EXPECT_TRUE(s.commonOptions);
    EXPECT_TRUE(s.options.excludeHiddenFiles);
    EXPECT_TRUE(s.options.excludeEmptyFolders);
    EXPECT_FALSE(s.options.relativePath);
    // The two trailing spaces are part of the default signing command.
    EXPECT_EQ(s.options.signCommand, "/K signtool sign /f MyCert.pfx \"<SetupExe>\"  ");
}

TEST(BuilderSettings, StoredValuesAreReadAsTheStartUpReadsThem) {
    // Each case pairs stored values with a check. Captureless lambdas convert to the plain
    // function pointer the struct holds.
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        void (*check)(const BuilderSettings&);
    } cases[] = {
        {"file options with common options on",
         {{"OptionExcludeHiddenFiles", "0"}, {"OptionExcludeEmptyFolders", "0"}, {"OptionExcludeExtensions", ".bak"}},
         [](const BuilderSettings& s) {
             EXPECT_FALSE(s.options.excludeHiddenFiles);
             EXPECT_FALSE(s.options.excludeEmptyFolders);
             EXPECT_EQ(s.options.excludeExtensions, ".bak");
         }},
        {"common options off: the stored options are not read",
         {{"OptionCommonSettings", "0"}, {"OptionExcludeHiddenFiles", "0"}},
         [](const BuilderSettings& s) {
             EXPECT_FALSE(s.commonOptions);
             // With common options off, the stored "0" is ignored and the default true remains.
             EXPECT_TRUE(s.options.excludeHiddenFiles);
         }},
        {"signing and encryption wait for the Options dialog",
         {{"OptionSignFile", "1"}, {"OptionEncryptData", "1"}, {"OptionSignCommand", "x"}},
         [](const BuilderSettings& s) {
             EXPECT_FALSE(s.options.signFile);
             EXPECT_FALSE(s.options.encryptData);
             // The stored command is not taken at start-up either.
             EXPECT_NE(s.options.signCommand, "x");
         }},
        {"values that do not parse keep the defaults",
         {{"OptionOnStartup", "7"}, {"OptionCheckForUpdates", "yes"}, {"OptionExcludeEmptyFolders", ""}},
         [](const BuilderSettings& s) {
             // "7" is not an accepted start-up choice, "yes" is not a 0/1 flag, and an empty value
             // is not a flag. All three keep their defaults.
             EXPECT_EQ(s.onStartup, 1);
             EXPECT_TRUE(s.checkForUpdates);
             EXPECT_TRUE(s.options.excludeEmptyFolders);
         }},
        {"start-up choices",
         {{"OptionOnStartup", "2"}, {"OptionCheckForUpdates", "0"}},
         [](const BuilderSettings& s) {
             EXPECT_EQ(s.onStartup, 2);
             EXPECT_FALSE(s.checkForUpdates);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from an empty first source, so no case sees another's values.
        c.check(ReadBuilderSettings(From({}), From(c.settings)));
    }
    EXPECT_EQ(ReadBuilderSettings(From({{"Language", "German"}}), From({})).language, "German");
}

// A required prerequisite stored without its link takes the builder's link; one with its own keeps it.
TEST(BuilderSettings, PrerequisiteLinksReachTheProject) {
    // Only the Java link is stored. The .NET link still has a non-empty default from the builder.
    BuilderSettings settings = ReadBuilderSettings(From({}), From({{"LinkJR", "https://java.example/jre"}}));
    EXPECT_EQ(settings.prerequisiteLinks[kJava], "https://java.example/jre");
    EXPECT_FALSE(settings.prerequisiteLinks[kDotNet].empty());
    Project project;
    // The builder's links must reach the project before the project file is loaded, because
    // loading decides which link a prerequisite keeps.
    ApplyBuilderSettings(settings, project);
    SilentFeedback feedback;
    BuilderContext context;
    context.unattended = true;
    // A fixed date and an empty environment make the load independent of the clock and of
    // environment variables.
    context.today = [] { return Date{2024, 3, 9}; };
    context.environment = [](const std::string&) { return std::optional<std::string>(); };
    ASSERT_TRUE(LoadProjectDocument(
        project,
        ini::IniDocument::Parse("[Setup]\r\nVIVersion=8.6\r\nUninstall=1\r\nJava=1\r\nJavaVersion=2\r\n"
                                "dotNET=1\r\nLinkDN=https://own\r\n"),
        "p.vip", context, feedback));
    // Java=1 comes without a link and takes the stored builder link. dotNET comes with LinkDN and
    // keeps its own.
    EXPECT_EQ(project.fixedPrerequisites[kJava].link, "https://java.example/jre");
    EXPECT_EQ(project.fixedPrerequisites[kDotNet].link, "https://own");
}

// With the data outside the package, switching the uninstaller on also sets uninstallForce. The
// default project in the last lines does not.
TEST(ToolSwitches, UninstallerAndUpdaterRules) {
    Project p;
    p.packageType = kDataBeside;
    p.shortcuts = {{"<ProgramsMenu>", "Uninstall", "<INSTALLDIR>\\uninstall.exe"},
                   {"<Desktop>", "Update", "<InstallDir>\\Updater.exe"}};
    SetUninstaller(p, true);
    EXPECT_TRUE(p.showAddRemove);
    EXPECT_TRUE(p.uninstallCloseMainExe);
    EXPECT_TRUE(p.uninstallForce) << "data outside the package: complete uninstallation";
    p.silentUninstall = true;
    p.uninstallRestart = true;
    // Switching on again while already on changes nothing. Only an off-then-on pass resets
    // silentUninstall and uninstallRestart.
    SetUninstaller(p, true);  // no change of state: nothing happens
    EXPECT_TRUE(p.silentUninstall);
    SetUninstaller(p, false);
    SetUninstaller(p, true);
    EXPECT_FALSE(p.silentUninstall);
    EXPECT_FALSE(p.uninstallRestart);
    EXPECT_TRUE(p.uninstallCloseMainExe);
    SetUninstaller(p, false);
    EXPECT_FALSE(p.uninstallCloseMainExe);
    // The Uninstall shortcut is removed, although its path is written in different letter case
    // from Uninstall.exe.
    ASSERT_EQ(p.shortcuts.size(), 1u) << "the uninstaller's shortcut goes with it";

    SetUpdater(p, true);
    p.checkUseDownloader = true;
    p.autoCheckUpdate = true;
    p.autoSilentUpdate = true;
    // Switching the updater off clears checkUseDownloader and autoSilentUpdate and removes the
    // Update shortcut. Switching it on again gives none of them back.
    SetUpdater(p, false);
    EXPECT_FALSE(p.checkUseDownloader);
    EXPECT_FALSE(p.autoSilentUpdate);
    EXPECT_TRUE(p.shortcuts.empty());
    SetUpdater(p, true);
    EXPECT_FALSE(p.checkUseDownloader) << "switching on restores nothing";

    Project inside;
    SetUninstaller(inside, true);
    EXPECT_FALSE(inside.uninstallForce);
}

// Another uninstaller file name switches an included uninstaller off under the new name: the old
// record stays for the author to remove, the new one comes when the uninstaller is included again.
TEST(ToolSwitches, RenamingTheUninstaller) {
    // Renaming while the uninstaller is excluded changes only the name.
    Project p;
    ChangeUninstallerFileName(p, "Uninstall1.exe");
    EXPECT_EQ(p.uninstallFileName, "Uninstall1.exe");
    EXPECT_FALSE(p.uninstall) << "an excluded uninstaller only takes the name";

    SetUninstaller(p, true);
    p.shortcuts = {{"<ProgramGroup>", "Uninstall", "<InstallDir>\\Uninstall1.exe"},
                   {"<ProgramGroup>", "Uninstall new", "<InstallDir>\\Uninstall2.exe"}};
    // Renaming an included uninstaller switches it off and returns true. The old record stays
    // among the added files under the old name, and the shortcut to the new name is removed.
    EXPECT_TRUE(ChangeUninstallerFileName(p, "Uninstall2.exe"));
    EXPECT_FALSE(p.uninstall);
    ASSERT_EQ(p.addedFiles.size(), 1u);
    EXPECT_EQ(p.addedFiles[0].destination, "<InstallDir>\\Uninstall1.exe");
    ASSERT_EQ(p.shortcuts.size(), 1u) << "the shortcut to the new name goes, as the rule runs with it";
    EXPECT_EQ(p.shortcuts[0][1], "Uninstall");
    // The same name again is no change and returns false.
    EXPECT_FALSE(ChangeUninstallerFileName(p, "Uninstall2.exe"));

    // Including again appends a second record with the new name, next to the old one.
    SetUninstaller(p, true);
    ASSERT_EQ(p.addedFiles.size(), 2u);
    EXPECT_EQ(p.addedFiles[1].destination, "<InstallDir>\\Uninstall2.exe");
}

// The list comes from the stems of .lng files, matched in any letter case. A text file, a file
// with an empty stem and a folder named like a language file are all skipped. A missing folder
// gives an empty list.
TEST(OfferedSetupLanguages, LanguageFilesOfTheBuilderFolder) {
    testing_support::TempDir dir;
    const std::string languages = dir / "Languages";
    fs::CreateDirectories(languages);
    for (const char* name : {"German.lng", "English.LNG", "notes.txt", ".lng"}) {
        fs::WriteWholeFile(languages + HostSeparator() + name, "");
    }
    fs::CreateDirectories(languages + HostSeparator() + "Folder.lng");
    EXPECT_EQ(OfferedSetupLanguages(dir.Path()), (std::vector<std::string>{"English", "German"}));
    EXPECT_TRUE(OfferedSetupLanguages(dir / "missing").empty());
}

// Draws come from a queue. When the name is taken, one more draw is used without checking it, so 7
// then 42 gives VIBUILD42. When the name is free, the first draw is used.
TEST(BuildWorkFolder, NameRemovalAndLeftoverPlace) {
    std::vector<int> draws = {7, 42};
    auto draw = [&] {
        int next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    // Paths go through ToHostPath and HostSeparator, so the expected values match the host's path
    // form.
    const std::string desktop = ToHostPath("C:\\Users\\me\\Desktop");
    EXPECT_EQ(BuildWorkFolderName(desktop, draw, [](const std::string&) { return true; }),
              desktop + HostSeparator() + "VIBUILD42")
        << "a taken name: one more draw, used unchecked";
    draws = {7};
    EXPECT_EQ(BuildWorkFolderName(desktop, draw, [](const std::string&) { return false; }),
              desktop + HostSeparator() + "VIBUILD7");

    // The containment check ignores letter case, and an empty folder contains nothing.
    EXPECT_TRUE(IsInsideFolder(ToHostPath("c:\\users\\ME\\desktop\\VIBUILD3"), desktop));
    EXPECT_FALSE(IsInsideFolder(ToHostPath("C:\\Windows\\System32"), desktop));
    EXPECT_FALSE(IsInsideFolder(desktop, ""));

    testing_support::TempDir dir;
    const std::string work = dir / "VIBUILD5";
    fs::CreateDirectories(work);
    fs::WriteWholeFile(work + HostSeparator() + "visetup.ini", "x");
    // A folder holding only files is removed together with its files.
    RemoveBuildWorkFolder(work);
    EXPECT_FALSE(fs::DirectoryExists(work));
    // A subfolder is never entered: its files survive and so does the folder.
    fs::CreateDirectories(work + HostSeparator() + "Sub");
    fs::WriteWholeFile(work + HostSeparator() + "Sub" + HostSeparator() + "keep.txt", "x");
    // Here the subfolder and its file survive, and so does the work folder.
    RemoveBuildWorkFolder(work);
    EXPECT_TRUE(fs::FileExists(work + HostSeparator() + "Sub" + HostSeparator() + "keep.txt"));
}

}  // namespace
}  // namespace project
