// The Destination page's decisions: the configured folder following the User Information, Browse,
// sizes, free-space drives and the required space that follows the components.
#include "engine/wizard/DestinationRules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/checks/InstallScope.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

// The browser starts in the folder above the current one, or up to two levels higher when that
// does not exist; a drive is its root.
TEST(DestinationRules, BrowseStartsAboveTheCurrentFolder) {
    const std::set<std::string> existing = {"C:\\", "C:\\Program Files", "D:\\"};
    auto exists = [&](const std::string& f) { return existing.count(f) > 0; };
    struct Case {
        const char* current;
        const char* start;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Example", "C:\\Program Files"},
        {" C:\\Program Files\\Example\\ ", "C:\\Program Files"},
        {"C:\\Program Files\\Vendor\\Example", "C:\\Program Files"},
        {"C:\\Gone\\Also gone\\Example", "C:\\"},
        {"E:\\a\\b\\c\\Example", "E:\\a"},
        {"D:\\Example", "D:\\"},
        {"Example", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BrowseStartFolder(c.current, exists), c.start) << c.current;
}

// Each folder mode turns the user's choice into the field's text.
TEST(DestinationRules, BrowseResultByFolderMode) {
    struct Case {
        const char* current;
        const char* chosen;
        FolderMode mode;
        const char* result;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Example", "D:\\Apps", FolderMode::AppendName, "D:\\Apps\\Example"},
        {"C:\\Program Files\\Example\\", "D:\\Apps\\", FolderMode::AppendName, "D:\\Apps\\Example"},
        {"C:\\Program Files\\Example", "D:\\", FolderMode::AppendName, "D:\\Example"},
        {"C:\\", "D:\\Apps", FolderMode::AppendName, "D:\\Apps"},
        {"C:\\Program Files\\Example", "D:\\Apps", FolderMode::Chosen, "D:\\Apps"},
        {"C:\\Program Files\\Example", "C:\\", FolderMode::Chosen, "C:\\"},
        {"C:\\Program Files\\Example", "D:\\Apps", FolderMode::DriveOnly, "D:\\"},
        {"C:\\Program Files\\Example", "D:\\Apps", FolderMode::Fixed, "C:\\Program Files\\Example"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowseResult(c.current, c.chosen, c.mode), c.result)
            << c.current << " + " << c.chosen << " mode " << static_cast<int>(c.mode);
}

TEST(DestinationRules, SizesReadInTheLargestWholeUnit) {
    struct Case {
        uint64_t bytes;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {0, ".", "0 byte"},
        {1, ".", "1 bytes"},
        {1023, ".", "1023 bytes"},
        {1536, ".", "1.50 KB"},
        {1536, ",", "1,50 KB"},
        {1029, ".", "1.00 KB"},  // 1.0048828125 rounds down
        {1030, ".", "1.01 KB"},  // 1.005859375 rounds up
        {1152, ".", "1.12 KB"},  // exactly 1.125: the half goes to the even hundredth
        {1408, ".", "1.38 KB"},  // exactly 1.375
        {1048575, ".", "1024.00 KB"},
        {1048576, ".", "1.00 MB"},
        {5ull * 1073741824 / 2, ",", "2,50 GB"},
        {3ull * 1099511627776, ".", "3072.00 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSize(c.bytes, c.separator), c.text) << c.bytes;
}

// Free space is asked of the root of a path with a drive; only lettered drives are checked.
TEST(DestinationRules, FreeSpaceDrives) {
    struct Case {
        const char* path;
        const char* root;
        bool checked;
    };
    const Case cases[] = {
        {"C:\\Program Files\\App", "C:\\", true},
        {"d:", "d:\\", true},
        {"\\\\server\\share\\App", "", false},
        {"1:\\App", "1:\\", false},
        {"C", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FreeSpaceRoot(c.path), c.root) << c.path;
        EXPECT_EQ(OnLetteredDrive(c.path), c.checked) << c.path;
    }
}

engine::ComponentEntry Component(const char* contents, const char* size, bool ticked, const char* description = "") {
    engine::ComponentEntry e;
    e.contents = contents;
    e.size = size;
    e.ticked = ticked;
    e.description = description;
    return e;
}

// Total 1000 (of which source 600, add-ons 400) and a data file of 50.
constexpr SpaceFigures kFigures{1000, 600, 400, 50};

// "$SIZE" takes the size of the designator the contents name; a number is taken as it is.
TEST(DestinationRules, ComponentSizes) {
    struct Case {
        const char* contents;
        const char* size;
        uint64_t expected;
    };
    const Case cases[] = {
        {"$AllFiles", "$SIZE", 1050},  {"$TOTALFILES", "$size", 1000}, {"$SourceDir", "$SIZE", 600},
        {"$ADDONFILES", "$SIZE", 400}, {"$DataFile", "$SIZE", 50},     {"\\Docs\\;", "$SIZE", 0},
        {"$SourceDir", "123", 123},    {"\\Docs\\;", "77", 77},        {"\\Docs\\;", "", 0},
        {"\\Docs\\;", "many", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComponentSize(Component(c.contents, c.size, true), kFigures), c.expected)
            << c.contents << " " << c.size;
}

TEST(DestinationRules, ComponentInfoAddsANonZeroSize) {
    EXPECT_EQ(ComponentInfo(Component("x", "1048576", true, "Manuals"), kFigures, "."), "Manuals (1.00 MB)");
    EXPECT_EQ(ComponentInfo(Component("x", "1536", true), kFigures, ","), "1,50 KB");
    EXPECT_EQ(ComponentInfo(Component("x", "", true, "Manuals"), kFigures, "."), "Manuals");
}

// Method 0 subtracts the unticked components from the total plus the data file, any other method
// adds the ticked ones; a "$DATAFILE" component counts only with a number.
TEST(DestinationRules, RequiredSpaceFollowsTheTicks) {
    auto list = [](bool source, bool addon, bool docs, bool data) {
        return std::vector<engine::ComponentEntry>{
            Component("$SOURCEDIR", "$SIZE", source), Component("$ADDONFILES", "$SIZE", addon),
            Component("\\Docs\\;", "30", docs), Component("$DATAFILE", "$SIZE", data)};
    };
    struct Case {
        bool source, addon, docs, data;
        int64_t method;
        uint64_t expected;
    };
    const Case cases[] = {
        {true, true, true, true, 0, 1050},   {true, false, true, true, 0, 650},  {true, true, false, false, 0, 1020},
        {false, false, false, false, 0, 20}, {false, false, false, false, 1, 0}, {true, false, true, true, 1, 630},
        {true, true, true, true, 2, 1030},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequiredSpace(list(c.source, c.addon, c.docs, c.data), kFigures, c.method), c.expected)
            << c.source << c.addon << c.docs << c.data << " method " << c.method;

    // Subtracting more than there is gives 0, not a wrapped-around size.
    EXPECT_EQ(RequiredSpace({Component("x", "5000", false)}, kFigures, 0), 0u);
}

engine::RunState WithComponents(const std::string& setup, std::vector<bool> ticks) {
    engine::RunState s;
    s.config = engine::SetupConfig(ini::IniDocument::Parse("[Setup]\r\nTotalSize=1000\r\nSourceSize=600\r\n" + setup));
    s.totalSize = 1000;
    s.controls.components.shown = true;
    for (bool tick : ticks) s.controls.components.entries.push_back(Component("$SOURCEDIR", "$SIZE", tick));
    return s;
}

// The run's required space follows the components only with "CalcCompoSize".
TEST(DestinationRules, RequiredSpaceOfTheRun) {
    engine::RunState follows = WithComponents("CalcCompoSize=1\r\n", {false});
    EXPECT_TRUE(FollowComponents(follows));
    EXPECT_EQ(follows.totalSize, 400u);
    engine::RunState stays = WithComponents("", {false});
    EXPECT_FALSE(FollowComponents(stays));
    EXPECT_EQ(stays.totalSize, 1000u);
}

TEST(DestinationRules, AtLeastOneComponentWhenTheAuthorSaysSo) {
    struct Case {
        const char* setup;
        std::vector<bool> ticks;
        bool shown, accepted;
    };
    const Case cases[] = {
        {"CompoMustSelect=1\r\n", {false, false}, true, false},
        {"CompoMustSelect=1\r\n", {false, true}, true, true},
        {"CompoMustSelect=1\r\n", {}, true, false},
        {"CompoMustSelect=1\r\n", {false}, false, true},
        {"", {false, false}, true, true},
    };
    for (const Case& c : cases) {
        engine::RunState s = WithComponents(c.setup, c.ticks);
        s.controls.components.shown = c.shown;
        EXPECT_EQ(ComponentSelectionAccepted(s), c.accepted) << c.setup << " " << c.ticks.size() << " " << c.shown;
    }
}

// "<USERNAME>" is the run's user name.
class UserNameExpansion : public engine::RunPartsNotBuilt {
public:
    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        return text::ReplaceAll(RunPartsNotBuilt::ExpandText(state, text), "<USERNAME>", state.userName);
    }
};

// The user name changes from Ann to Bob: the folder follows while it can be changed and is still the
// folder the configuration gives (for the selected scope item, or the "/D" folder); a folder the
// user chose, a fixed one and an overwritten copy's stay.
TEST(DestinationRules, FolderFollowsTheUserInformation) {
    struct Case {
        const char* what;
        const char* setup;
        std::vector<std::string> args;
        int scopeItem;       // -1: no scope choice
        const char* folder;  // the folder before; nullptr: the configured one
        bool overwrite;
        const char* expected;
    };
    const Case cases[] = {
        {"configured folder follows", "", {}, -1, nullptr, false, "C:\\Apps\\Bob"},
        {"folder of the user's own stays", "", {}, -1, "D:\\Mine", false, "D:\\Mine"},
        {"SelectFolderMode 3 keeps it", "SelectFolderMode=3\r\n", {}, -1, nullptr, false, "C:\\Apps\\Ann"},
        {"/DFC keeps it", "", {"/DFC"}, -1, nullptr, false, "C:\\Apps\\Ann"},
        {"overwritten copy keeps its folder", "", {}, -1, "C:\\Old", true, "C:\\Old"},
        {"/D names the folder", "", {"/D", "E:\\Given"}, -1, nullptr, false, "E:\\Given"},
        {"/D with a variable follows", "", {"/D", "E:\\<USERNAME>"}, -1, nullptr, false, "E:\\Bob"},
        {"level 2, all users: InstallDir", "InstallLevel=2\r\n", {}, 1, nullptr, false, "C:\\Apps\\Bob"},
        {"level 2, current user: AltInstallDir", "InstallLevel=2\r\n", {}, 0, nullptr, false, "C:\\Users\\Bob\\App"},
        {"level 3, all users: AltInstallDir", "InstallLevel=3\r\n", {}, 1, nullptr, false, "C:\\Users\\Bob\\App"},
    };
    for (const Case& c : cases) {
        UserNameExpansion parts;
        engine::RunState s;
        s.parts = &parts;
        s.config = engine::SetupConfig(ini::IniDocument::Parse(
            std::string(
                "[Setup]\r\nInstallDir= C:\\Apps\\<USERNAME> \r\nAltInstallDir=C:\\Users\\<USERNAME>\\App\r\n") +
            c.setup));
        s.commandLine = engine::CommandLine(c.args);
        s.userName = "Ann";
        s.overwriteMode = c.overwrite;
        if (c.scopeItem >= 0) {
            checks::OfferScopeChoice(s);
            s.scopeChoiceItem = c.scopeItem;
        }
        s.installDir = c.folder ? c.folder : ConfiguredFolder(s);
        ApplyUserInfo(s, [&] { s.userName = "Bob"; });
        EXPECT_EQ(s.installDir, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace wizard
