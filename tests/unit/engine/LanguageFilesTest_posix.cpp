// The engine language files we ship define every key the engine and the uninstaller and update
// checker read, and every translation keeps the "%s" placeholders of the English text.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Language.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "tests/support/SourceTree.h"

namespace {

// The files are read from the source tree under languages/engine.
std::string LanguagesFolder() { return testing_support::SourceTree() + "/languages/engine/"; }

// Lists the numbered keys each section must define. Gaps, such as Buttons 4 to 6, are keys not
// required. Uninstall 0 to 9 and Updater 0 to 28 are filled by the loops. The result is flattened
// into (section, key) pairs with the key as a decimal string.
std::vector<std::pair<std::string, std::string>> RequiredKeys() {
    std::map<std::string, std::vector<int>> keys{
        {"Title", {0}},
        {"Language", {0, 1}},
        {"Buttons", {0, 1, 2, 3, 7, 8, 11, 12}},
        {"Welcome", {0, 1, 2}},
        {"LicenseAgreement", {0, 1, 2, 3, 4}},
        {"Readme", {0, 1, 2}},
        {"UserInformation", {0, 1, 2, 3, 4}},
        {"DestinationFolder", {0, 1, 2, 4, 5, 6, 7}},
        {"AdditionalTasks", {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12}},
        {"ReadyToInstall", {0, 1, 2}},
        {"Install", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}},
        {"SetupComplete", {0, 1, 2, 3, 4, 6, 7, 8, 9}},
        {"Messages", {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                      19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37}},
    };
    for (int i = 0; i <= 9; ++i) keys["Uninstall"].push_back(i);
    for (int i = 0; i <= 28; ++i) keys["Updater"].push_back(i);
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [section, numbers] : keys)
        for (int n : numbers) out.emplace_back(section, std::to_string(n));
    return out;
}

// Counts literal "%s" occurrences, moving past each match, so "%s%s" gives 2. The "%s" inside
// "%%s" also counts.
size_t Placeholders(const std::string& s) {
    size_t count = 0;
    for (size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + 2)) ++count;
    return count;
}

}  // namespace

// Only English must be UTF-8 with a BOM and carry id 1033. Every file needs a non-empty lng and a
// positive id. For English, the placeholder check compares the file with itself, so there only the
// non-empty check can fail.
TEST(LanguageFiles, DefineEveryKeyAndKeepThePlaceholders) {
    auto english = ini::IniDocument::Load(LanguagesFolder() + "English.lng");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->SourceEncoding(), ini::Encoding::Utf8Bom);
    EXPECT_EQ(english->ReadInteger("Info", "id", 0), 1033);
    for (const char* name : {"English.lng", "German.lng"}) {
        auto doc = ini::IniDocument::Load(LanguagesFolder() + name);
        ASSERT_TRUE(doc) << name;
        EXPECT_FALSE(doc->ReadString("Info", "lng").empty()) << name;
        EXPECT_GT(doc->ReadInteger("Info", "id", 0), 0) << name;
        for (auto& [section, key] : RequiredKeys()) {
            std::string value = doc->ReadString(section, key);
            EXPECT_FALSE(value.empty()) << name << " [" << section << "] " << key;
            EXPECT_EQ(Placeholders(value), Placeholders(english->ReadString(section, key)))
                << name << " [" << section << "] " << key;
        }
    }
}

// Both files must load before their ids are compared. German's id must also be exactly 1031.
TEST(LanguageFiles, DifferInTheirLanguageIdentifiers) {
    auto english = ini::IniDocument::Load(LanguagesFolder() + "English.lng");
    auto german = ini::IniDocument::Load(LanguagesFolder() + "German.lng");
    ASSERT_TRUE(english && german);
    EXPECT_NE(english->ReadInteger("Info", "id", 0), german->ReadInteger("Info", "id", 0));
    EXPECT_EQ(german->ReadInteger("Info", "id", 0), 1031);
}
