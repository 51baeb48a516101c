/*
 * Turns a seven-field registry record into a request and its data into a typed value.
 * ReadRegistryRecord expands the key and value name, resolves the root under the scope rules and
 * reads the other fields. ConvertRegistryData then parses the data text for the record's type,
 * using ParseRegistryInteger for DWORDs and ParseBinaryPairs for binary data. RegistryViewFor maps
 * the record's view to a concrete one, and KeyLevels lists the prefixes of a path so the registry
 * action can record missing levels. None of these touch the registry.
 */
#include "engine/actions/RegistryRecord.h"

#include "shared/text/Text.h"

namespace actions {
namespace {

// Prefix given to a HKEY_CLASSES_ROOT path when it is moved under HKEY_CURRENT_USER; the trailing
// backslash joins it to the path.
constexpr std::string_view kClassesUnderUser = "Software\\Classes\\";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits on "\n", drops one trailing "\r" per line and skips empty lines: "a\r\n\r\nb" gives {"a",
// "b"}. The loop reaches start == size so the piece after the last newline is read.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

// HKDE and HKEY_DEFAULT follow the scope. Only for a current-user install without administrator
// rights are the machine-wide roots moved: LocalMachine becomes CurrentUser with the same path.
// ClassesRoot becomes CurrentUser with keyPath rewritten in place, so ".txt" becomes
// "Software\Classes\.txt".
std::optional<reg::Root> ResolveRoot(std::string_view rootName, std::string& keyPath, RootRules rules) {
    std::optional<reg::Root> root;
    if (text::EqualsNoCase(rootName, "HKDE") || text::EqualsNoCase(rootName, "HKEY_DEFAULT"))
        root = rules.currentUserScope ? reg::Root::CurrentUser : reg::Root::LocalMachine;
    else
        root = reg::RootFromName(rootName);
    if (!root || !rules.currentUserScope || rules.administrator) return root;
    if (*root == reg::Root::LocalMachine) return reg::Root::CurrentUser;
    if (*root == reg::Root::ClassesRoot) {
        keyPath.insert(0, kClassesUnderUser);
        return reg::Root::CurrentUser;
    }
    return root;
}

logformat::RegistryView ViewFromField(std::string_view field) {
    if (text::EqualsNoCase(field, "32-BIT")) return logformat::RegistryView::Bits32;
    if (text::EqualsNoCase(field, "64-BIT")) return logformat::RegistryView::Bits64;
    return logformat::RegistryView::Default;
}

reg::View RegistryViewFor(logformat::RegistryView view, bool package64) {
    switch (view) {
        case logformat::RegistryView::Bits32: return reg::View::Bit32;
        case logformat::RegistryView::Bits64: return reg::View::Bit64;
        case logformat::RegistryView::Default: break;
    }
    return package64 ? reg::View::Bit64 : reg::View::Bit32;
}

std::optional<RegistryRequest> ReadRegistryRecord(const std::vector<std::string>& fields,
                                                  const std::function<std::string(std::string_view)>& expand,
                                                  RootRules rules) {
    // The trailing backslash goes before the search, so "HKCU\" becomes "HKCU" with no separator,
    // and a record that names only a root gives nothing.
    if (fields.size() != 7) return std::nullopt;
    std::string key = expand(fields[0]);
    if (!key.empty() && key.back() == '\\') key.pop_back();
    size_t slash = key.find('\\');
    if (slash == std::string::npos) return std::nullopt;
    std::string keyPath = key.substr(slash + 1);
    std::optional<reg::Root> root = ResolveRoot(std::string_view(key).substr(0, slash), keyPath, rules);
    if (!root) return std::nullopt;
    RegistryRequest request;
    // The key and value name and the data are expanded; the type, overwrite, removal and view
    // fields are read as they stand.
    request.key = {ViewFromField(fields[6]), *root, std::move(keyPath), expand(fields[1])};
    request.typeName = text::UpperCase(fields[2]);
    request.data = expand(fields[3]);
    request.overwrite = text::EqualsNoCase(fields[4], "YES");
    request.removeOnUninstall = text::EqualsNoCase(fields[5], "YES");
    return request;
}

// An optional sign, then "$" or "0x" with 1 to 16 hex digits, or decimal digits checked against
// the int64 range. "-1" gives ~1 + 1, all bits set; a 17th hex digit gives nothing.
std::optional<int64_t> ParseRegistryInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    uint64_t value = 0;
    if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(text[0] == '$' ? 1 : 2);
        if (text.empty() || text.size() > 16) return std::nullopt;
        for (char c : text) {
            int digit = HexDigit(c);
            if (digit < 0) return std::nullopt;
            value = value << 4 | static_cast<uint64_t>(digit);
        }
    } else {
        if (text.empty()) return std::nullopt;
        constexpr uint64_t kLimit = static_cast<uint64_t>(INT64_MAX);
        for (char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            uint64_t digit = static_cast<uint64_t>(c - '0');
            // The magnitude of INT64_MIN is one more than INT64_MAX.
            if (value > (kLimit + (negative ? 1 : 0) - digit) / 10) return std::nullopt;
            value = value * 10 + digit;
        }
    }
    // Two's complement: the 64 bits a negative number or a large hexadecimal one stands for.
    return static_cast<int64_t>(negative ? ~value + 1 : value);
}

// A pair starts every third character and the character between pairs is not checked: "0A,FF"
// gives two bytes, and "" gives zero bytes. One pair more than kMaxBinaryBytes gives nothing.
std::optional<std::string> ParseBinaryPairs(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i + 2 <= text.size(); i += 3) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0 || bytes.size() == kMaxBinaryBytes) return std::nullopt;
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

