// A registry key as a move-only RAII object, with an explicit registry view so that a 32-bit
// program reaches the 64-bit registry of 64-bit Windows. Names, paths and texts are UTF-8; the W
// APIs are called at the boundary. Implemented for Windows only (Registry_win.cpp); only functions
// Windows XP has are imported, RegDeleteKeyExW is looked up at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reg {

enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users };

// Default: the program's own view (the 32-bit one for a 32-bit program). Bit32 / Bit64 ask for
// KEY_WOW64_32KEY / KEY_WOW64_64KEY; 32-bit Windows has one view and ignores the request.
enum class View { Default, Bit32, Bit64 };

enum class Access { Read, ReadWrite };

// The registry types this product reads and writes (values of REG_SZ, REG_EXPAND_SZ, ...).
// A value may carry any other number as its type; Read gives it unchanged.
enum class Type : uint32_t { String = 1, ExpandString = 2, Binary = 3, Dword = 4, MultiString = 7, Qword = 11 };

// A value as stored: its type and its bytes (UTF-16 for the text types).
struct RawValue {
    Type type;
    std::string bytes;
};

class Key {
public:
    Key() = default;
    ~Key();
    Key(Key&& other) noexcept;
    Key& operator=(Key&& other) noexcept;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // Opens an existing key; nothing when it is absent or access is refused.
    static std::optional<Key> Open(Root root, std::string_view path, View view = View::Default,
                                   Access access = Access::Read);
    // Opens the key for reading and writing, creating it and any missing parents.
    static std::optional<Key> Create(Root root, std::string_view path, View view = View::Default);

    bool IsOpen() const { return handle_ != nullptr; }

    bool HasValue(std::string_view name) const;
    std::optional<Type> TypeOf(std::string_view name) const;
    // REG_SZ or REG_EXPAND_SZ text as stored (variables not expanded), without the terminating NUL.
    std::optional<std::string> ReadString(std::string_view name) const;
    std::optional<uint32_t> ReadDword(std::string_view name) const;
    std::optional<std::vector<std::string>> ReadMultiString(std::string_view name) const;
    // The raw bytes of a value of any type.
    std::optional<std::string> ReadBinary(std::string_view name) const;
    // Type and bytes of a value of any type, read at once.
    std::optional<RawValue> Read(std::string_view name) const;

    // An empty name writes the key's default value.
    bool WriteString(std::string_view name, std::string_view value);
    bool WriteExpandString(std::string_view name, std::string_view value);
    bool WriteDword(std::string_view name, uint32_t value);
    bool WriteMultiString(std::string_view name, const std::vector<std::string>& values);
    bool WriteBinary(std::string_view name, std::string_view bytes);
    // A value of any type, as Read gives it.
    bool Write(std::string_view name, const RawValue& value);
    bool DeleteValue(std::string_view name);

    std::vector<std::string> SubKeyNames() const;
    std::vector<std::string> ValueNames() const;

private:
    explicit Key(void* handle) : handle_(handle) {}
    bool WriteRaw(std::string_view name, Type type, const void* data, size_t size);
    std::optional<std::string> QueryRaw(std::string_view name, uint32_t* type) const;

    void* handle_ = nullptr;  // HKEY
};

bool KeyExists(Root root, std::string_view path, View view = View::Default);
// Deletes a key that has no subkeys. True when it is gone afterwards.
bool DeleteKey(Root root, std::string_view path, View view = View::Default);
// Deletes a key with all its subkeys and values (without RegDeleteTree, which Windows XP lacks).
// An empty path, which would name the whole root, is refused. True when the key is gone afterwards.
bool DeleteTree(Root root, std::string_view path, View view = View::Default);

// Copies a key with all its values and subkeys to another path of the same root and view, creating
// it; values already there are replaced. True when everything was copied.
bool CopyTree(Root root, std::string_view from, std::string_view to, View view = View::Default);

// "HKEY_CURRENT_USER" or "HKCU" and the other three roots, without regard to case.
std::optional<Root> RootFromName(std::string_view name);
// "HKEY_CURRENT_USER" and the other three long names.
std::string_view LongRootName(Root root);

}  // namespace reg
