// Builder texts: lookup with line breaks and fall backs, choosing the language file, and the shipped
// English file defining every key the builder looks up.
#include <gtest/gtest.h>

#include "builder/project/BuilderText.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// %n becomes \r\n, and the section name is matched in any letter case. An empty value and a
// missing key both give an empty string. A fallback replaces either one, as key 5 with "fallback"
// shows.
TEST(BuilderText, LookupTurnsPercentNIntoLineBreaks) {
    BuilderTexts texts;
    texts.LoadFromText("[Messages]\r\n4=File not found:%nCheck it.\r\n5=\r\n[Build]\r\n18=Packing:\r\n");
    EXPECT_EQ(texts.Get("Messages", 4), "File not found:\r\nCheck it.");
    EXPECT_EQ(texts.Get("messages", 4), "File not found:\r\nCheck it.");
    EXPECT_EQ(texts.Get("Messages", 5), "");
    EXPECT_EQ(texts.Get("Messages", 99), "");
    EXPECT_EQ(texts.Get("Build", 18, "Compressing:"), "Packing:");
    EXPECT_EQ(texts.Get("Build", 19, "Compressing:"), "Compressing:");
    EXPECT_EQ(texts.Get("Messages", 5, "fallback"), "fallback");
}

// Language files are read from Data\Lng under the given folder, one .ini per language.
TEST(BuilderText, LanguageFileChoice) {
    testing_support::TempDir dir;
    const std::string lng = dir / ToHostPath("Data\\Lng");
    ASSERT_TRUE(fs::CreateDirectories(lng));
    ASSERT_TRUE(fs::WriteWholeFile(lng + ToHostPath("\\English.ini"), "[Messages]\r\n0=English text\r\n"));
    ASSERT_TRUE(fs::WriteWholeFile(lng + ToHostPath("\\German.ini"), "[Messages]\r\n0=Deutscher Text\r\n"));
    struct Case {
        const char* language;
        const char* chosen;
        const char* text;
    };
    const Case cases[] = {
        {"German", "German", "Deutscher Text"},
        {"Klingon", "English", "English text"},  // a missing file falls back silently
        {"English", "English", "English text"},
    };
    for (const Case& c : cases) {
        BuilderTexts texts;
        // Load succeeds for each case. Klingon has no file, and English is chosen without an
        // error.
        ASSERT_TRUE(texts.Load(dir.Path(), c.language)) << c.language;
        EXPECT_EQ(texts.Language(), c.chosen);
        EXPECT_EQ(texts.Get("Messages", 0), c.text);
    }
    testing_support::TempDir empty;
    BuilderTexts texts;
    // A folder with no language files makes Load fail.
    EXPECT_FALSE(texts.Load(empty.Path(), "English"));
}

// The English file shipped with the builder.
std::string EnglishFilePath() { return testing_support::SourceTree() + "/languages/builder/English.ini"; }

// The file shipped with the builder is read from the source tree. Each listed key must give a
// non-empty text.
TEST(BuilderText, TheEnglishFileDefinesEveryKeyTheBuilderLooksUp) {
    BuilderTexts texts;
    const std::optional<std::string> file = fs::ReadWholeFile(EnglishFilePath());
    ASSERT_TRUE(file.has_value()) << EnglishFilePath();
    texts.LoadFromText(*file);
    struct Range {
        const char* section;
        std::vector<int> keys;
    };
    // span includes both ends: span(7, 11) gives the five keys 7, 8, 9, 10, 11.
    auto span = [](int from, int to) {
        std::vector<int> keys;
        for (int k = from; k <= to; ++k) keys.push_back(k);
        return keys;
    };
    // join appends the second list to a copy of the first, so nested joins build one list in
    // reading order.
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The gaps in each section are keys that are left out of this check.
    const std::vector<Range> ranges = {
        // Messages of the project file, the installation files, the build and the pre-build checks.
        {"Messages", join({0, 1, 2, 3, 4, 6, 7, 8, 9}, join(span(11, 21), {28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 41,
                                                                           45, 46, 47, 48, 49, 50, 56, 58, 59, 60}))},
        {"Build", join({0, 1, 2}, join(span(7, 11), span(18, 26)))},
        {"TreeView", span(0, 5)},
        {"Menu", join(span(0, 10), join({12}, join(span(13, 21),
                                                   join({23}, join(span(24, 31), join({33, 36, 37}, span(38, 44)))))))},
        {"TabInfo",
         join(span(0, 10),
              join(span(12, 14),
                   join(span(17, 21),
                        join(span(24, 27),
                             join({30, 34},
                                  join(span(36, 42),
                                       join(span(46, 51),
                                            join(span(53, 54), join({59}, join(span(60, 78), span(80, 83)))))))))))},
        {"TabInstall",
         join(span(0, 10),
              join(span(12, 15),
                   join({17, 19}, join(span(21, 35), join(span(40, 51), join(span(60, 69), span(71, 108)))))))},
        {"TabInterface",
         join({0, 1, 2, 5, 6},
              join(span(9, 35),
                   join({37, 41}, join(span(42, 45),
                                       join(span(47, 50),
                                            join({60, 61}, join(span(63, 68), join(span(70, 80), span(82, 91)))))))))},
        {"TabSystem", span(0, 42)},
        {"TabRegsiter", join(span(0, 15), span(20, 24))},
        {"Buttons", span(0, 14)},
        {"Options", join(span(0, 17), join(span(20, 23), join({25}, span(30, 41))))},
        {"Wizard", join({0}, span(4, 8))},
        {"SelectFile", span(0, 1)},
        {"Information", span(0, 7)},
        {"About", span(0, 4)},
    };
    for (const Range& range : ranges) {
        for (int key : range.keys) {
            EXPECT_FALSE(texts.Get(range.section, key).empty()) << range.section << "/" << key;
        }
    }
    // Choice lists given as one value are "#" lists.
    for (auto [section, key] :
         {std::pair{"TabInfo", 82}, {"TabInstall", 90}, {"TabInstall", 96}, {"TabInterface", 84}}) {
        // These keys must hold their choices as one value separated by "#".
        EXPECT_NE(texts.Get(section, key).find('#'), std::string::npos) << section << "/" << key;
    }
    for (auto [section, key] : {std::pair{"Messages", 2}, {"Messages", 8}, {"TabInstall", 51}, {"TabInstall", 99}}) {
        // These keys must hold a %s placeholder for the text inserted at run time.
        EXPECT_NE(texts.Get(section, key).find("%s"), std::string::npos) << section << "/" << key;
    }
}

}  // namespace
}  // namespace project
