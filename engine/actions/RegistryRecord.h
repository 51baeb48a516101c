// A registry record of the install run read into what it asks for: the root after the scope's
// rules, the key path, the view, the value and its data converted for its type.
//
// Record fields: 0 key (root "\" path), 1 value name, 2 type, 3 data, 4 overwrite ("YES"),
// 5 remove on uninstall ("YES"), 6 view ("DEFAULT", "32-BIT", "64-BIT"). Fields 0, 1 and 3 are
// expanded; the others compare without regard to case.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/package/UninstallLogFormat.h"
#include "shared/win/Registry.h"

namespace actions {

// What decides where a record's root points.
struct RootRules {
    bool currentUserScope = false;
    bool administrator = false;
};

struct RegistryRequest {
    logformat::RegistryRecord key;  // view, root (after the scope's rules), key path, value name
    std::string typeName;           // upper-cased field 2
    std::string data;               // expanded field 3
    bool overwrite = false;
    bool removeOnUninstall = false;
};

// Nothing when the record has not seven fields or its key names no root this engine writes to
// (no backslash, an unknown root). The key path loses one trailing backslash.
std::optional<RegistryRequest> ReadRegistryRecord(const std::vector<std::string>& fields,
                                                  const std::function<std::string(std::string_view)>& expand,
                                                  RootRules rules);

// "HKCU" / "HKEY_CURRENT_USER" and the other roots, "HKDE" / "HKEY_DEFAULT" for the scope's root,
// then the current-user remapping: without administrator rights a current-user installation
// writes HKEY_LOCAL_MACHINE keys under HKEY_CURRENT_USER, and HKEY_CLASSES_ROOT keys under
// HKEY_CURRENT_USER\Software\Classes. keyPath may gain that prefix.
std::optional<reg::Root> ResolveRoot(std::string_view rootName, std::string& keyPath, RootRules rules);

// "32-BIT" and "64-BIT" (any case) name their view; anything else is the package's own.
logformat::RegistryView ViewFromField(std::string_view field);
reg::View RegistryViewFor(logformat::RegistryView view, bool package64);

// A value as it is written.
struct RegistryData {
    reg::Type type = reg::Type::String;
    std::string text;                  // String, ExpandString
    uint32_t number = 0;               // Dword
    std::string bytes;                 // Binary
    std::vector<std::string> strings;  // MultiString
};

// The most bytes a "REG_BINARY" record may give.
inline constexpr size_t kMaxBinaryBytes = 4095;

enum class DataError { UnknownType, NotConvertible };

// The data converted for the type name: "REG_SZ", "REG_EXPAND_SZ", "REG_DWORD" (a 64-bit integer,
// decimal or hexadecimal with "$" or "0x", of which the low 32 bits are written), "REG_BINARY"
// (pairs of hexadecimal digits, each followed by one separator character) and "REG_MULTI_SZ" (one
// string per line; empty lines are left out, since an empty string would end the list).
struct ConvertedData {
    std::optional<RegistryData> value;
    DataError error = DataError::UnknownType;  // when there is no value
};
ConvertedData ConvertRegistryData(std::string_view typeName, std::string_view data);

// The signed 64-bit integer of a "REG_DWORD" record: optional "-" or "+", then decimal digits, or
// "$" / "0x" and up to 16 hexadecimal digits (read as the 64 bits they give).
std::optional<int64_t> ParseRegistryInteger(std::string_view text);
// The bytes of "REG_BINARY" data: nothing when a pair is not hexadecimal or there are more than
// kMaxBinaryBytes of them.
std::optional<std::string> ParseBinaryPairs(std::string_view text);

// Every level of a key path, outermost first: "A\B\C" gives "A", "A\B", "A\B\C".
std::vector<std::string> KeyLevels(std::string_view keyPath);

}  // namespace actions
