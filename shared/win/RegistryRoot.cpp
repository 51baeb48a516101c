// Registry root names, portable so that code deciding about registry paths runs everywhere.
#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace reg {

std::optional<Root> RootFromName(std::string_view name) {
    static constexpr struct {
        std::string_view longName, shortName;
        Root root;
    } kRoots[] = {
        {"HKEY_CLASSES_ROOT", "HKCR", Root::ClassesRoot},
        {"HKEY_CURRENT_USER", "HKCU", Root::CurrentUser},
        {"HKEY_LOCAL_MACHINE", "HKLM", Root::LocalMachine},
        {"HKEY_USERS", "HKU", Root::Users},
    };
    for (const auto& r : kRoots) {
        if (text::EqualsNoCase(name, r.longName) || text::EqualsNoCase(name, r.shortName)) return r.root;
    }
    return std::nullopt;
}

}  // namespace reg
