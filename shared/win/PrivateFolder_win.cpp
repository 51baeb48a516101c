#include "shared/win/PrivateFolder.h"

#include <windows.h>
#include <sddl.h>
#include <wincrypt.h>

#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"

namespace sys {
namespace {

std::wstring Wide(const std::string& s) { return text::Utf8ToWide(s); }

HANDLE AsHandle(void* h) { return static_cast<HANDLE>(h); }

// The SID of the user this process runs as, in its text form ("S-1-5-21-...").
std::wstring ProcessUserSid() {
    Handle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return {};
    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (!size || !GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
    std::wstring sid = text;
    LocalFree(text);
    return sid;
}

// Full control for SYSTEM, Administrators and this user, inherited by everything created inside;
// "P" keeps the parent's entries (in Windows\Temp: creator rights for every user) out.
class PrivateSecurity {
public:
    PrivateSecurity() {
        std::wstring user = ProcessUserSid();
        if (user.empty()) return;
        std::wstring sddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + user + L")";
        ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr);
    }
    ~PrivateSecurity() {
        if (descriptor_) LocalFree(descriptor_);
    }
    PrivateSecurity(const PrivateSecurity&) = delete;
    PrivateSecurity& operator=(const PrivateSecurity&) = delete;

    SECURITY_ATTRIBUTES* Attributes() {
        if (!descriptor_) return nullptr;
        attributes_ = {sizeof(attributes_), descriptor_, FALSE};
        return &attributes_;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

// The folder itself, not what a link at its place points to; others may read and add nothing
// that the access list does not allow, and nobody may delete or rename it while this is open.
HANDLE OpenFolder(const std::wstring& path) {
    return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool SameObject(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x, y;
    if (!GetFileInformationByHandle(a, &x) || !GetFileInformationByHandle(b, &y)) return false;
    return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow && !(y.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

std::string PrivateTempRoot() {
    using GetTempPath2Fn = DWORD(WINAPI*)(DWORD, LPWSTR);
    auto getTempPath2 = reinterpret_cast<GetTempPath2Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W")));
    wchar_t buffer[MAX_PATH + 2] = {};
    DWORD n = getTempPath2 ? getTempPath2(MAX_PATH + 1, buffer) : GetTempPathW(MAX_PATH + 1, buffer);
    if (n == 0 || n > MAX_PATH + 1) return {};
    std::wstring path(buffer, n);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return text::WideToUtf8(path);
}

std::string RandomHex(size_t bytes) {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
        return {};
    std::vector<BYTE> random(bytes);
    bool ok = CryptGenRandom(provider, static_cast<DWORD>(bytes), random.data()) != 0;
    CryptReleaseContext(provider, 0);
    if (!ok) return {};
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (BYTE b : random) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::optional<PrivateFolder> PrivateFolder::Create(const std::string& parent, std::string_view prefix) {
    std::string random = RandomHex(8);
    if (parent.empty() || random.empty()) return std::nullopt;
    std::string path = parent + "\\" + std::string(prefix) + random;
    PrivateSecurity security;
    SECURITY_ATTRIBUTES* attributes = security.Attributes();
    // CreateDirectory fails when anything of that name exists: a prepared folder is never taken.
    if (!attributes || !CreateDirectoryW(Wide(path).c_str(), attributes)) return std::nullopt;
    HANDLE handle = OpenFolder(Wide(path));
    if (handle == INVALID_HANDLE_VALUE) {
        RemoveDirectoryW(Wide(path).c_str());
        return std::nullopt;
    }
    return PrivateFolder(std::move(path), handle);
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = nullptr;
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

PrivateFolder::~PrivateFolder() { Release(); }

bool PrivateFolder::IsIntact() const {
    if (!handle_) return false;
    Handle now(OpenFolder(Wide(path_)));
    return now && SameObject(AsHandle(handle_), now.Get());
}

std::vector<std::string> PrivateFolder::DeleteFiles() const {
    std::vector<std::string> left;
    if (!IsIntact()) return left;
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    FindHandle find(FindFirstFileW(Wide(path_ + "\\*").c_str(), &data));
    if (find) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
        } while (FindNextFileW(find.Get(), &data));
    }
    for (const std::wstring& name : names) {
        std::wstring path = Wide(path_) + L"\\" + name;
        // DeleteFile removes a file symbolic link itself, never its target.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileW(path.c_str()) && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            left.push_back(text::WideToUtf8(path));
    }
    return left;
}

bool PrivateFolder::Remove() {
    if (!IsIntact()) {
        Release();
        return false;
    }
    Release();
    // Nobody but SYSTEM, Administrators and this user may delete or rename it, so the name still
    // stands for the folder checked above.
    return RemoveDirectoryW(Wide(path_).c_str()) != 0;
}

void PrivateFolder::Release() {
    if (handle_) CloseHandle(AsHandle(handle_));
    handle_ = nullptr;
}

}  // namespace sys
