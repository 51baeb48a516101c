// The Options dialog's decisions: where the options live ("Common Options"), what OK stores, what
// "Load Settings from Registry" copies, the extension warning and when OK refreshes the tree.
#include "builder/window/OptionsRules.h"

#include <gtest/gtest.h>

#include <map>

namespace window {
namespace {

// Wraps a copy of the map as a settings source: a listed name gives its value, any other name
// gives nullopt, which is how these tests stand for a stored setting that is absent. For example,
// From({{"LinkAR", "x"}}) gives "x" for "LinkAR" and nothing for "OptionSignFile".
project::SettingsSource From(std::map<std::string, std::string> values) {
    // The map moves into the lambda's capture, so the returned source owns its values and needs no
    // caller map to stay alive.
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// Flattens SettingsToStore's list into a map keyed by name; if a name came twice the last value
// would win, so the size checks count distinct names.
std::map<std::string, std::string> Stored(const project::BuilderSettings& dialog) {
    std::map<std::string, std::string> values;
    for (const StoredSetting& s : SettingsToStore(dialog)) values[std::string(s.name)] = s.value;
    return values;
}

// With "Common Options" on the dialog's options become the shared ones and OK stores them all; off,
// they are the project's alone and OK stores only the start-up values.
TEST(OptionsRules, CommonOptionsDecideWhereTheOptionsLive) {
    project::BuilderSettings settings;
    project::Project project;
    project::BuilderSettings dialog = OptionsInForce(settings, project);
    EXPECT_TRUE(dialog.commonOptions);
    dialog.options.excludeExtensions = ".bak";
    dialog.options.signFile = true;
    dialog.prerequisiteLinks[project::kJava] = "https://jre";
    dialog.onStartup = 2;

    // The dialog still has the common mark from OptionsInForce, so OK stores the full set.
    std::map<std::string, std::string> stored = Stored(dialog);
    EXPECT_EQ(stored["OptionCommonSettings"], "1");
    EXPECT_EQ(stored["OptionExcludeExtensions"], ".bak");
    EXPECT_EQ(stored["OptionSignFile"], "1");
    EXPECT_EQ(stored["OptionSignCommand"], dialog.options.signCommand);
    EXPECT_EQ(stored["LinkJR"], "https://jre");
    EXPECT_EQ(stored["OptionOnStartup"], "2");
    // 23 names in all: the two start-up values seen below (OptionOnStartup and
    // OptionCheckForUpdates), OptionCommonSettings, 14 options and 6 prerequisite links.
    EXPECT_EQ(stored.size(), 2u + 1u + 14u + 6u) << "start-up, common mark, every option and link";
    // Under common options the dialog's options go to the shared settings, and the Java link lands
    // in the project's fixed prerequisites, which marks the project modified.
    ApplyOptions(dialog, settings, project);
    EXPECT_FALSE(project.ownOptions);
    EXPECT_EQ(settings.options, dialog.options);
    EXPECT_EQ(project.fixedPrerequisites[project::kJava].link, "https://jre");
    EXPECT_TRUE(project.IsModified());

    // The same settings and project are reused, so this second OK can be checked against the
    // shared ".bak" the first one left.
    dialog.commonOptions = false;
    dialog.options.excludeExtensions = ".tmp";
    stored = Stored(dialog);
    // OptionCheckForUpdates is never set by this test, so its "1" is the value the dialog starts
    // with.
    EXPECT_EQ(stored, (std::map<std::string, std::string>{{"OptionOnStartup", "2"}, {"OptionCheckForUpdates", "1"}}));
    ApplyOptions(dialog, settings, project);
    EXPECT_TRUE(project.ownOptions);
    EXPECT_EQ(project.options.excludeExtensions, ".tmp");
    EXPECT_EQ(settings.options.excludeExtensions, ".bak") << "the shared options stay";
    EXPECT_FALSE(OptionsInForce(settings, project).commonOptions);
}

// Stored values replace the dialog's; a missing one leaves it, except encryption, which goes off.
TEST(OptionsRules, LoadingSharedSettings) {
    project::BuilderSettings dialog;
    dialog.commonOptions = false;
    dialog.options.encryptData = true;
    dialog.options.compressEngine = true;
    dialog.options.excludeExtensions = ".old";
    // Five stored values: two replace the sign fields, one sets a link, "0" turns a box off and
    // "yes" is no number, so it changes nothing.
    ReadSharedOptions(From({{"OptionSignFile", "1"},
                            {"OptionSignCommand", "sign <SetupExe>"},
                            {"LinkAR", "x"},
                            {"OptionExcludeHiddenFiles", "0"},
                            {"OptionNoTreeView", "yes"}}),
                      dialog);
    EXPECT_TRUE(dialog.options.signFile);
    EXPECT_EQ(dialog.options.signCommand, "sign <SetupExe>");
    EXPECT_EQ(dialog.prerequisiteLinks[project::kAcrobat], "x");
    EXPECT_FALSE(dialog.options.excludeHiddenFiles);
    EXPECT_FALSE(dialog.options.noTreeView) << "a value that does not parse leaves the box";
    EXPECT_FALSE(dialog.options.encryptData) << "missing: cleared";
    EXPECT_TRUE(dialog.options.compressEngine) << "missing: left";
    EXPECT_EQ(dialog.options.excludeExtensions, ".old");
    EXPECT_FALSE(dialog.commonOptions);
}

TEST(OptionsRules, ExtensionWarningAndRefresh) {
    // Each pair is the extension text and whether a warning is expected; blank text never warns,
    // and a list warns when an entry lacks its leading dot, even with spaces around it.
    for (const auto& [extensions, warn] : std::map<std::string, bool>{
             {"", false}, {"   ", false}, {".bak;.tmp", false}, {"bak", true}, {" bak;tmp ", true}}) {
        EXPECT_EQ(ExtensionsLackDot(extensions), warn) << "'" << extensions << "'";
    }
    const project::ProjectOptions before;
    project::ProjectOptions signing = before;
    signing.signCommand = "other";
    signing.signFile = true;
    // A changed sign command and sign box alone do not ask for a refresh.
    EXPECT_FALSE(OptionsNeedRefresh(before, signing, false));
    EXPECT_TRUE(OptionsNeedRefresh(before, before, true)) << "the extension list was edited";
    // Flips each of the three filter flags on its own copy through a pointer to member, so each
    // flag must trigger a refresh by itself.
    for (bool project::ProjectOptions::*flag :
         {&project::ProjectOptions::excludeHiddenFiles, &project::ProjectOptions::excludeEmptyFolders,
          &project::ProjectOptions::noTreeView}) {
        project::ProjectOptions changed = before;
        changed.*flag = !(before.*flag);
        EXPECT_TRUE(OptionsNeedRefresh(before, changed, false));
    }
}

}  // namespace
}  // namespace window
