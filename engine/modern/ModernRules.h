// The Modern-interface engine's own decisions over the configuration and the language file: its
// welcome window's texts, where its license link leads, and when the package needs administrator
// rights (the Modern engine file starts with the user's rights whatever the install level).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Language.h"
#include "engine/core/SetupConfig.h"

namespace modern {

// The welcome window's texts: [Modern] keys of the language file, the built-in English text for a
// missing key; the license line always ends with a space before its link. Variables in them are
// expanded by the caller.
enum class WelcomeText {
    Welcome = 0,      // "Welcome to <AppName> Setup"
    Description = 1,  // "This will install <AppName> <AppVersion> on your computer"
    Options = 2,      // "Options"
    License = 3,      // "By installing this product you agree to our "
    LicenseLink = 4,  // "License Agreement"
};
std::string Text(const engine::LanguageFile& language, WelcomeText which);

// Where the "License Agreement" link leads: a web address (opened with the shell) or the license
// file in the setup temporary folder. [License] holds the source per language, "(Default)" for the
// others; a value with "://" is a web address, anything else names a packed "L" file, which the
// engine's own choice (the language's file, else "L(Default).rtf") finds.
struct LicenseTarget {
    std::string webAddress;
    std::string file;
    bool Empty() const { return webAddress.empty() && file.empty(); }
};
LicenseTarget LicenseTargetFor(const engine::SetupConfig& config, std::string_view language, std::string_view folder,
                               const std::function<bool(const std::string&)>& exists);

// Whether the package must run with administrator rights: the cases for which a Classic package
// starts with the engine file that requires them (install level 1 or 2, or "RunAsAdmin").
bool NeedsAdministrator(const engine::SetupConfig& config);

}  // namespace modern
