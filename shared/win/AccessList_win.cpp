#include "shared/win/AccessList.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "shared/text/Text.h"
#include "shared/win/Privileges.h"
#include "shared/win/ScopedHandle.h"

namespace sys {
namespace {

constexpr DWORD kChangeAny = DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
constexpr DWORD kChangeFile = kChangeAny | FILE_WRITE_DATA | FILE_APPEND_DATA;
constexpr DWORD kChangeFolder = kChangeAny | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;

// The user this process runs as (SYSTEM for a service, the administrator for an elevated run).
std::vector<BYTE> ProcessUser() {
    Handle token;
    std::vector<BYTE> buffer;
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return buffer;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    buffer.resize(size);
    if (!size || !GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) buffer.clear();
    return buffer;
}

bool IsTrusted(PSID sid, PSID user) {
    static const wchar_t* const kTrusted[] = {
        L"S-1-5-18",                                                        // SYSTEM
        L"S-1-5-32-544",                                                    // Administrators
        L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",  // TrustedInstaller
    };
    if (user && EqualSid(sid, user)) return true;
    for (const wchar_t* text : kTrusted) {
        PSID trusted = nullptr;
        if (!ConvertStringSidToSidW(text, &trusted)) continue;
        bool same = EqualSid(sid, trusted) != 0;
        LocalFree(trusted);
        if (same) return true;
    }
    return false;
}

// Creates the folder with the descriptor given in SDDL form.
bool CreateWithDescriptor(const std::wstring& path, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    bool created = CreateDirectoryW(path.c_str(), &attributes) != 0;
    DWORD error = GetLastError();
    LocalFree(descriptor);
    SetLastError(error);
    return created;
}

}  // namespace

bool CreateAdministratorsFolder(const std::string& folder) {
    if (!IsMember(Group::Administrators)) return false;
    const std::wstring path = text::Utf8ToWide(folder);
    // 0x1200a9: read and execute (list, read data and attributes, traverse, synchronize).
    constexpr wchar_t kList[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";
    // The owner may always rewrite the list: Administrators rather than one administrator's account,
    // so that another administrator's uninstaller trusts it too; a token that may not name them
    // keeps its own default owner.
    if (CreateWithDescriptor(path, (std::wstring(L"O:BA") + kList).c_str())) return true;
    return GetLastError() == ERROR_INVALID_OWNER && CreateWithDescriptor(path, kList);
}

bool OthersMayChange(const std::string& path, bool isFolder) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(text::Utf8ToWide(path).c_str(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return true;
    std::vector<BYTE> userBuffer = ProcessUser();
    PSID user = userBuffer.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(userBuffer.data())->User.Sid;
    const DWORD change = isFolder ? kChangeFolder : kChangeFile;
    bool others = !dacl || !owner || !IsTrusted(owner, user);
    for (DWORD i = 0; !others && i < dacl->AceCount; ++i) {
        ACE_HEADER* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace))) continue;
        if (ace->AceType != ACCESS_ALLOWED_ACE_TYPE || (ace->AceFlags & INHERIT_ONLY_ACE)) continue;
        auto* allowed = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
        if ((allowed->Mask & change) && !IsTrusted(&allowed->SidStart, user)) others = true;
    }
    LocalFree(descriptor);
    return others;
}

}  // namespace sys
