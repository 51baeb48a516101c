// Reading a registry record: where its root points for each scope and right, which view it
// names, and how its data becomes a value of its type.
#include <gtest/gtest.h>

#include "engine/actions/RegistryRecord.h"

namespace actions {
namespace {

using logformat::RegistryView;
using reg::Root;

// Checks how a seven-field registry record becomes a request and how its data text becomes a typed
// value. ReadRegistryRecord takes the fields, an expander applied to some of them, and a pair of
// scope and rights flags; it returns a root, key path and value name, or nothing when it refuses
// the record. ViewFromField reads the view field and RegistryViewFor resolves it against the
// package's bitness. ConvertRegistryData converts the data by type name, and KeyLevels lists a
// path's levels; Same is the expander that returns its text unchanged.
std::string Same(std::string_view text) { return std::string(text); }

// Fields in order: key, value name, type, data, overwrite flag, remove-on-uninstall flag, view;
// only the key, type, data and view vary between calls.
std::vector<std::string> Record(const std::string& key, const std::string& type = "REG_SZ",
                                const std::string& data = "x", const std::string& view = "Default") {
    return {key, "Name", type, data, "Yes", "Yes", view};
}

// Short and long names, "HKDE" by scope, and the current-user remapping that applies only
// without administrator rights.
TEST(RegistryRecord, RootsByScopeAndRights) {
    // The flags go in as {currentUser, admin}, and an empty root means the record must be refused.
    // For example, "HKCR\\.vtx" with currentUser and no rights becomes CurrentUser
    // "Software\\Classes\\.vtx", but with rights it stays ClassesRoot ".vtx". An unknown root or a
    // key with no path after the root is refused.
    struct Case {
        const char* key;
        bool currentUser, admin;
        std::optional<Root> root;
        const char* path;
    } cases[] = {
        {"HKCU\\Software\\A", false, true, Root::CurrentUser, "Software\\A"},
        {"hkey_local_machine\\SOFTWARE\\A\\", false, true, Root::LocalMachine, "SOFTWARE\\A"},
        {"HKCR\\.vtx", false, true, Root::ClassesRoot, ".vtx"},
        {"HKU\\.DEFAULT\\A", false, true, Root::Users, ".DEFAULT\\A"},
        {"HKDE\\Software\\A", false, true, Root::LocalMachine, "Software\\A"},
        {"HKEY_DEFAULT\\Software\\A", true, false, Root::CurrentUser, "Software\\A"},
        {"HKLM\\SOFTWARE\\A", true, false, Root::CurrentUser, "SOFTWARE\\A"},
        {"HKCR\\.vtx", true, false, Root::CurrentUser, "Software\\Classes\\.vtx"},
        {"HKLM\\SOFTWARE\\A", true, true, Root::LocalMachine, "SOFTWARE\\A"},
        {"HKCR\\.vtx", true, true, Root::ClassesRoot, ".vtx"},
        {"HKLM\\SOFTWARE\\A", false, false, Root::LocalMachine, "SOFTWARE\\A"},
        {"HKCC\\System", false, true, std::nullopt, ""},
        {"HKCU", false, true, std::nullopt, ""},
        {"HKCU\\", false, true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::optional<RegistryRequest> r = ReadRegistryRecord(Record(c.key), Same, {c.currentUser, c.admin});
        // ASSERT ends the test on a mismatch, so *c.root below is only read when a request and an
        // expected root both exist.
        ASSERT_EQ(r.has_value(), c.root.has_value()) << c.key;
        if (!r) continue;
        EXPECT_EQ(r->key.root, *c.root) << c.key;
        EXPECT_EQ(r->key.keyPath, c.path) << c.key;
    }
}

// Fields 0, 1 and 3 are expanded (the key before it is split, so a variable may name the root);
// the others compare without regard to case.
TEST(RegistryRecord, FieldsExpandedAndCompared) {
    // Replaces every occurrence of four placeholders; "<A>" brings a trailing backslash, so the
    // key expands to "HKCU\\Software\\Demo\\".
    auto expand = [](std::string_view t) {
        std::string s(t);
        for (auto [from, to] : {std::pair{"<R>", "HKCU"}, {"<A>", "Demo\\"}, {"<V>", "Path"}, {"<D>", "C:\\App"}})
            for (size_t at = s.find(from); at != std::string::npos; at = s.find(from))
                s.replace(at, std::string_view(from).size(), to);
        return s;
    };
    std::optional<RegistryRequest> r =
        ReadRegistryRecord({"<R>\\Software\\<A>", "<V>", "reg_dword", "<D>", "yes", "no", "64-bit"}, expand, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->key.root, Root::CurrentUser);
    // The trailing backslash left by "<A>" is dropped from the path.
    EXPECT_EQ(r->key.keyPath, "Software\\Demo");
    EXPECT_EQ(r->key.valueName, "Path");
    EXPECT_EQ(r->typeName, "REG_DWORD");
    EXPECT_EQ(r->data, "C:\\App");
    EXPECT_TRUE(r->overwrite);
    EXPECT_FALSE(r->removeOnUninstall);
    EXPECT_EQ(r->key.view, RegistryView::Bits64);
    // A record with only six fields, lacking the view, is refused.
    EXPECT_FALSE(ReadRegistryRecord({"HKCU\\A", "n", "REG_SZ", "d", "Yes", "Yes"}, Same, {}));
}

// Any text other than "32-bit" or "64-bit" (in any case) reads as Default, and Default opens the
// package's own view; an explicit view is opened whatever the package is.
TEST(RegistryRecord, Views) {
    struct Case {
        const char* field;
        bool package64;
        RegistryView view;
        reg::View opened;
    } cases[] = {
        {"Default", false, RegistryView::Default, reg::View::Bit32},
        {"Default", true, RegistryView::Default, reg::View::Bit64},
        {"anything", true, RegistryView::Default, reg::View::Bit64},
        {"32-bit", true, RegistryView::Bits32, reg::View::Bit32},
        {"64-BIT", false, RegistryView::Bits64, reg::View::Bit64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewFromField(c.field), c.view) << c.field;
        EXPECT_EQ(RegistryViewFor(ViewFromField(c.field), c.package64), c.opened) << c.field << " " << c.package64;
    }
}

// "REG_DWORD" data is a signed 64-bit integer, decimal or hexadecimal; its low 32 bits are written.
TEST(RegistryRecord, DwordData) {
    // An empty dword means the data must be refused. Worked values: "4294967296" is 2^32, whose
    // low 32 bits are 0; "0X100000002" leaves 2. "9223372036854775808" is one above the signed
    // 64-bit maximum and is refused. Leading spaces, trailing letters, fractions and a bare "$" or
    // "0x" are refused as well.
    struct Case {
        const char* data;
        std::optional<uint32_t> dword;
    } cases[] = {
        {"0", 0u},
        {"10", 10u},
        {"4294967295", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"4294967296", 0u},
        {"-2147483648", 0x80000000u},
        {"$ff", 255u},
        {"0x7FFFFFFF", 0x7FFFFFFFu},
        {"0X100000002", 2u},
        {"$FFFFFFFFFFFFFFFF", 0xFFFFFFFFu},
        {"9223372036854775807", 0xFFFFFFFFu},
        {"-9223372036854775808", 0u},
        {"9223372036854775808", std::nullopt},
        {"$11112222333344445", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {" 1", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        ConvertedData converted = ConvertRegistryData("REG_DWORD", c.data);
        ASSERT_EQ(converted.value.has_value(), c.dword.has_value()) << c.data;
        if (!c.dword) {
            EXPECT_EQ(converted.error, DataError::NotConvertible) << c.data;
            continue;
        }
        EXPECT_EQ(converted.value->type, reg::Type::Dword);
        EXPECT_EQ(converted.value->number, *c.dword) << c.data;
    }
}

// "REG_BINARY": a pair of hexadecimal digits, then one separator of any kind, while at least two
// characters remain.
TEST(RegistryRecord, BinaryData) {
    // Worked example: "01ffA0" reads "01", takes "f" as the separator, reads "fA", then stops with
    // one character left, giving 01 FA. A non-hex character inside a pair refuses the whole text.
    // 4095 bytes are accepted, but 4096 are refused.
    struct Case {
        std::string data;
        std::optional<std::string> bytes;
    } cases[] = {
        {"01,ff,A0", std::string("\x01\xFF\xA0", 3)},
        {"01 ff A0", std::string("\x01\xFF\xA0", 3)},
        {"01ffA0", std::string("\x01\xFA", 2)},
        {"01,ff,", std::string("\x01\xFF", 2)},
        {"01,f", std::string("\x01", 1)},
        {"", std::string()},
        {"0g,00", std::nullopt},
        {"00,x1", std::nullopt},
        {std::string(4095 * 3, '1'), std::string(4095, '\x11')},
        {std::string(4096 * 3, '1'), std::nullopt},
    };
    for (const Case& c : cases) {
        ConvertedData converted = ConvertRegistryData("REG_BINARY", c.data);
        // Messages show only the first 20 characters, because the long cases run to over twelve
        // thousand.
        ASSERT_EQ(converted.value.has_value(), c.bytes.has_value()) << c.data.substr(0, 20);
        if (c.bytes) {
            EXPECT_EQ(converted.value->bytes, *c.bytes) << c.data.substr(0, 20);
        }
    }
}

// REG_SZ keeps line breaks as they are. REG_MULTI_SZ splits at CR LF or a lone LF and drops empty
// lines. An unknown type name yields UnknownType and no value.
TEST(RegistryRecord, TextTypes) {
    ConvertedData sz = ConvertRegistryData("REG_SZ", "C:\\App\r\nnext");
    ASSERT_TRUE(sz.value);
    EXPECT_EQ(sz.value->type, reg::Type::String);
    EXPECT_EQ(sz.value->text, "C:\\App\r\nnext");
    ConvertedData expand = ConvertRegistryData("REG_EXPAND_SZ", "%SystemRoot%\\x");
    ASSERT_TRUE(expand.value);
    EXPECT_EQ(expand.value->type, reg::Type::ExpandString);
    ConvertedData multi = ConvertRegistryData("REG_MULTI_SZ", "one\r\ntwo\r\n\r\nthree\n");
    ASSERT_TRUE(multi.value);
    EXPECT_EQ(multi.value->type, reg::Type::MultiString);
    EXPECT_EQ(multi.value->strings, (std::vector<std::string>{"one", "two", "three"}));
    ConvertedData unknown = ConvertRegistryData("REG_QWORD", "1");
    EXPECT_FALSE(unknown.value);
    EXPECT_EQ(unknown.error, DataError::UnknownType);
}

// Each level is the path up to a backslash, outermost first; an empty path gives no levels.
TEST(RegistryRecord, KeyLevelsOutermostFirst) {
    EXPECT_EQ(KeyLevels("A\\B\\C"), (std::vector<std::string>{"A", "A\\B", "A\\B\\C"}));
    EXPECT_EQ(KeyLevels("A"), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(KeyLevels("").empty());
}

}  // namespace
}  // namespace actions
