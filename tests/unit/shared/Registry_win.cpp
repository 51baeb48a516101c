// The registry wrapper against the real registry: values of every type in both views, the split
// of HKLM\Software between the views, enumeration and deletion of whole trees.
#include "shared/win/Registry.h"

#include <gtest/gtest.h>

namespace {

// Relative path every test writes under, in both HKCU and HKLM; in the HKLM 32-bit view the same
// path lands under Software\Wow6432Node, as ViewsAreSeparateWhereWindowsSeparatesThem checks.
constexpr std::string_view kTestKey = "Software\\VelmarTest";

struct Place {
    reg::Root root;
    reg::View view;
};

// Both roots in all three views, so cleanup reaches the separate 32-bit and 64-bit copies of
// HKLM\Software as well as the one copy HKCU shares.
constexpr Place kPlaces[] = {
    {reg::Root::CurrentUser, reg::View::Default}, {reg::Root::CurrentUser, reg::View::Bit32},
    {reg::Root::CurrentUser, reg::View::Bit64},   {reg::Root::LocalMachine, reg::View::Default},
    {reg::Root::LocalMachine, reg::View::Bit32},  {reg::Root::LocalMachine, reg::View::Bit64},
};

// The view is printed as its enum's integer value.
std::string Label(const Place& p) {
    return std::string(p.root == reg::Root::CurrentUser ? "HKCU" : "HKLM") + " view " +
           std::to_string(static_cast<int>(p.view));
}

// Removes the test key from every place before and after each test.
class Registry : public testing::Test {
protected:
    void SetUp() override { CleanUp(); }
    void TearDown() override {
        CleanUp();
        // Checks after the cleanup, so a DeleteTree that reports success but leaves a copy behind
        // fails this test instead of leaking into the next run.
        for (const Place& p : kPlaces) EXPECT_FALSE(reg::KeyExists(p.root, kTestKey, p.view)) << Label(p);
    }
    // Expects success even where the key is already absent, since DeleteTree returns true for a
    // missing path; SetUp on a clean registry therefore passes.
    static void CleanUp() {
        for (const Place& p : kPlaces) EXPECT_TRUE(reg::DeleteTree(p.root, kTestKey, p.view)) << Label(p);
    }
};

// Every value type is written and read back unchanged, and a value read as another type is absent.
TEST_F(Registry, ValuesRoundTripInEveryView) {
    // The explicit length of 6 keeps the leading NUL, and the split literal stops "abc" from being
    // read as more hex digits of the \xFF escape.
    const std::string binary(
        "\0\x01\xFF"
        "abc",
        6);
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(Label(p));
        {
            // A non-ASCII subkey name, so the case checks below cover ö and ß.
            auto key = reg::Key::Create(p.root, std::string(kTestKey) + "\\Größe", p.view);
            ASSERT_TRUE(key.has_value());
            EXPECT_TRUE(key->WriteString("Name", "Ωmega Français"));
            // The empty name is the key's default value.
            EXPECT_TRUE(key->WriteString("", "default value"));
            EXPECT_TRUE(key->WriteString("Empty", ""));
            EXPECT_TRUE(key->WriteExpandString("Path", "%ProgramFiles%\\App"));
            // A value with the top bit set checks that the DWORD stays unsigned.
            EXPECT_TRUE(key->WriteDword("Count", 0xFFFFFFFEu));
            EXPECT_TRUE(key->WriteMultiString("List", {"one", "zwei", "трёх"}));
            EXPECT_TRUE(key->WriteMultiString("None", {}));
            EXPECT_FALSE(key->WriteMultiString("Bad", {"a", "", "b"}));
            EXPECT_TRUE(key->WriteBinary("Blob", binary));
        }
        auto key = reg::Key::Open(p.root, std::string(kTestKey) + "\\GRÖSSE", p.view);
        ASSERT_FALSE(key.has_value());  // ß has no capital, so this is another name
        // Differs from the created name only in "G", which the registry ignores.
        key = reg::Key::Open(p.root, std::string(kTestKey) + "\\größe", p.view);
        ASSERT_TRUE(key.has_value());
        // Value names also compare without case.
        EXPECT_EQ(key->ReadString("name"), "Ωmega Français");
        EXPECT_EQ(key->ReadString(""), "default value");
        EXPECT_EQ(key->ReadString("Empty"), "");
        EXPECT_EQ(key->ReadString("Path"), "%ProgramFiles%\\App");
        EXPECT_EQ(key->TypeOf("Path"), reg::Type::ExpandString);
        EXPECT_EQ(key->ReadDword("Count"), 0xFFFFFFFEu);
        EXPECT_EQ(key->ReadMultiString("List"), (std::vector<std::string>{"one", "zwei", "трёх"}));
        EXPECT_EQ(key->ReadMultiString("None"), std::vector<std::string>{});
        EXPECT_FALSE(key->HasValue("Bad"));
        EXPECT_EQ(key->ReadBinary("Blob"), binary);
        EXPECT_EQ(key->TypeOf("Blob"), reg::Type::Binary);
        const std::optional<reg::RawValue> count = key->Read("Count");
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(count->type, reg::Type::Dword);
        // Raw bytes are little-endian: 0xFFFFFFFE is stored as FE FF FF FF.
        EXPECT_EQ(count->bytes, std::string("\xFE\xFF\xFF\xFF", 4));
        EXPECT_FALSE(key->Read("Missing").has_value());

        // Typed reads return nothing on a type mismatch instead of converting.
        EXPECT_FALSE(key->ReadDword("Name").has_value());
        EXPECT_FALSE(key->ReadString("Count").has_value());
        EXPECT_FALSE(key->ReadMultiString("Name").has_value());
        EXPECT_FALSE(key->ReadString("Missing").has_value());
        EXPECT_FALSE(key->TypeOf("Missing").has_value());
        EXPECT_FALSE(key->WriteString("ReadOnly", "x"));  // opened for reading only
    }
}

