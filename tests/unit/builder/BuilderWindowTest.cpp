// The main window's decisions that need no window: recent projects, remembered geometry, help
// topics, and the General page's install-level rule and "#" choice lists.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "builder/project/BuilderText.h"
#include "builder/window/GeneralRules.h"
#include "builder/window/MainMenu.h"
#include "builder/window/PageTable.h"
#include "builder/window/RecentProjects.h"
#include "builder/window/WindowSettings.h"
#include "shared/fs/FileIo.h"
#include "tests/support/SourceTree.h"

namespace window {
namespace {

using Stored = std::map<std::string, std::string>;

std::function<std::optional<std::string>(std::string_view)> From(const Stored& stored) {
    return [&stored](std::string_view name) -> std::optional<std::string> {
        auto it = stored.find(std::string(name));
        if (it == stored.end()) return std::nullopt;
        return it->second;
    };
}

// The list keeps the nine most recent, most recent first, one entry per path whatever its case.
TEST(RecentProjects, AddKeepsNineMostRecentWithoutDuplicates) {
    RecentProjects recent;
    for (int i = 0; i < 10; ++i) recent.Add("C:\\p\\" + std::to_string(i) + ".vip");
    ASSERT_EQ(recent.Paths().size(), kMaxRecentProjects);
    EXPECT_EQ(recent.Paths().front(), "C:\\p\\9.vip");
    EXPECT_EQ(recent.Paths().back(), "C:\\p\\1.vip");

    recent.Add("c:\\P\\5.VIP");
    EXPECT_EQ(recent.Paths().size(), kMaxRecentProjects);
    EXPECT_EQ(recent.Paths().front(), "c:\\P\\5.VIP");
    EXPECT_EQ(std::count_if(recent.Paths().begin(), recent.Paths().end(),
                            [](const std::string& p) { return p.find('5') != std::string::npos; }),
              1);
}

// Stored entries are read "1" to "9" in order; vanished files and empty values are dropped.
TEST(RecentProjects, ReadDropsMissingFiles) {
    const Stored stored = {
        {"1", "C:\\a.vip"}, {"2", "C:\\gone.vip"}, {"3", ""}, {"4", "C:\\b.vip"}, {"10", "C:\\c.vip"}};
    const std::set<std::string> existing = {"C:\\a.vip", "C:\\b.vip", "C:\\c.vip"};
    RecentProjects recent =
        RecentProjects::Read(From(stored), [&](const std::string& path) { return existing.count(path) > 0; });
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"C:\\a.vip", "C:\\b.vip"}));
}

// A submenu caption names the path after its first blank, blanks in the path included.
TEST(RecentProjects, MenuCaptionRoundTrip) {
    const std::string path = "C:\\My Projects\\a b.vip";
    const std::string caption = RecentProjects::MenuCaption(2, path);
    EXPECT_EQ(caption, "3 C:\\My Projects\\a b.vip");
    EXPECT_EQ(RecentProjects::PathOfCaption(caption), path);
}

