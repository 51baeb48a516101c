// Where a build writes and what it starts from: the engine file choice, the output path
// (GetSetupFile), the size text and the builder's command line.
#include <gtest/gtest.h>

#include "builder/package/EngineChoice.h"
#include "builder/package/OutputPaths.h"
#include "builder/package/UnattendedBuild.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::BuildFixture;
using testing::Join;

// Modern always gets its own engine. Otherwise the admin flag, or level 1 or 2, selects the admin
// engine, and levels 0 and 3 without admin select the user engine.
TEST(EngineChoice, ModernTakesItsOwnEngineAndAdminLevelsTakeTheElevatedOne) {
    struct Case {
        Interface ui;
        int level;
        bool admin;
        const char* engine;
    };
    const Case cases[] = {
        {Interface::Modern, 0, false, kEngineModern}, {Interface::Modern, 1, true, kEngineModern},
        {Interface::Modern, 3, false, kEngineModern}, {Interface::Classic, 0, false, kEngineUser},
        {Interface::Silent, 0, false, kEngineUser},   {Interface::Classic, 0, true, kEngineAdmin},
        {Interface::Classic, 1, false, kEngineAdmin}, {Interface::Silent, 1, true, kEngineAdmin},
        {Interface::Classic, 2, false, kEngineAdmin}, {Interface::Classic, 3, false, kEngineUser},
        {Interface::Silent, 3, false, kEngineUser},   {Interface::Classic, 3, true, kEngineAdmin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseEngineFile(c.ui, c.level, c.admin), c.engine)
            << "ui " << static_cast<int>(c.ui) << " level " << c.level << " admin " << c.admin;
}

// .exe is appended unless the name already ends in it in any case ("Setup.msi" becomes
// "Setup.msi.exe"). A trailing separator on the folder adds no extra one, an empty folder means
// the project folder, spaces around both values are trimmed, and placeholders are expanded from
// the fixture's name, version and fixed year.
TEST(GetSetupFile, NameGetsExeUnlessItEndsInExeInAnyCase) {
    BuildFixture f;
    struct Case {
        const char* folder;
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"out", "Setup", Join(f.projectDir, "out\\Setup.exe")},
        {"out", "Setup.EXE", Join(f.projectDir, "out\\Setup.EXE")},
        {"out", "Setup.Exe", Join(f.projectDir, "out\\Setup.Exe")},
        {"out", "Setup.msi", Join(f.projectDir, "out\\Setup.msi.exe")},
        {"out\\", "Setup", Join(f.projectDir, "out\\Setup.exe")},
        {"", "Setup", Join(f.projectDir, "Setup.exe")},
        {"out\\<AppName> <YEAR>", "<AppName>-<AppVersion>", Join(f.projectDir, "out\\Sample 2024\\Sample-1.0.exe")},
        {"  out  ", "Setup  ", Join(f.projectDir, "out\\Setup.exe")},
    };
    // One fixture serves every case, and only the folder and name change between them.
    for (const Case& c : cases) {
        f.project.setupFolder = c.folder;
        f.project.setupFileName = c.name;
        EXPECT_EQ(GetSetupFile(f.project, f.context), c.expected) << c.folder << " | " << c.name;
    }
}

// An absolute folder is used as given rather than joined under the project folder.
TEST(GetSetupFile, AbsoluteOutputFolderIsKept) {
    BuildFixture f;
    f.project.setupFolder = f.root / "elsewhere";
    EXPECT_EQ(GetSetupFile(f.project, f.context), Join(f.root / "elsewhere", "Setup.exe"));
}

// Counts below 1024 are shown as whole bytes, larger ones with two decimals in the largest unit
// they reach. 1048575 is just under 1 MB and stays "1024.00 KB", while 5 << 31 is 10 GB.
TEST(BytesToStr, PicksTheLargestUnitThatFitsOnce) {
    struct Case {
        uint64_t count;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 bytes"},        {1023, "1023 bytes"},    {1024, "1.00 KB"},
        {1536, "1.50 KB"},     {1048575, "1024.00 KB"}, {1048576, "1.00 MB"},
        {5u << 20, "5.00 MB"}, {1ull << 30, "1.00 GB"}, {5ull << 31, "10.00 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(BytesToStr(c.count), c.text) << c.count;
}

// /s takes the following argument as the project to build, /nof and /W set their flags, and
// switches match in any case. A bare argument is a project to open, and a trailing /S still yields
// a present but empty project.
TEST(BuilderArguments, SwitchesCompareWithoutCaseAndSTakesTheNextArgument) {
    BuilderArguments a = ParseBuilderArguments({"/s", "my project.vip", "/nof", "/W"});
    ASSERT_TRUE(a.unattendedProject.has_value());
    EXPECT_EQ(*a.unattendedProject, "my project.vip");
    EXPECT_TRUE(a.noFileOptionsCompaction);
    EXPECT_TRUE(a.saveAfterVersionUpdate);
    EXPECT_FALSE(a.projectToOpen.has_value());

    BuilderArguments open = ParseBuilderArguments({"project.vip"});
    EXPECT_FALSE(open.unattendedProject.has_value());
    EXPECT_EQ(open.projectToOpen.value_or(""), "project.vip");

    BuilderArguments missing = ParseBuilderArguments({"/S"});
    ASSERT_TRUE(missing.unattendedProject.has_value());
    EXPECT_TRUE(missing.unattendedProject->empty());
}

}  // namespace
}  // namespace build