// HKLM\Software has one copy per view (the 32-bit one under Wow6432Node); HKCU\Software is one
// copy both views share.
TEST_F(Registry, ViewsAreSeparateWhereWindowsSeparatesThem) {
    for (reg::Root root : {reg::Root::LocalMachine, reg::Root::CurrentUser}) {
        // Writes "32" and then "64" to the same path in each root; what each view reads back shows
        // whether the views share a key.
        ASSERT_TRUE(reg::Key::Create(root, kTestKey, reg::View::Bit32)->WriteString("Bits", "32"));
        ASSERT_TRUE(reg::Key::Create(root, kTestKey, reg::View::Bit64)->WriteString("Bits", "64"));
    }
    EXPECT_EQ(reg::Key::Open(reg::Root::LocalMachine, kTestKey, reg::View::Bit32)->ReadString("Bits"), "32");
    EXPECT_EQ(reg::Key::Open(reg::Root::LocalMachine, kTestKey, reg::View::Bit64)->ReadString("Bits"), "64");
    // Naming Wow6432Node explicitly in the 64-bit view reaches the 32-bit copy.
    auto redirected = reg::Key::Open(reg::Root::LocalMachine, "Software\\Wow6432Node\\VelmarTest", reg::View::Bit64);
    ASSERT_TRUE(redirected.has_value());
    EXPECT_EQ(redirected->ReadString("Bits"), "32");

    // HKCU\Software is shared, so the later 64-bit write overwrote "32" and both views read "64".
    EXPECT_EQ(reg::Key::Open(reg::Root::CurrentUser, kTestKey, reg::View::Bit32)->ReadString("Bits"), "64");
    EXPECT_EQ(reg::Key::Open(reg::Root::CurrentUser, kTestKey, reg::View::Bit64)->ReadString("Bits"), "64");

    // Deleting in one view leaves the other view's key alone.
    EXPECT_TRUE(reg::DeleteTree(reg::Root::LocalMachine, kTestKey, reg::View::Bit32));
    EXPECT_FALSE(reg::KeyExists(reg::Root::LocalMachine, kTestKey, reg::View::Bit32));
    EXPECT_TRUE(reg::KeyExists(reg::Root::LocalMachine, kTestKey, reg::View::Bit64));
}

// Subkeys and values are listed; a key with subkeys is deleted only as a whole tree.
TEST_F(Registry, EnumerateAndDelete) {
    // Each path starts with a backslash because it is appended to kTestKey; creating A\A1\A11 also
    // creates A and A\A1.
    for (const char* path : {"\\A\\A1\\A11", "\\A\\A2", "\\B"}) {
        auto key = reg::Key::Create(reg::Root::CurrentUser, std::string(kTestKey) + path);
        ASSERT_TRUE(key.has_value()) << path;
        EXPECT_TRUE(key->WriteDword("v", 1));
    }
    auto top = reg::Key::Create(reg::Root::CurrentUser, kTestKey);
    ASSERT_TRUE(top.has_value());
    ASSERT_TRUE(top->WriteString("x", "1"));
    ASSERT_TRUE(top->WriteString("Ünï", "2"));
    // Enumeration order is not assumed, so both lists are sorted byte-wise, which puts "x" before
    // "Ünï".
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(top->SubKeyNames()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(sorted(top->ValueNames()), (std::vector<std::string>{"x", "Ünï"}));
    // Deleting a value ignores case, and a second delete of the same value reports false, unlike
    // DeleteKey on a missing key.
    EXPECT_TRUE(top->DeleteValue("ünï"));
    EXPECT_FALSE(top->DeleteValue("ünï"));
    EXPECT_EQ(top->ValueNames(), std::vector<std::string>{"x"});

    const std::string a = std::string(kTestKey) + "\\A";
    // DeleteKey removes only a key without subkeys; whole trees need DeleteTree.
    EXPECT_FALSE(reg::DeleteKey(reg::Root::CurrentUser, a));  // has subkeys
    EXPECT_TRUE(reg::KeyExists(reg::Root::CurrentUser, a));
    EXPECT_TRUE(reg::DeleteKey(reg::Root::CurrentUser, std::string(kTestKey) + "\\B"));
    EXPECT_TRUE(reg::DeleteKey(reg::Root::CurrentUser, std::string(kTestKey) + "\\B"));  // already gone
    EXPECT_TRUE(reg::DeleteTree(reg::Root::CurrentUser, a));
    EXPECT_FALSE(reg::KeyExists(reg::Root::CurrentUser, a + "\\A1\\A11"));
    EXPECT_TRUE(top->SubKeyNames().empty());

    // A missing path whose parent is missing too still counts as deleted, and nothing is created
    // along the way.
    EXPECT_TRUE(reg::DeleteTree(reg::Root::CurrentUser, "Software\\VelmarTest\\Missing\\Deeper"));
    EXPECT_FALSE(reg::Key::Open(reg::Root::CurrentUser, "Software\\VelmarTest\\Missing").has_value());
}

// A path that names a whole root is never deleted.
TEST_F(Registry, WholeRootIsRefused) {
    // An empty path and paths of only backslashes all name the root itself.
    for (std::string_view path : {"", "\\", "\\\\"}) {
        EXPECT_FALSE(reg::DeleteTree(reg::Root::CurrentUser, path)) << path;
        EXPECT_FALSE(reg::DeleteKey(reg::Root::CurrentUser, path)) << path;
    }
    // Confirms the refusals left the root's contents in place.
    EXPECT_TRUE(reg::KeyExists(reg::Root::CurrentUser, "Software"));
}

}  // namespace
