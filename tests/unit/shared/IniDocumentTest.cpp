#include "shared/ini/IniDocument.h"

#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string Utf16Le(std::string_view utf8) { return std::string("\xFF\xFE") + text::Utf8ToUtf16Le(utf8); }

std::string Utf16Be(std::string_view utf8) {
    std::string le = text::Utf8ToUtf16Le(utf8);
    for (size_t i = 0; i + 1 < le.size(); i += 2) std::swap(le[i], le[i + 1]);
    return "\xFE\xFF" + le;
}

// Names compare without regard to case; a value is everything after the first "=", spaces kept.
TEST(IniRead, NamesAndValues) {
    const auto doc = ini::IniDocument::Parse(
        "[Setup]\r\n"
        "AppName=My App\r\n"
        "  Spaced Key  =  padded value  \r\n"
        "Formula=a=b=c\r\n"
        "Empty=\r\n"
        "=no name\r\n"
        "[Größe]\r\n"
        "Ωmega=ω\r\n");
    EXPECT_EQ(doc.ReadString("SETUP", "appname"), "My App");
    EXPECT_EQ(doc.ReadString("setup", "Spaced Key"), "  padded value  ");
    EXPECT_EQ(doc.ReadString("Setup", "Formula"), "a=b=c");
    EXPECT_EQ(doc.ReadString("Setup", "Empty", "default"), "");
    EXPECT_TRUE(doc.HasKey("Setup", "Empty"));
    EXPECT_EQ(doc.ReadString("Setup", ""), "no name");
    EXPECT_EQ(doc.ReadString("Setup", "Missing", "default"), "default");
    EXPECT_EQ(doc.ReadString("Missing", "AppName", "d"), "d");
    EXPECT_EQ(doc.ReadString("GRÖSSE", "ΩMEGA", "absent"), "absent");  // ß has no capital
    EXPECT_EQ(doc.ReadString("GRÖßE", "ΩMEGA"), "ω");
    EXPECT_EQ(doc.KeyCount("setup"), 5u);
    EXPECT_EQ(doc.KeyCount("none"), 0u);
    ASSERT_EQ(doc.Sections().size(), 2u);
    EXPECT_EQ(doc.Sections()[1].name, "Größe");
}

// Line rules: LF, CR LF and CR all end lines; comments, blank lines, lines without "=" and lines
// before the first header hold no keys; a repeated header adds to the first section of that name;
// of two equal keys the first is read.
TEST(IniRead, LineRules) {
    const auto doc = ini::IniDocument::Parse(
        "Stray=before any section\n"
        "; comment\r"
        "[A]\n"
        ";Key=commented\n"
        "no equals sign\n"
        "  [ B ]  \r\n"
        "key=first\r\n"
        "KEY=second\r\n"
        "[a]\r\n"
        "late=1\r\n"
        "[b]\n"
        "key=third");
    EXPECT_FALSE(doc.HasKey("A", ";Key"));
    EXPECT_FALSE(doc.HasSection(""));
    EXPECT_EQ(doc.KeyCount("A"), 1u);
    EXPECT_EQ(doc.ReadString("A", "late"), "1");
    EXPECT_EQ(doc.ReadString("B", "key"), "first");
    EXPECT_EQ(doc.KeyCount("B"), 3u);
    ASSERT_EQ(doc.Sections().size(), 2u);
    EXPECT_EQ(doc.Sections()[1].name, "B");
    for (const ini::Section& s : doc.Sections()) {
        for (const ini::Entry& e : s.entries) EXPECT_NE(e.key, "Stray");
    }
}

