// The Windows builder's settings: values under HKEY_CURRENT_USER "Software\Kestrova\Velmar
// Installer" ("Language") and its "Settings" subkey; numbers may be stored as DWORD or as text.
#include "builder/project/BuilderSettings.h"
#include "shared/win/Registry.h"

namespace project {
namespace {

constexpr std::string_view kProductKey = "Software\\Kestrova\\Velmar Installer";
constexpr std::string_view kSettingsKey = "Software\\Kestrova\\Velmar Installer\\Settings";

SettingsSource ValuesOf(const std::optional<reg::Key>& key) {
    return [&key](std::string_view name) -> std::optional<std::string> {
        if (!key) return std::nullopt;
        if (key->TypeOf(name) == reg::Type::Dword) {
            std::optional<uint32_t> number = key->ReadDword(name);
            if (number) return std::to_string(*number);
            return std::nullopt;
        }
        return key->ReadString(name);
    };
}

}  // namespace

BuilderSettings LoadBuilderSettings() {
    const std::optional<reg::Key> product = reg::Key::Open(reg::Root::CurrentUser, kProductKey);
    const std::optional<reg::Key> settings = reg::Key::Open(reg::Root::CurrentUser, kSettingsKey);
    return ReadBuilderSettings(ValuesOf(product), ValuesOf(settings));
}

}  // namespace project
