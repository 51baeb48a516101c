/*
 * Checks that ReadRegistryExport turns the bytes of a registry editor export into registry list
 * rows, and how it reports what it cannot take. Each test passes whole file bytes and inspects the
 * returned RegistryImport: rows in file order, skipped entries with their line and problem, and a
 * single error whose presence makes Failed() true. Row builds the expected seven-column record.
 * Utf16File builds the encoded variant of a file. A file can be imported with some entries
 * skipped, but a failed file yields no rows.
 */
#include "builder/project/RegistryImport.h"

#include <gtest/gtest.h>

#include "shared/text/Text.h"

namespace project {
namespace {

using Problem = RegistryImportProblem;

// Only key, name, type and data vary between cases; every imported row is expected to carry "Yes",
// "Yes", "Default" in its last three columns.
Record Row(std::string key, std::string name, std::string type, std::string data) {
    return {std::move(key), std::move(name), std::move(type), std::move(data), "Yes", "Yes", "Default"};
}

// The two bytes FF FE are the UTF-16 little-endian byte order mark, so the reader must recognise
// the encoding from them rather than from the header text.
std::string Utf16File(std::string_view utf8) { return "\xFF\xFE" + text::Utf8ToUtf16Le(utf8); }

// Matches the key header in both v5 and v4, so every case except the last one, which has its own
// header, expects this key.
constexpr char kKey[] = "HKEY_CURRENT_USER\\Software\\Example";

// What the registry editor writes for each value type, in both formats.
TEST(RegistryImportTest, EveryExportedValueTypeBecomesARow) {
    struct Case {
        const char* name;
        std::string fileBytes;
        Record row;
    };
    // The version 5 header and the REGEDIT4 header differ in how hex(2) bytes decode:
    // 25,00,41,00,25,00,00,00 is read as UTF-16, 25,41,25,00 as single bytes, and both give "%A%"
    // without the closing zero.
    const std::string v5 = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Example]\r\n";
    const std::string v4 = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Example]\r\n";
    // Worked conversions: dword:0000000a becomes "10" and ffffffff becomes "-1", so DWORDs read as
    // signed 32-bit; hex bytes come out in lower case; a line ending in a backslash continues on
    // the next, its leading blanks dropped.
    const Case cases[] = {
        {"default value with escapes", v5 + "@=\"C:\\\\Program Files\\\\\\\"App\\\"\"\r\n",
         Row(kKey, "", "REG_SZ", "C:\\Program Files\\\"App\"")},
        {"named string", v5 + "\"Install Path\"=\"<InstallDir>\"\r\n",
         Row(kKey, "Install Path", "REG_SZ", "<InstallDir>")},
        {"name with quote and equals", v5 + "\"a\\\"=b\"=\"x\"\r\n", Row(kKey, "a\"=b", "REG_SZ", "x")},
        {"dword small", v5 + "\"Count\"=dword:0000000a\r\n", Row(kKey, "Count", "REG_DWORD", "10")},
        {"dword all bits", v5 + "\"Mask\"=DWORD:ffffffff\r\n", Row(kKey, "Mask", "REG_DWORD", "-1")},
        {"binary", v5 + "\"Blob\"=hex:01,FF,a0\r\n", Row(kKey, "Blob", "REG_BINARY", "01,ff,a0")},
        {"empty binary", v5 + "\"Empty\"=hex:\r\n", Row(kKey, "Empty", "REG_BINARY", "")},
        {"binary continued over lines", v5 + "\"Blob\"=hex:01,02,\\\r\n  03,04,\\\r\n  05\r\n",
         Row(kKey, "Blob", "REG_BINARY", "01,02,03,04,05")},
        {"expandable string in UTF-16", v5 + "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n",
         Row(kKey, "Path", "REG_EXPAND_SZ", "%A%")},
        {"expandable string in ANSI", v4 + "\"Path\"=hex(2):25,41,25,00\r\n",
         Row(kKey, "Path", "REG_EXPAND_SZ", "%A%")},
        {"DWORD in hex form", v5 + "\"N\"=hex(4):0a,00,00,00\r\n", Row(kKey, "N", "REG_DWORD", "10")},
        {"UTF-16 file", Utf16File(v5 + "\"Name\"=\"Größe\"\r\n"), Row(kKey, "Name", "REG_SZ", "Größe")},
        {"ANSI file",
         v4 + "\"Name\"=\"Gr\xF6\xDF"
              "e\"\r\n",
         Row(kKey, "Name", "REG_SZ", "Größe")},
        {"blanks around equals and LF lines", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\n\"V\" = \"1\"\n",
         Row("HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "V", "REG_SZ", "1")},
    };
    for (const Case& c : cases) {
        RegistryImport result = ReadRegistryExport(c.fileBytes);
        // Prints the error line so a case that unexpectedly failed shows where the reader stopped.
        EXPECT_FALSE(result.Failed()) << c.name << ": line " << result.error.line;
        ASSERT_EQ(result.rows.size(), 1u) << c.name;
        EXPECT_EQ(result.rows[0], c.row) << c.name;
        EXPECT_TRUE(result.skipped.empty()) << c.name;
    }
}

TEST(RegistryImportTest, KeysValuesAndCommentsKeepFileOrder) {
    // The comment line and the blank line give no rows, and "@" gives an empty value name.
    RegistryImport result = ReadRegistryExport(
        "Windows Registry Editor Version 5.00\r\n"
        "; exported for the test\r\n"
        "[HKEY_CURRENT_USER\\Software\\A]\r\n\"One\"=\"1\"\r\n@=\"default\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\A\\B]\r\n\"Two\"=dword:00000002\r\n");
    ASSERT_FALSE(result.Failed());
    EXPECT_EQ(result.rows, (std::vector<Record>{Row("HKEY_CURRENT_USER\\Software\\A", "One", "REG_SZ", "1"),
                                                Row("HKEY_CURRENT_USER\\Software\\A", "", "REG_SZ", "default"),
                                                Row("HKEY_CURRENT_USER\\Software\\A\\B", "Two", "REG_DWORD", "2")}));
}

// Deletions and types the list cannot hold are reported by line and never become rows that would
// write something else at install time.
TEST(RegistryImportTest, DeletionsAndOtherTypesAreSkippedWithTheirLines) {
    RegistryImport result = ReadRegistryExport(
        "Windows Registry Editor Version 5.00\r\n"    // file line 1
        "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"     // file line 2
        "[HKEY_CURRENT_USER\\Software\\A]\r\n"        // file line 3
        "\"Gone\"=-\r\n"                              // file line 4
        "\"Multi\"=hex(7):41,00,00,00,00,00\r\n"      // file line 5
        "\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"  // file line 6
        "\"Kept\"=\"yes\"\r\n");                      // file line 7
    ASSERT_FALSE(result.Failed());
    EXPECT_EQ(result.rows, (std::vector<Record>{Row("HKEY_CURRENT_USER\\Software\\A", "Kept", "REG_SZ", "yes")}));
    // Skips do not fail the import, so "Kept" still becomes a row while all four others are listed
    // in file order.
    ASSERT_EQ(result.skipped.size(), 4u);
    // hex(7) and hex(b) data are well-formed bytes yet still count as UnsupportedType, not as
    // BadHex.
    const std::pair<int, Problem> expected[] = {{2, Problem::DeletedKey},
                                                {4, Problem::DeletedValue},
                                                {5, Problem::UnsupportedType},
                                                {6, Problem::UnsupportedType}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.skipped[i].line, expected[i].first) << i;
        EXPECT_EQ(result.skipped[i].problem, expected[i].second) << i;
    }
}

// A damaged file is reported at its first faulty line and gives no rows at all, also when good
// values come before the fault.
TEST(RegistryImportTest, DamagedFileIsReportedByLineAndImportsNothing) {
    const std::string head = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"Good\"=\"1\"\r\n";
    const struct {
        std::string tail;
        int line;
        Problem problem;
    } cases[] = {
        {"\"N\"=dword:12xyz\r\n", 4, Problem::BadDword},
        {"\"N\"=dword:123456789\r\n", 4, Problem::BadDword},
        {"\"N\"=dword:\r\n", 4, Problem::BadDword},
        {"\"B\"=hex:01,0g\r\n", 4, Problem::BadHex},
        {"\"B\"=hex:01,,02\r\n", 4, Problem::BadHex},
        {"\"S\"=\"unclosed\r\n", 4, Problem::BadString},
        {"\"S\"=\"a\" tail\r\n", 4, Problem::BadString},
        {"\"Name=\"x\r\n", 4, Problem::BadValueName},
        {"\"Name\"\r\n", 4, Problem::BadValueName},
        {"[HKEY_CURRENT_USER\\Software\\B\r\n", 4, Problem::BadKeyLine},
        {"[]\r\n", 4, Problem::BadKeyLine},
        {"\"B\"=hex:01,\\\r\n", 4, Problem::UnfinishedValue},
        {"garbage\r\n", 4, Problem::UnknownLine},
        {"\"Q\"=qword:1\r\n", 4, Problem::UnknownLine},
    };
    for (const auto& c : cases) {
        RegistryImport result = ReadRegistryExport(head + c.tail);
        EXPECT_TRUE(result.Failed()) << c.tail;
        EXPECT_EQ(result.error.line, c.line) << c.tail;
        EXPECT_EQ(result.error.problem, c.problem) << c.tail;
        EXPECT_TRUE(result.rows.empty()) << c.tail;
        // Every problem kind tested here must have a non-empty description to show the user.
        EXPECT_FALSE(DescribeRegistryImportProblem(c.problem).empty());
    }
    // A value before any key header has no key to belong to and fails at its own line.
    RegistryImport outside = ReadRegistryExport("REGEDIT4\r\n\"V\"=\"1\"\r\n");
    EXPECT_EQ(outside.error.problem, Problem::ValueOutsideKey);
    EXPECT_EQ(outside.error.line, 2);
}

}  // namespace
}  // namespace project