// Typed reads: flags and integers take an optional sign and decimal digits only, decimals digits
// only (64-bit); anything else, and an absent key, gives the caller's default.
TEST(IniRead, TypedValuesFallBackToDefault) {
    const struct {
        std::string_view value;
        std::optional<int64_t> integer;
        std::optional<uint64_t> decimal;
    } cases[] = {
        {"0", 0, 0},
        {"1", 1, 1},
        {"-5", -5, std::nullopt},
        {"+7", 7, std::nullopt},
        {"0042", 42, 42},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"yes", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"9223372036854775807", INT64_MAX, 9223372036854775807ull},
        {"-9223372036854775808", INT64_MIN, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808ull},
        {"18446744073709551615", std::nullopt, UINT64_MAX},
        {"18446744073709551616", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ini::IniDocument doc;
        doc.WriteString("S", "K", c.value);
        const std::string label = "value \"" + std::string(c.value) + "\"";
        EXPECT_EQ(ini::ParseInteger(c.value), c.integer) << label;
        EXPECT_EQ(doc.ReadInteger("S", "K", 123), c.integer.value_or(123)) << label;
        EXPECT_EQ(doc.ReadDecimal("S", "K", 77), c.decimal.value_or(77)) << label;
        for (bool def : {false, true}) {
            EXPECT_EQ(doc.ReadFlag("S", "K", def), c.integer ? *c.integer != 0 : def) << label;
        }
    }
    const ini::IniDocument empty;
    EXPECT_TRUE(empty.ReadFlag("S", "K", true));
    EXPECT_EQ(empty.ReadInteger("S", "K", -1), -1);
    EXPECT_EQ(empty.ReadDecimal("S", "K", 5), 5u);
}

// Every encoding is recognised, read to the same text, and written back byte for byte when asked to
// keep it; the plain write is UTF-8 with BOM.
TEST(IniEncoding, ReadAndKeep) {
    const std::string body = "[Größe]\r\nΩmega=Français\r\n";
    const std::string ansiBody =
        "[Gr\xF6\xDF"
        "e]\r\nKey=Fran\xE7"
        "ais\r\n";
    const struct {
        std::string bytes;
        ini::Encoding encoding;
    } cases[] = {
        {body, ini::Encoding::Utf8},
        {std::string(kBom) + body, ini::Encoding::Utf8Bom},
        {Utf16Le(body), ini::Encoding::Utf16Le},
        {Utf16Be(body), ini::Encoding::Utf16Be},
    };
    for (const auto& c : cases) {
        const auto doc = ini::IniDocument::Parse(c.bytes);
        EXPECT_EQ(doc.SourceEncoding(), c.encoding);
        EXPECT_EQ(doc.ReadString("GRÖßE", "ωMEGA"), "Français");
        EXPECT_EQ(doc.Serialize(true), c.bytes);
        EXPECT_EQ(doc.Serialize(), std::string(kBom) + body);
    }
    const auto ansi = ini::IniDocument::Parse(ansiBody);
    EXPECT_EQ(ansi.SourceEncoding(), ini::Encoding::Ansi);
    EXPECT_EQ(ansi.ReadString("Größe", "Key"), "Français");
    EXPECT_EQ(ansi.Serialize(true), ansiBody);
    EXPECT_EQ(ansi.Serialize(), std::string(kBom) + "[Größe]\r\nKey=Français\r\n");
}

// A file read and written again keeps every section, key, value, comment and blank line in order.
TEST(IniRoundTrip, KeepsEverything) {
    const std::string files[] = {
        "",
        "[Setup]\r\nA=1\r\n",
        "; Project file\r\n\r\n[Setup]\r\nB=2\r\nA=1\r\n\r\n; list\r\n[Files]\r\n0=<InstallDir>\\a.exe?11\r\n"
        "1=<InstallDir>\\Docs\\?10\r\n; trailing comment\r\n\r\n",
        "orphan line\r\nx=before sections\r\n[S]\r\nk=v\r\nnot a key\r\nk2=v2\r\n",
        "[S]\r\nk=first\r\nK=second\r\n",
        "; only a comment\r\n",
    };
    for (const std::string& file : files) {
        const std::string bytes = std::string(kBom) + file;
        const auto doc = ini::IniDocument::Parse(bytes);
        EXPECT_EQ(doc.Serialize(), bytes) << file;
        EXPECT_EQ(ini::IniDocument::Parse(doc.Serialize()).Serialize(), bytes) << file;
    }
    // Other line ends are written as CR LF, and a last line without one gets it.
    EXPECT_EQ(ini::IniDocument::Parse("[S]\nk=v\rj=w").Serialize(), std::string(kBom) + "[S]\r\nk=v\r\nj=w\r\n");
}

