// The "DataSens" scrambling: its own inverse, and safe inside an item record and an INI line.
#include <gtest/gtest.h>

#include "shared/package/Scramble.h"
#include "shared/text/Text.h"

namespace {

// Covers the empty text, quotes, spaces, placeholders, the "*?" separator, several scripts, a
// character outside the BMP, and a whole record line.
const char* const kTexts[] = {
    "",
    "cmd.exe",
    "/C copy \"<InstallDir>\\a b.txt\" \"<AppData>\\x\" *? end",
    "https://example.com/setup.exe?id=<AppVersion>&x=1",
    "Fran\xC3\xA7"
    "ais \xC3\x9C"
    "ber Stra\xC3\x9F"
    "e \xC5\xB0",  // Latin-1 and Latin Extended-A
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE4\xB8\xAD\xE6\x96\x87 \xEA\xB0\x80",  // Cyrillic, CJK, Hangul
    "emoji \xF0\x9F\x98\x80 outside the BMP",
    "1. File exists|<InstallDir>\\a.exe||;2. Registry key exists|HKLM\\Software\\X||;",
};

TEST(Scramble, IsItsOwnInverse) {
    // Applying the scrambling twice must give back the input.
    for (const char* t : kTexts) EXPECT_EQ(package::Scramble(package::Scramble(t)), t) << t;
}

TEST(Scramble, KeepsLengthAndHidesPrintableText) {
    for (const char* t : kTexts) {
        std::string s = package::Scramble(t);
        // The length is compared in UTF-16 units, not bytes, so a character may change its UTF-8
        // byte count but never its unit count.
        EXPECT_EQ(text::Utf8ToUtf16Le(s).size(), text::Utf8ToUtf16Le(t).size()) << t;
        EXPECT_TRUE(text::IsValidUtf8(s)) << t;
        if (*t) EXPECT_NE(s, t);
    }
}

TEST(Scramble, PrintableAsciiNeverBecomesARecordSeparatorLineBreakOrZero) {
    std::string all;
    // Every printable ASCII character from 0x20 to 0x7E.
    for (int c = 0x20; c < 0x7F; ++c) all += static_cast<char>(c);
    std::string s = package::Scramble(all);
    // "*?" separates item record fields and '\r' and '\n' also split a record, so none of them may
    // appear in scrambled printable text.
    EXPECT_EQ(s.find("*?"), std::string::npos);
    EXPECT_EQ(s.find('*'), std::string::npos);
    EXPECT_EQ(s.find('?'), std::string::npos);
    EXPECT_EQ(s.find('\r'), std::string::npos);
    EXPECT_EQ(s.find('\n'), std::string::npos);
    EXPECT_EQ(s.find('\0'), std::string::npos);
    EXPECT_EQ(s.find('='), std::string::npos);  // nor breaks an INI line
}

}  // namespace
