// Private temporary folders: unpredictable names, an access list of their own (creator, SYSTEM and
// Administrators; nothing inherited from the shared temporary folder), a name that exists never
// taken, and a clean-up that empties only the folder it created.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <set>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/PrivateFolder.h"
#include "tests/support/TempDir.h"

namespace {

std::wstring W(const std::string& s) { return text::Utf8ToWide(s); }

struct AccessList {
    bool read = false;
    bool isProtected = false;
    std::set<std::wstring> sids;  // of the entries that allow something
};

// Asks Windows for the path's DACL and returns a default AccessList (read false) if that query
// fails. Otherwise it gathers the string SIDs of allow entries only; deny and other entry types
// are skipped. dacl points into the buffer sd owns, so it is used only before the LocalFree at the
// end.
AccessList ReadAccessList(const std::string& path) {
    AccessList out;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetNamedSecurityInfoW(W(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &sd) != ERROR_SUCCESS)
        return out;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(sd, &control, &revision);
    // A file with no DACL at all leaves read false and sids empty, because the loop below also
    // checks dacl.
    out.read = dacl != nullptr;
    out.isProtected = (control & SE_DACL_PROTECTED) != 0;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        wchar_t* text = nullptr;
        // ConvertSidToStringSidW allocates the text; it is copied into the set and freed straight
        // away.
        if (ConvertSidToStringSidW(&reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, &text)) {
            out.sids.insert(text);
            LocalFree(text);
        }
    }
    LocalFree(sd);
    return out;
}

}  // namespace

TEST(PrivateFolder, NewUnpredictableNamesWithTheirOwnAccessList) {
    testing_support::TempDir parent;
    std::optional<sys::PrivateFolder> a = sys::PrivateFolder::Create(parent.Path(), "VITMP");
    std::optional<sys::PrivateFolder> b = sys::PrivateFolder::Create(parent.Path(), "VITMP");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Path(), b->Path());
    // The expected length is the parent path, one backslash, five characters of "VITMP" and 16
    // random characters. For example, a 20-character parent gives 42.
    EXPECT_EQ(a->Path().size(), parent.Path().size() + 1 + 5 + 16) << a->Path();
    EXPECT_TRUE(text::StartsWithNoCase(a->Path(), parent.Path() + "\\VITMP"));

    AccessList acl = ReadAccessList(a->Path());
    ASSERT_TRUE(acl.read);
    // Wine keeps no access lists: it derives one from the Unix permissions (SYSTEM and the owner).
    if (!acl.sids.count(L"S-1-5-32-544")) GTEST_SKIP() << "this system does not keep access lists on files";
    EXPECT_TRUE(acl.isProtected) << "nothing inherited from the shared parent";
    // Once SYSTEM (S-1-5-18) and Administrators (S-1-5-32-544) are removed, exactly one allow
    // entry must remain. The loop below checks that it is an account SID beginning with S-1-5-21-.
    acl.sids.erase(L"S-1-5-18");
    acl.sids.erase(L"S-1-5-32-544");
    EXPECT_EQ(acl.sids.size(), 1u) << "SYSTEM, Administrators and the creating user only";
    for (const std::wstring& sid : acl.sids) EXPECT_EQ(sid.rfind(L"S-1-5-21-", 0), 0u) << text::WideToUtf8(sid);

    // A file created inside gets the same entries.
    std::string file = a->Path() + "\\7za.exe";
    ASSERT_TRUE(fs::WriteWholeFile(file, "x"));
    AccessList inherited = ReadAccessList(file);
    EXPECT_TRUE(inherited.sids.count(L"S-1-5-18") && inherited.sids.count(L"S-1-5-32-544"));
    EXPECT_FALSE(inherited.sids.count(L"S-1-1-0") || inherited.sids.count(L"S-1-5-32-545") ||
                 inherited.sids.count(L"S-1-5-11"))
        << "no entry for Everyone, Users or Authenticated Users";
}

TEST(PrivateFolder, HeldOpenAgainstRenameAndEmptiedOnlyWhileIntact) {
    testing_support::TempDir parent;
    std::optional<sys::PrivateFolder> folder = sys::PrivateFolder::Create(parent.Path(), "VIUninst");
    ASSERT_TRUE(folder);
    std::string moved = parent / "moved";
    // The folder object keeps the folder open, so this move fails and the folder stays at its
    // path.
    EXPECT_FALSE(MoveFileW(W(folder->Path()).c_str(), W(moved).c_str())) << "renamed while in use";
    EXPECT_TRUE(folder->IsIntact());

    ASSERT_TRUE(fs::WriteWholeFile(folder->Path() + "\\a.txt", "a"));
    ASSERT_TRUE(fs::CreateDirectoryOne(folder->Path() + "\\sub"));
    ASSERT_TRUE(fs::WriteWholeFile(folder->Path() + "\\sub\\b.txt", "b"));
    // An empty result is expected. a.txt must be gone afterwards, while sub and the file inside it
    // stay.
    EXPECT_TRUE(folder->DeleteFiles().empty());
    EXPECT_FALSE(fs::FileExists(folder->Path() + "\\a.txt"));
    EXPECT_TRUE(fs::FileExists(folder->Path() + "\\sub\\b.txt")) << "subfolders are not followed";
    // Remove reports false here because sub, and the file in it, are still inside.
    EXPECT_FALSE(folder->Remove()) << "a folder that still holds something stays";

    // Once let go, a folder swapped in at the same name is not the one created.
    std::optional<sys::PrivateFolder> other = sys::PrivateFolder::Create(parent.Path(), "VITMP");
    ASSERT_TRUE(other);
    std::string path = other->Path();
    ASSERT_TRUE(fs::WriteWholeFile(path + "\\c.txt", "c"));
    // Release lets go of the folder so it can be moved away. A new folder is then made at the same
    // name, and IsIntact must tell that it is not the folder Create made.
    other->Release();
    ASSERT_TRUE(MoveFileW(W(path).c_str(), W(moved).c_str()));
    ASSERT_TRUE(fs::CreateDirectoryOne(path));
    ASSERT_TRUE(fs::WriteWholeFile(path + "\\planted.txt", "p"));
    EXPECT_FALSE(other->IsIntact());
    // The return value is not checked; what matters is that planted.txt, in the swapped-in folder,
    // survives.
    other->DeleteFiles();
    EXPECT_TRUE(fs::FileExists(path + "\\planted.txt"));
}

TEST(PrivateFolder, TempRootHasNoTrailingSeparatorAndRandomDiffers) {
    std::string root = sys::PrivateTempRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_NE(root.back(), '\\');
    EXPECT_TRUE(fs::DirectoryExists(root));
    // RandomHex(8) gives 16 characters, two per requested byte. Two calls in a row are expected to
    // differ.
    std::string r1 = sys::RandomHex(8), r2 = sys::RandomHex(8);
    EXPECT_EQ(r1.size(), 16u);
    EXPECT_NE(r1, r2);
}
