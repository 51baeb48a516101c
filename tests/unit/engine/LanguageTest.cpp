// Language files: display names, the choice of language, message lookup with placeholders and the
// engine's fallbacks, and the window title rule.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Language.h"
#include "engine/core/MessageKeys.h"

using namespace engine;

// The suffix removed is "vi.lng", matched without regard to case, as "VI.LNG" shows. A name that
// is only the suffix, or lacks "vi", gives empty text.
TEST(Language, DisplayNameIsTheFileNameWithoutItsSuffix) {
    EXPECT_EQ(LanguageDisplayName("Englishvi.lng"), "English");
    EXPECT_EQ(LanguageDisplayName("Fran\xC3\xA7"
                                  "aisVI.LNG"),
              "Fran\xC3\xA7"
              "ais");
    EXPECT_EQ(LanguageDisplayName("vi.lng"), "");
    EXPECT_EQ(LanguageDisplayName("English.lng"), "");
}

// "Broken" has no id, standing for a file whose identifier cannot be read. Example: with system id
// 2055, "Deutsch" (1031) does not match because only the full identifier counts, so "English" is
// chosen by... rather, the row expects index 1. With system id 0 and default "None", nothing
// matches and the result is nullopt.
TEST(Language, Choice) {
    std::map<std::string, std::optional<uint32_t>> ids{
        {"English", 1033}, {"Deutsch", 1031}, {"Broken", std::nullopt}, {"Schweiz", 2055}};
    struct Case {
        std::vector<std::string> names;
        const char* defaultLanguage;
        bool autoDetect;
        uint32_t systemId;
        std::optional<size_t> expected;
    } cases[] = {
        {{}, "English", false, 0, std::nullopt},
        {{"Deutsch"}, "English", false, 0, 0},                // one entry: the default is not read
        {{"Deutsch", "English"}, "english", false, 1031, 1},  // default, ignoring case
        {{"Deutsch", "English"},
         "Fran\xC3\xA7"
         "ais",
         false,
         1031,
         std::nullopt},  // matches neither
        {{"Deutsch", "English"},
         "Fran\xC3\xA7"
         "ais",
         true,
         1031,
         0},                                                 // detection picks one
        {{"Deutsch", "English"}, "English", true, 1031, 0},  // detection wins over the default
        {{"Deutsch", "English"}, "English", true, 2055, 1},  // full identifier only: 1031 != 2055
        {{"Broken", "Schweiz"}, "None", true, 2055, 1},      // an unreadable file is skipped
        {{"Broken", "English"}, "None", true, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // ids.at throws for a name not in the map, so every name in a row must appear there.
        auto idOf = [&](size_t i) { return ids.at(c.names[i]); };
        EXPECT_EQ(ChooseLanguage(c.names, c.defaultLanguage, c.autoDetect, c.systemId, idOf), c.expected)
            << c.defaultLanguage << " " << c.systemId;
    }
}

// Example: one argument and three "%s" repeat "1.0" each time. "%%" becomes "%". With no argument,
// "%s" becomes empty. A lone trailing "%" is kept.
TEST(Language, PlaceholdersAreFilledInOrderAndTheLastRepeats) {
    EXPECT_EQ(FillPlaceholders("File %s exists", {"a.txt"}), "File a.txt exists");
    EXPECT_EQ(FillPlaceholders("%s and %s", {"x", "y"}), "x and y");
    EXPECT_EQ(FillPlaceholders("v%s, v%s, v%s", {"1.0"}), "v1.0, v1.0, v1.0");
    EXPECT_EQ(FillPlaceholders("100%% %s", {"done"}), "100% done");
    EXPECT_EQ(FillPlaceholders("no args %s", {}), "no args ");
    EXPECT_EQ(FillPlaceholders("trailing %", {"x"}), "trailing %");
}

// Only the first "&&" is collapsed; later ones stay doubled.
TEST(Language, WindowTitleShowsOnlyTheFirstDoubleAmpersandAsOne) {
    EXPECT_EQ(WindowTitleText("Tom && Jerry && Friends Setup"), "Tom & Jerry && Friends Setup");
    EXPECT_EQ(WindowTitleText("A & B"), "A & B");
}

// An empty document yields the engine's fallback for some keys and empty text for others, such as
// Buttons 7, Install 11 and Messages 1.
TEST(Language, MissingKeysGiveTheFallbacksOrEmptyText) {
    LanguageFile empty("English", ini::IniDocument::Parse(""));
    struct Case {
        const char* section;
        int key;
        const char* expected;
    } cases[] = {
        {"Buttons", 0, "< Back"},
        {"Buttons", 1, "Next >"},
        {"Buttons", 2, "Cancel"},
        {"Buttons", 3, "Install"},
        {"Buttons", 12, "Print"},
        {"Buttons", 7, ""},
        {"Install", 2, "Copying files..."},
        {"Install", 13, "Extracting files..."},
        {"Install", 11, ""},
        {"Messages", 14, "Error creating file:"},
        {"Messages", 36, "Continue anyway?"},
        {"Messages", 1, ""},
        {"AdditionalTasks", 9, "Run the program on Windows startup"},
    };
    for (const Case& c : cases) EXPECT_EQ(empty.Text(c.section, c.key), c.expected) << c.section << c.key;
    // rfind with position 0 tests that the message starts with the quoted argument.
    EXPECT_EQ(empty.Message(msg::kPrerequisiteNotInstalled, {"Java"}).rfind("\"Java\" was not installed", 0), 0u);
}

// Section names match without regard to case, and "%n" in a value becomes CRLF. A key that is
// present but empty gives empty text, not the engine fallback.
TEST(Language, FileTextsWinAndLineBreakMarkersBecomeCrLf) {
    LanguageFile f("Deutsch", ini::IniDocument::Parse("[Info]\r\nlng=de\r\nid=1031\r\n[Buttons]\r\n0=< Zur\xC3\xBC"
                                                      "ck\r\n"
                                                      "[Messages]\r\n12=Datei %s existiert.%n\xC3\x9C"
                                                      "berschreiben?\r\n14=\r\n"));
    EXPECT_EQ(f.Text("buttons", 0),
              "< Zur\xC3\xBC"
              "ck");
    EXPECT_EQ(f.Message(msg::kFileExists, {"C:\\a.txt"}),
              "Datei C:\\a.txt existiert.\r\n\xC3\x9C"
              "berschreiben?");
    EXPECT_EQ(f.Message(msg::kFileCreateError), "");  // present but empty: the file's text is used
    EXPECT_EQ(f.LanguageId(), 1031u);
    EXPECT_EQ(f.LanguageCode(), "de");
    // An id that is not a number reads as 0.
    EXPECT_EQ(LanguageFile("X", ini::IniDocument::Parse("[Info]\r\nid=abc\r\n")).LanguageId(), 0u);
}