// Writes update a key in place, append new keys and sections in order, and cannot add lines.
TEST(IniWrite, UpdatesAppendsAndErases) {
    auto doc = ini::IniDocument::Parse("; head\r\n[Setup]\r\nA=1\r\n; about B\r\nB=2\r\n; tail\r\n");
    doc.WriteString("setup", "b", "two");
    doc.WriteString("Setup", "C", "3");
    doc.WriteInteger("GUI", "Width", -40);
    doc.WriteFlag("GUI", "Show", true);
    EXPECT_EQ(
        doc.Serialize(),
        std::string(kBom) +
            "; head\r\n[Setup]\r\nA=1\r\n; about B\r\nB=two\r\nC=3\r\n; tail\r\n\r\n[GUI]\r\nWidth=-40\r\nShow=1\r\n");

    doc.WriteString("Setup", "Evil", "x\r\n[Injected]\r\nKey=1");
    doc.WriteString("Multi\nLine", "k\r", "v");
    const auto reread = ini::IniDocument::Parse(doc.Serialize());
    EXPECT_FALSE(reread.HasSection("Injected"));
    EXPECT_EQ(reread.ReadString("Setup", "Evil"), "x  [Injected]  Key=1");
    EXPECT_EQ(reread.ReadString("Multi Line", "k"), "v");

    doc.EraseKey("SETUP", "b");
    EXPECT_FALSE(doc.HasKey("Setup", "B"));
    EXPECT_EQ(doc.ReadString("Setup", "C"), "3");
    doc.EraseSection("gui");
    EXPECT_FALSE(doc.HasSection("GUI"));
    EXPECT_EQ(doc.ReadString("Multi Line", "k"), "v");
    doc.EraseKey("none", "x");
    doc.EraseSection("none");
    EXPECT_EQ(doc.Sections().size(), 2u);
}

// Erasing a key removes every copy of it; the keys after it are still found.
TEST(IniWrite, EraseDuplicatesKeepsIndex) {
    auto doc = ini::IniDocument::Parse("[S]\r\na=1\r\nb=2\r\nA=3\r\nc=4\r\n");
    doc.EraseKey("s", "A");
    EXPECT_FALSE(doc.HasKey("S", "a"));
    EXPECT_EQ(doc.KeyCount("S"), 2u);
    EXPECT_EQ(doc.ReadString("S", "c"), "4");
    doc.WriteString("S", "a", "new");
    EXPECT_EQ(doc.Sections()[0].entries.back().key, "a");
}

// Damaged and odd input is read without crashing, to a defined result.
TEST(IniDamaged, NeverCrashes) {
    std::string binary;
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 2654435761u) >> 24);
    const std::string hugeLine = "[S]\r\nk=" + std::string(10 * 1024 * 1024, 'x') + "\r\n";
    const struct {
        std::string bytes;
        size_t sections;
    } cases[] = {
        {std::string(kBom), 0},
        {"\xFF\xFE", 0},
        {std::string("\xFF\xFE[\0S\0]\0x", 9), 1},        // odd length UTF-16
        {std::string("[S]\r\nk=a\0b\r\n\0\0\0", 16), 1},  // NUL bytes
        {"[", 0},
        {"[unterminated\r\nk=v\r\n", 0},
        {"]\r\n[]\r\n=\r\n", 1},
        {"\r\n\r\n\n\n\r\r", 0},
        {"[S]" + std::string(1000, '='), 1},
        {hugeLine, 1},
    };
    for (const auto& c : cases) {
        const auto doc = ini::IniDocument::Parse(c.bytes);
        EXPECT_EQ(doc.Sections().size(), c.sections) << testing::PrintToString(c.bytes.substr(0, 40));
        const std::string out = doc.Serialize();
        EXPECT_TRUE(text::IsValidUtf8(out.substr(kBom.size())));
        EXPECT_EQ(ini::IniDocument::Parse(out).Serialize(), out);
    }
    EXPECT_EQ(ini::IniDocument::Parse(hugeLine).ReadString("S", "k").size(), 10u * 1024 * 1024);
    EXPECT_EQ(ini::IniDocument::Parse(std::string("[S]\r\nk=a\0b", 10)).ReadString("S", "k"), std::string("a\0b", 3));
    const auto garbage = ini::IniDocument::Parse(binary);
    EXPECT_TRUE(text::IsValidUtf8(garbage.Serialize().substr(kBom.size())));
}

