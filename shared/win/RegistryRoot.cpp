// Registry root names, portable so that code deciding about registry paths runs everywhere.
#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace reg {
namespace {

constexpr struct {
    std::string_view longName, shortName;
    Root root;
} kRoots[] = {
    {"HKEY_CLASSES_ROOT", "HKCR", Root::ClassesRoot},
    {"HKEY_CURRENT_USER", "HKCU", Root::CurrentUser},
    {"HKEY_LOCAL_MACHINE", "HKLM", Root::LocalMachine},
    {"HKEY_USERS", "HKU", Root::Users},
};

}  // namespace

std::optional<Root> RootFromName(std::string_view name) {
    for (const auto& r : kRoots) {
        if (text::EqualsNoCase(name, r.longName) || text::EqualsNoCase(name, r.shortName)) return r.root;
    }
    return std::nullopt;
}

std::string_view LongRootName(Root root) {
    for (const auto& r : kRoots) {
        if (r.root == root) return r.longName;
    }
    return {};
}

}  // namespace reg