ConvertedData ConvertRegistryData(std::string_view typeName, std::string_view data) {
    RegistryData value;
    if (typeName == "REG_SZ" || typeName == "REG_EXPAND_SZ") {
        value.type = typeName == "REG_SZ" ? reg::Type::String : reg::Type::ExpandString;
        value.text = std::string(data);
    } else if (typeName == "REG_DWORD") {
        std::optional<int64_t> number = ParseRegistryInteger(data);
        if (!number) return {std::nullopt, DataError::NotConvertible};
        value.type = reg::Type::Dword;
        // Keeps the low 32 bits: "-1" gives 0xFFFFFFFF and "0x100000000" gives 0.
        value.number = static_cast<uint32_t>(static_cast<uint64_t>(*number) & 0xFFFFFFFFu);
    } else if (typeName == "REG_BINARY") {
        std::optional<std::string> bytes = ParseBinaryPairs(data);
        if (!bytes) return {std::nullopt, DataError::NotConvertible};
        value.type = reg::Type::Binary;
        value.bytes = std::move(*bytes);
    } else if (typeName == "REG_MULTI_SZ") {
        value.type = reg::Type::MultiString;
        value.strings = Lines(data);
    } else {
        // Only an unknown type ends here; data that does not parse gives NotConvertible instead,
        // which the action reports as a failure.
        return {std::nullopt, DataError::UnknownType};
    }
    // Success is told by the value being set; the caller reads the error only when it is not.
    return {std::move(value), DataError::UnknownType};
}

// One prefix per backslash, skipping one at position 0, then the whole path: "A\B\C" gives "A",
// "A\B", "A\B\C", and "" gives none.
std::vector<std::string> KeyLevels(std::string_view keyPath) {
    std::vector<std::string> levels;
    for (size_t i = keyPath.find('\\'); i != std::string_view::npos; i = keyPath.find('\\', i + 1))
        if (i > 0) levels.emplace_back(keyPath.substr(0, i));
    if (!keyPath.empty()) levels.emplace_back(keyPath);
    return levels;
}

}  // namespace actions
