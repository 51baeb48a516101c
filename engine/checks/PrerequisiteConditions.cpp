/*
 * Evaluates a prerequisite's conditions text. ConditionsMet cuts the text at each "|;". Parse
 * splits each piece into a type number, an object and a value. Evaluate expands object and value
 * through the context and answers with file, folder, version, text or registry queries.
 * ParseRegistryObject resolves a registry object into a root, a view and a path, and AsText turns
 * registry data into text before it is compared.
 */
#include "engine/checks/PrerequisiteConditions.h"

#include <optional>

#include "shared/text/Text.h"
#include "shared/version/Version.h"

namespace checks {
namespace {

using actions::RegistryRoot;
using actions::RegistryValue;

// Type 0 stands for a type that did not parse; it evaluates to false.
struct Condition {
    int type = 0;
    std::string object;
    std::string value;
};

Condition Parse(std::string_view part) {
    Condition c;
    size_t bar1 = part.find('|');
    std::string_view type = part.substr(0, bar1);
    // Only the part before the first dot counts, so "5. File version" gives "5".
    type = type.substr(0, type.find('.'));
    std::string digits = text::Trim(type);
    // At most three digits keeps stoi from overflowing; any other text leaves type 0.
    if (!digits.empty() && digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos)
        c.type = std::stoi(digits);
    if (bar1 == std::string_view::npos) return c;
    std::string_view rest = part.substr(bar1 + 1);
    size_t bar2 = rest.find('|');
    c.object = std::string(rest.substr(0, bar2));
    // The value keeps any further bars; without a second bar it stays empty.
    if (bar2 != std::string_view::npos) c.value = std::string(rest.substr(bar2 + 1));
    return c;
}

struct RegistryObject {
    RegistryRoot root;
    bool view64;
    std::string path;  // key, or key + "\" + value name
};

std::optional<RegistryObject> ParseRegistryObject(const std::string& object, bool defaultView64) {
    std::string root = object.substr(0, object.find('\\'));
    // An object with no backslash is a root alone with an empty path.
    std::string path = root.size() < object.size() ? object.substr(root.size() + 1) : "";
    bool view64 = defaultView64;
    // A "64" or "32" prefix before the root name overrides the default view; "64HKLM\Software"
    // reads HKLM in the 64-bit view.
    if (root.rfind("64", 0) == 0 || root.rfind("32", 0) == 0) {
        view64 = root[0] == '6';
        root.erase(0, 2);
    }
    static const std::pair<const char*, RegistryRoot> kRoots[] = {
        {"HKCR", RegistryRoot::ClassesRoot},  {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {"HKCU", RegistryRoot::CurrentUser},  {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
        {"HKLM", RegistryRoot::LocalMachine}, {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {"HKU", RegistryRoot::Users},         {"HKEY_USERS", RegistryRoot::Users}};
    for (const auto& [name, r] : kRoots)
        if (text::EqualsNoCase(root, name)) return RegistryObject{r, view64, path};
    return std::nullopt;
}

std::string AsText(const RegistryValue& v) {
    switch (v.type) {
        case RegistryValue::Type::String:
        case RegistryValue::Type::MultiString: return v.text;
        case RegistryValue::Type::DWord:
        case RegistryValue::Type::QWord: return std::to_string(v.number);
        // Every other type compares its raw bytes field as text.
        default: return v.bytes;
    }
}

bool Contains(const std::string& haystack, const std::string& needle) {
    return text::FindNoCase(haystack, needle) != std::string::npos;
}
bool AtLeast(const std::string& a, const std::string& b) { return version::IsNewerVersion(a, b, true); }
// AtMost is the negation of a being newer than b.
bool AtMost(const std::string& a, const std::string& b) { return !version::IsNewerVersion(a, b, false); }

// A condition's truth; nullopt for a registry object whose root is unknown.
std::optional<bool> Evaluate(const Condition& cond, const ConditionContext& c) {
    std::string object = c.expand(cond.object);
    std::string value = c.expand(cond.value);
    // Quotes are stripped only from the file and folder paths of types 1 to 6; text and registry
    // objects keep them.
    if (cond.type >= 1 && cond.type <= 6) object = text::ReplaceAll(object, "\"", "");
    auto& q = c.queries;
    switch (cond.type) {
        case 1: return q.FileExists(object);
        case 2: return !q.FileExists(object);
        case 3: return q.FolderExists(object);
        case 4: return !q.FolderExists(object);
        case 5: return q.FileExists(object) && AtLeast(c.fileVersion(object), value);
        case 6: return q.FileExists(object) && AtMost(c.fileVersion(object), value);
        // Types 7 and 8 compare the expanded object itself as a version; an empty object is false.
        case 7: return !object.empty() && AtLeast(object, value);
        case 8: return !object.empty() && AtMost(object, value);
        case 9: return !object.empty() && !value.empty() && Contains(object, value);
        case 10: return !object.empty() && !value.empty() && !Contains(object, value);
        default: break;
    }
    // Type 0 and types above 18 are plain false, unlike an unknown root, which ends the
    // evaluation.
    if (cond.type < 11 || cond.type > 18) return false;
    auto where = ParseRegistryObject(object, c.view64);
    if (!where) return std::nullopt;
    if (cond.type <= 12) {
        // A key's existence is tested by listing its subkeys; no list means no key.
        bool exists = q.RegistrySubkeys(where->root, where->path, where->view64).has_value();
        return cond.type == 11 ? exists : !exists;
    }
    // The last backslash splits the key from the value name: "Software\App\Version" reads value
    // Version of key Software\App, and a path with no backslash reads that name under the root
    // with an empty key.
    size_t slash = where->path.rfind('\\');
    std::string key = slash == std::string::npos ? "" : where->path.substr(0, slash);
    std::string name = slash == std::string::npos ? where->path : where->path.substr(slash + 1);
    std::optional<RegistryValue> data = q.ReadRegistry(where->root, key, name, where->view64);
    switch (cond.type) {
        case 13: return data.has_value();
        case 14: return !data.has_value();
        case 15: return data && Contains(AsText(*data), value);
        // A missing value counts as not containing the text.
        case 16: return !data || !Contains(AsText(*data), value);
        case 17: return data && AtLeast(AsText(*data), value);
        // This default branch is type 18.
        default: return data && AtMost(AsText(*data), value);
    }
}

}  // namespace

bool ConditionsMet(std::string_view conditions, bool allRequired, const ConditionContext& c) {
    bool last = false;
    size_t start = 0;
    // Example with allRequired: A true, B false, C true stops at B and returns false; without
    // allRequired it stops at A and returns true.
    while (start < conditions.size()) {
        size_t end = conditions.find("|;", start);
        std::string_view part = conditions.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? conditions.size() : end + 2;
        // Blank pieces, such as whitespace after the last "|;", are skipped and leave last
        // unchanged.
        if (text::Trim(part).empty()) continue;
        std::optional<bool> result = Evaluate(Parse(part), c);
        // An unknown registry root ends the whole evaluation as not met, whatever came before it.
        if (!result) return false;
        last = *result;
        if (last != allRequired) break;
    }
    return last;
}

}  // namespace checks