// Reading stops at the first missing or unreadable value; edges off the screen come back to 100.
TEST(WindowGeometry, ReadStopsAtFirstMissingValueAndClampsEdges) {
    struct Case {
        const char* what;
        Stored stored;
        std::optional<int> width, left, top;
        std::optional<bool> maximized;
        std::optional<int> treeWidth;
        size_t columns;
    };
    const Stored full = {{"Main_Width", "800"},       {"Main_Height", "600"},    {"Main_Left", "10"},
                         {"Main_Top", "20"},          {"Main_Maximized", "1"},   {"TreeView_Width", "150"},
                         {"PrerequisitesCol0", "90"}, {"PrerequisitesCol1", "x"}};
    Stored negative = full;
    negative["Main_Left"] = "-20";
    negative["Main_Top"] = "1000";
    Stored edge = full;
    edge["Main_Left"] = "975";  // screen 1024 - 50 + 1
    Stored noWidth = full;
    noWidth.erase("Main_Width");
    Stored noMaximized = full;
    noMaximized.erase("Main_Maximized");
    const Case cases[] = {
        {"all present", full, 800, 10, 20, true, 150, 1},
        {"off-screen edges", negative, 800, 100, 100, true, 150, 1},
        {"edge beyond width - 50", edge, 800, 100, 20, true, 150, 1},
        {"width never written", noWidth, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        {"maximized missing", noMaximized, 800, 10, 20, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        WindowGeometry g = ReadWindowGeometry(From(c.stored), 1024, 768);
        EXPECT_EQ(g.width, c.width) << c.what;
        EXPECT_EQ(g.left, c.left) << c.what;
        EXPECT_EQ(g.top, c.top) << c.what;
        EXPECT_EQ(g.maximized, c.maximized) << c.what;
        EXPECT_EQ(g.treeWidth, c.treeWidth) << c.what;
        EXPECT_EQ(g.columnWidths.size(), c.columns) << c.what;
    }
}

// "ShortcutsCol9" may be absent (older settings) without ending the reading.
TEST(WindowGeometry, MissingTenthShortcutColumnIsSkipped) {
    Stored stored = {{"Main_Width", "800"}, {"Main_Height", "600"},  {"Main_Left", "10"},
                     {"Main_Top", "20"},    {"Main_Maximized", "0"}, {"TreeView_Width", "150"}};
    for (const std::string& name : ColumnWidthNames()) {
        if (name != "ShortcutsCol9") stored[name] = "50";
    }
    WindowGeometry g = ReadWindowGeometry(From(stored), 1024, 768);
    EXPECT_EQ(g.columnWidths.size(), ColumnWidthNames().size() - 1);
    EXPECT_EQ(g.columnWidths.back().first, "OthersCol2");
}

// A maximized window writes no geometry, so the size from before it was maximized survives.
TEST(WindowGeometry, MaximizedWindowKeepsItsNormalSize) {
    WindowGeometry g;
    g.width = 800;
    g.height = 600;
    g.left = 10;
    g.top = 20;
    g.treeWidth = 150;
    g.maximized = true;
    std::vector<std::pair<std::string, int>> values = GeometryValues(g);
    EXPECT_EQ(values, (std::vector<std::pair<std::string, int>>{{"Main_Maximized", 1}, {"TreeView_Width", 150}}));
    g.maximized = false;
    values = GeometryValues(g);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[1], (std::pair<std::string, int>{"Main_Width", 800}));
}

// Help opens the active tab's topic of the selected page; the root counts as General.
TEST(PageTable, HelpTopicFollowsNodeAndTab) {
    EXPECT_EQ(HelpTopic(2, 2), "Settings/Installation/3.html");
    EXPECT_EQ(HelpTopic(0, 0), "Settings/General/1.html");
    EXPECT_EQ(HelpTopic(5, 1), "Settings/Register/2.html");
    std::vector<size_t> tabCounts;
    for (const PageInfo& page : Pages()) tabCounts.push_back(page.tabs.size());
    EXPECT_EQ(tabCounts, (std::vector<size_t>{5, 5, 5, 4, 3}));
}

// The install level moves the installation directory between the per-user and all-users folders.
TEST(GeneralRules, InstallLevelMovesInstallationDirectory) {
    struct Case {
        int level;
        const char* installDir;
        bool runAsAdmin;
        const char* newInstallDir;
        const char* newAltDir;
        bool newRunAsAdmin;
    };
    const Case cases[] = {
        {project::kAllUsers, "<appdata>\\<AppName>", true, "<ProgramFiles>\\<AppName>", "<appdata>\\<AppName>", true},
        {project::kAskAllUsersDefault, "<AppData>\\X\\<AppData>", false, "<ProgramFiles>\\X\\<AppData>",
         "<AppData>\\X\\<AppData>", false},
        {project::kAllUsers, "<ProgramFiles>\\A", true, "<ProgramFiles>\\A", "alt", true},
        {project::kCurrentUserOnly, "<ProgramFiles>\\A", true, "<AppData>\\A", "<ProgramFiles>\\A", false},
        {project::kAskCurrentUserDefault, "C:\\A", true, "C:\\A", "alt", false},
    };
    for (const Case& c : cases) {
        project::Project p;
        p.installDir = c.installDir;
        p.altInstallDir = "alt";
        p.runAsAdmin = c.runAsAdmin;
        ChangeInstallLevel(p, c.level);
        EXPECT_EQ(p.installLevel, c.level);
        EXPECT_EQ(p.installDir, c.newInstallDir) << c.installDir;
        EXPECT_EQ(p.altInstallDir, c.newAltDir) << c.installDir;
        EXPECT_EQ(p.runAsAdmin, c.newRunAsAdmin) << c.installDir;
        EXPECT_TRUE(p.modified);
    }
}

// The window's built-in captions (shown while the language is English) are the English file's texts,
// so switching to English and back shows the same window.
TEST(PageTable, DesignedCaptionsMatchTheEnglishFile) {
    const std::optional<std::string> file =
        fs::ReadWholeFile(testing_support::SourceTree() + "/languages/builder/English.ini");
    ASSERT_TRUE(file);
    project::BuilderTexts texts;
    texts.LoadFromText(*file);
    std::vector<TextKey> keys = {kTreeRoot};
    for (const PageInfo& page : Pages()) {
        keys.push_back(page.node);
        keys.insert(keys.end(), page.tabs.begin(), page.tabs.end());
    }
    for (const MenuItem& item : MainMenuItems()) {
        if (item.kind != MenuItem::Separator) keys.push_back(item.text);
    }
    for (const TextKey& key : keys) {
        EXPECT_EQ(texts.Get(key.section, key.number), key.english) << key.section << "/" << key.number;
    }
}

TEST(GeneralRules, SplitChoicesKeepsEmptyEntries) {
    EXPECT_EQ(SplitChoices("Uninstall#Overwrite"), (std::vector<std::string>{"Uninstall", "Overwrite"}));
    EXPECT_EQ(SplitChoices("a##b#"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(SplitChoices("one"), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(SplitChoices("").empty());
}

}  // namespace
namespace {

// The package type fills the data file name and decides the Internet requirement; with the
// uninstaller included it also decides "Complete Uninstallation".
TEST(GeneralRules, PackageTypeSetsDataFileAndDependentOptions) {
    struct Case {
        int type;
        const char* webSite;
        bool uninstall;
        const char* dataFile;
        bool internet, force;
    };
    const Case cases[] = {
        {project::kDataInside, "https://a.test", true, "", false, false},
        {project::kDataBeside, "https://a.test", true, "Data.zip", false, true},
        {project::kDataDownload, "https://a.test", true, "https://a.test/data.zip", true, true},
        {project::kDataDownload, "", false, "https://www.example.com/data.zip", true, false},
    };
    for (const Case& c : cases) {
        project::Project p;
        p.webSite = c.webSite;
        p.uninstall = c.uninstall;
        p.internet = !c.internet;
        p.dataFileName = "old.zip";
        ChangePackageType(p, c.type);
        EXPECT_EQ(p.dataFileName, c.dataFile) << c.type;
        EXPECT_EQ(p.internet, c.internet) << c.type;
        EXPECT_EQ(p.uninstallForce, c.force) << c.type;
        EXPECT_TRUE(p.modified);
    }
}

}  // namespace
}  // namespace window