// Any mix of INI punctuation, line breaks, NULs and stray bytes reads to a document whose written
// form is valid UTF-8, reads back to the same values and is written again unchanged.
TEST(IniDamaged, RandomInputsReadBackStably) {
    const std::string_view pieces[] = {"[",    "]",    "=",    ";",   "\r", "\n",
                                       "\r\n", "a",    "B",    "é",   " ",  std::string_view("\0", 1),
                                       "\xFF", "\xFE", "\xC3", "k=v", "[s]"};
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        const uint32_t length = next() % 40;
        for (uint32_t i = 0; i < length; ++i) input += pieces[next() % std::size(pieces)];
        const auto doc = ini::IniDocument::Parse(input);
        const std::string out = doc.Serialize();
        ASSERT_TRUE(text::IsValidUtf8(out.substr(kBom.size()))) << testing::PrintToString(input);
        const auto reread = ini::IniDocument::Parse(out);
        ASSERT_EQ(reread.Serialize(), out) << testing::PrintToString(input);
        for (const ini::Section& section : doc.Sections()) {
            for (const ini::Entry& entry : section.entries) {
                ASSERT_EQ(reread.ReadString(section.name, entry.key), doc.ReadString(section.name, entry.key))
                    << testing::PrintToString(input);
            }
        }
    }
}

// Load and Save go through the real file APIs, with non-ASCII folder, file, key and value names.
TEST(IniFile, SaveAndLoadNonAscii) {
    TempDir dir;
    const std::string folder = dir / "Tést";
    ASSERT_TRUE(fs::CreateDirectories(folder));
    const std::string path = folder + TempDir::kSep + "Größe.ini";

    ini::IniDocument doc;
    doc.WriteString("Einstellungen", "Größe", "Ωmega");
    doc.WriteString("Français", "Clé", "Valeur été");
    ASSERT_TRUE(doc.Save(path));
    EXPECT_EQ(fs::ReadWholeFile(path), doc.Serialize());

    const auto loaded = ini::IniDocument::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->ReadString("einstellungen", "GRÖßE"), "Ωmega");
    EXPECT_EQ(loaded->ReadString("FRANÇAIS", "clé"), "Valeur été");
    EXPECT_EQ(loaded->SourceEncoding(), ini::Encoding::Utf8Bom);

    EXPECT_FALSE(ini::IniDocument::Load(folder + TempDir::kSep + "missing.ini").has_value());
}

// A save keeps the file's encoding when asked, and a failed save leaves the old file as it was.
TEST(IniFile, SaveKeepsEncodingAndOldFileOnFailure) {
    TempDir dir;
    const std::string path = dir / "app.ini";
    const std::string original = Utf16Le("[S]\r\nk=v\r\n");
    ASSERT_TRUE(fs::WriteWholeFile(path, original));
    auto doc = ini::IniDocument::Load(path);
    ASSERT_TRUE(doc.has_value());
    doc->WriteString("S", "new", "ü");
    ASSERT_TRUE(doc->Save(path, true));
    EXPECT_EQ(fs::ReadWholeFile(path), Utf16Le("[S]\r\nk=v\r\nnew=ü\r\n"));

    // The save writes a temporary file beside the target first; a folder in its place makes that fail.
    ASSERT_TRUE(fs::CreateDirectories(path + ".vtmp"));
    doc->WriteString("S", "k", "changed");
    EXPECT_FALSE(doc->Save(path));
    EXPECT_EQ(fs::ReadWholeFile(path), Utf16Le("[S]\r\nk=v\r\nnew=ü\r\n"));

    EXPECT_FALSE(doc->Save(dir / "no such folder" + TempDir::kSep + "x.ini"));
}

}  // namespace
