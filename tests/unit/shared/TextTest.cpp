#include "shared/text/Decimal.h"
#include "shared/text/Text.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    std::string_view in;
    std::string_view out;
};

// Upper case follows Windows: letters of ASCII, Latin-1, Latin Extended-A, modern Greek and basic
// Cyrillic get their capitals; ß, ı, ſ and the final sigma keep their form, as everything else does.
TEST(TextCase, UpperCaseAgreesWithWindows) {
    const Pair cases[] = {
        {"", ""},
        {"abc xyz 09!", "ABC XYZ 09!"},
        {"Français", "FRANÇAIS"},
        {"Español", "ESPAÑOL"},
        {"Straße", "STRAßE"},
        {"ÿ", "Ÿ"},
        {"łódź ščř ő", "ŁÓDŹ ŠČŘ Ő"},
        {"ı ſ µ ς", "ı ſ µ ς"},
        {"日本", "日本"},
        {"Русский Ελληνικά", "РУССКИЙ ΕΛΛΗΝΙΚΆ"},
        {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80X"},
        {std::string_view("a\0b", 3), std::string_view("A\0B", 3)},
    };
    for (const Pair& c : cases) EXPECT_EQ(text::UpperCase(c.in), c.out) << c.in;
}

// Comparisons ignore case the same way, and positions are byte offsets into the original text
// even where upper-casing changes a character's length.
TEST(TextCase, ComparisonsAndSearchIgnoreCase) {
    EXPECT_TRUE(text::EqualsNoCase("FRANÇAIS", "français"));
    EXPECT_TRUE(text::EqualsNoCase("Setup", "sETUP"));
    EXPECT_FALSE(text::EqualsNoCase("Setup", "Setup "));
    EXPECT_FALSE(text::EqualsNoCase("é", "e"));

    struct Find {
        std::string_view haystack, needle;
        size_t from, expected;
    };
    const Find finds[] = {
        {"Hello World", "WORLD", 0, 6},
        {"Hello World", "o", 5, 7},
        {"Hello", "", 2, 2},
        {"Hello", "x", 0, std::string::npos},
        {"abc", "abcd", 0, std::string::npos},
        {"abc", "a", 4, std::string::npos},
        {"ééX", "éx", 0, 2},              // é is two bytes; the match starts at byte 2
        {"Ça va, ÇA VA", "ça va", 1, 8},  // "Ç" is two bytes
    };
    for (const Find& f : finds) {
        EXPECT_EQ(text::FindNoCase(f.haystack, f.needle, f.from), f.expected) << f.haystack << " / " << f.needle;
    }

    EXPECT_TRUE(text::StartsWithNoCase("<InstallDir>\\App", "<installdir>"));
    EXPECT_FALSE(text::StartsWithNoCase("<Inst", "<InstallDir>"));
    EXPECT_TRUE(text::EndsWithNoCase("Setup.EXE", ".exe"));
    EXPECT_TRUE(text::EndsWithNoCase("x", ""));
    EXPECT_FALSE(text::EndsWithNoCase("exe", ".exe"));
    EXPECT_TRUE(text::StartsWithNoCase("Été 2024", "éTÉ"));
    EXPECT_FALSE(text::StartsWithNoCase("Ét", "Été"));
    EXPECT_TRUE(text::EndsWithNoCase("Größe", "RÖßE"));
    EXPECT_FALSE(text::EndsWithNoCase("Größe", "RÖSSE"));
}

TEST(TextEdit, TrimAndReplace) {
    EXPECT_EQ(text::Trim(" \t\r\n a b \x01"), "a b");
    EXPECT_EQ(text::Trim("   "), "");
    EXPECT_EQ(text::Trim("é "), "é");

    EXPECT_EQ(text::ReplaceAll("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(text::ReplaceAll("aaa", "aa", "a"), "aa");  // one pass, no rescanning
    EXPECT_EQ(text::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(text::ReplaceAllNoCase("<APPNAME> by <appname>", "<AppName>", "Tool"), "Tool by Tool");
    EXPECT_EQ(text::ReplaceAllNoCase("éÉ-ee", "É", "_"), "__-ee");
    EXPECT_EQ(text::ReplaceAllNoCase("Größe GRÖSSE", "grö", "X"), "Xße XSSE");

    EXPECT_EQ(text::ZeroPadded(7, 2), "07");
    EXPECT_EQ(text::ZeroPadded(2024, 4), "2024");
    EXPECT_EQ(text::ZeroPadded(12345, 2), "12345");  // never cut
    EXPECT_EQ(text::ZeroPadded(0, 0), "0");
}

// Conversions keep every character; invalid UTF-8 is read byte by byte as Windows-1252.
TEST(TextEncoding, ConversionsRoundTrip) {
    const std::string samples[] = {"", "plain", "Größe=Ωmega", "日本語", "\xF0\x9F\x98\x80 emoji"};
    for (const std::string& s : samples) {
        EXPECT_TRUE(text::IsValidUtf8(s)) << s;
        EXPECT_EQ(text::WideToUtf8(text::Utf8ToWide(s)), s) << s;
        EXPECT_EQ(text::Utf16LeToUtf8(text::Utf8ToUtf16Le(s)), s) << s;
    }
    EXPECT_EQ(text::Utf8ToUtf16Le("A\xE2\x82\xAC"), std::string("A\0\xAC\x20", 4));
    EXPECT_EQ(text::Utf8ToWide("\xF0\x9F\x98\x80").size(), sizeof(wchar_t) == 2 ? 2u : 1u);
    EXPECT_EQ(text::Utf16LeToUtf8(std::string("A\0B", 3)), "A\xEF\xBF\xBD");     // torn last unit
    EXPECT_EQ(text::Utf16LeToUtf8(std::string("\x3D\xD8", 2)), "\xEF\xBF\xBD");  // lone surrogate
    EXPECT_EQ(text::WideToUtf8(text::Utf8ToWide("caf\xE9 \x80")), "café €");
}

TEST(TextEncoding, Utf8Validity) {
    const std::string_view invalid[] = {
        "\x80",              // continuation without a start
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\xAF",      // overlong "/"
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xFF",
        "ok\xE9ok",
    };
    for (std::string_view s : invalid) EXPECT_FALSE(text::IsValidUtf8(s)) << testing::PrintToString(s);
    EXPECT_TRUE(text::IsValidUtf8(std::string_view("\0", 1)));
    EXPECT_TRUE(text::IsValidUtf8("\xF4\x8F\xBF\xBF"));
}

// ANSI is the system code page on Windows (Windows-1252 on the test systems) and Windows-1252 on
// Linux; characters it lacks become '?'.
TEST(TextEncoding, AnsiWindows1252) {
    EXPECT_EQ(text::AnsiToUtf8("Fran\xE7"
                               "ais \x80 \x9F"),
              "Français € Ÿ");
    EXPECT_EQ(text::Utf8ToAnsi("Français € Ÿ"),
              "Fran\xE7"
              "ais \x80 \x9F");
    EXPECT_EQ(text::Utf8ToAnsi("Ω日\xF0\x9F\x98\x80!"),
              "????"
              "!");  // one per UTF-16 unit, as Windows
    std::string all;
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
    }
    EXPECT_EQ(text::Utf8ToAnsi(text::AnsiToUtf8(all)), all);
}

// Item records: every "*?" becomes a line break and the lines are read, so an empty last field is
// lost and any line break inside the record splits it as well.
TEST(TextRecord, SplitLikeTheEngine) {
    using Fields = std::vector<std::string>;
    const struct {
        std::string_view record;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a*?b*?c", {"a", "b", "c"}},
        {"a*?b*?", {"a", "b"}},
        {"a*?*?", {"a", ""}},
        {"*?", {""}},
        {"*?b", {"", "b"}},
        {"a**?b", {"a*", "b"}},
        {"a*?b?*c", {"a", "b?*c"}},
        {"a\r\nb*?c", {"a", "b", "c"}},
        {"a\rb\n\nc", {"a", "b", "", "c"}},
        {"HKCU\\Software\\X*?v*?REG_SZ*?d*?Yes*?No*?", {"HKCU\\Software\\X", "v", "REG_SZ", "d", "Yes", "No"}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::SplitRecord(c.record), c.fields) << c.record;
}

TEST(TextRecord, JoinIsReadBackBySplitUnlessTheLastFieldIsEmpty) {
    using Fields = std::vector<std::string>;
    const Fields joinable[] = {{"a"}, {"a", "b", "c"}, {"", "x"}, {"a", "", "c"}, {"<Desktop>\\App.lnk", "1"}};
    for (const Fields& f : joinable) EXPECT_EQ(text::SplitRecord(text::JoinRecord(f)), f);
    EXPECT_EQ(text::JoinRecord({"a", "b", ""}), "a*?b*?");
    EXPECT_EQ(text::SplitRecord(text::JoinRecord({"a", "b", ""})), (Fields{"a", "b"}));
    EXPECT_EQ(text::JoinRecord({}), "");
}

TEST(TextLines, Separators) {
    EXPECT_EQ(text::ExpandLineSeparators("One<#>Two<#><#>"), "One\r\nTwo\r\n\r\n");
    EXPECT_EQ(text::ExpandLineSeparators("<#"), "<#");
    EXPECT_EQ(text::ExpandLanguageLineBreaks("Line 1%nLine 2%n"), "Line 1\r\nLine 2\r\n");
    EXPECT_EQ(text::CollapseLineBreaks("a\r\nb\nc\rd\r\n\r\n"), "a<#>b<#>c<#>d<#><#>");
    EXPECT_EQ(text::ExpandLineSeparators(text::CollapseLineBreaks("x\r\ny\r\n")), "x\r\ny\r\n");
}

// Per-language values: default#Name[text]Name2[text]. The first case-insensitive occurrence of the
// name followed by "[" wins, even inside a longer name; otherwise the part before "#".
TEST(TextLanguage, SelectLanguageText) {
    const struct {
        std::string_view value, language;
        bool disabled;
        std::string_view expected;
    } cases[] = {
        {"Calculator#Deutsch[Rechner]Français[Calculatrice]", "Deutsch", false, "Rechner"},
        {"Calculator#Deutsch[Rechner]Français[Calculatrice]", "FRANÇAIS", false, "Calculatrice"},
        {"Calculator#Deutsch[Rechner]Français[Calculatrice]", "English", false, "Calculator"},
        {"Calculator#Deutsch[Rechner]", "Deutsch", true, "Calculator#Deutsch[Rechner]"},
        {"Calculator#Deutsch[Rechner]", "deutsch", false, "Rechner"},
        {"Plain text", "Deutsch", false, "Plain text"},
        {"Has # but no bracket", "Deutsch", false, "Has # but no bracket"},
        {"Array[0]", "English", false, "Array[0]"},  // "[" without "#": whole value
        {"Array[0]", "Array", false, "0"},
        {"App#Deutsch[Open", "Deutsch", false, "Open"},  // no "]": to the end
        {"App#Deutsch[]", "Deutsch", false, ""},
        {"App#SchweizerDeutsch[Grüezi]Deutsch[Hallo]", "Deutsch", false, "Grüezi"},  // plain substring
        {"App#Deutsch[A]Deutsch[B]", "Deutsch", false, "A"},
        {"A#B#Deutsch[x]", "English", false, "A"},
        {"#Deutsch[x]", "English", false, ""},
        {"App#Deutsch[x]", "", false, "x"},  // empty name: the first "["
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::SelectLanguageText(c.value, c.language, c.disabled), c.expected)
            << c.value << " / " << c.language;
    }
}

// The builder's reading for the project's default language follows the same rules.
TEST(TextLanguage, DefaultLanguageText) {
    const struct {
        std::string_view value, language, expected;
    } cases[] = {
        {"My App#Deutsch[Meine App]", "English", "My App"},
        {"My App#Deutsch[Meine App]", "Deutsch", "Meine App"},
        {"My App#English[Mine]", "ENGLISH", "Mine"},
        {"[Beta] App", "English", "[Beta] App"},
        {"No tags", "Deutsch", "No tags"},
        {"App#Česky[Aplikace]", "česky", "Aplikace"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::DefaultLanguageText(c.value, c.language), c.expected) << c.value;
}

// Garbage never crashes the text helpers and always comes back as valid UTF-8.
TEST(TextEncoding, GarbageStaysValid) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    EXPECT_TRUE(text::IsValidUtf8(text::UpperCase(garbage)));
    EXPECT_TRUE(text::IsValidUtf8(text::WideToUtf8(text::Utf8ToWide(garbage))));
    EXPECT_TRUE(text::IsValidUtf8(text::AnsiToUtf8(garbage)));
    EXPECT_TRUE(text::IsValidUtf8(text::Utf16LeToUtf8(garbage)));
    (void)text::SplitRecord(garbage);
    (void)text::SelectLanguageText(garbage, garbage.substr(100, 20));
    (void)text::FindNoCase(garbage, garbage.substr(1000, 50));
}

}  // namespace
