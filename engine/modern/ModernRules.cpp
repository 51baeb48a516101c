/*
 * Decides the Modern welcome window's texts, where its license link leads, and whether the package
 * needs administrator rights. Each function reads the setup configuration or the language file and
 * has no state of its own. The welcome page calls Text and LicenseTargetFor when it builds and
 * shows its window.
 */
#include "engine/modern/ModernRules.h"

#include <array>

#include "engine/wizard/PageTexts.h"
#include "shared/package/SetupKeys.h"

namespace modern {
namespace {

// The language-file section whose numbered keys 0 to 4 match the WelcomeText values.
constexpr std::string_view kSection = "Modern";
// Indexed by the WelcomeText value, so its order must follow the enum.
constexpr std::array<const char*, 5> kEnglish = {
    "Welcome to <AppName> Setup",
    "This will install <AppName> <AppVersion> on your computer",
    "Options",
    "By installing this product you agree to our ",
    "License Agreement",
};

}  // namespace

// The key is the enum's number as text. For example, License is key "3". A language file that
// lacks that key gets kEnglish[3].
std::string Text(const engine::LanguageFile& language, WelcomeText which) {
    int key = static_cast<int>(which);
    std::string text = language.Document().HasKey(kSection, std::to_string(key)) ? language.Text(kSection, key)
                                                                                 : kEnglish[static_cast<size_t>(key)];
    // The link follows the license line on the same line: a language file cannot keep the space
    // that ends the line (trailing blanks are not part of an INI value).
    if (which == WelcomeText::License && !text.empty() && text.back() != ' ') text += ' ';
    // For example, "...agree to our" read from a language file becomes "...agree to our " so the
    // link does not touch the last word. An empty text stays empty.
    return text;
}

// The language's own [License] key wins over "(Default)". A missing key yields an empty source,
// which is not a web address.
LicenseTarget LicenseTargetFor(const engine::SetupConfig& config, std::string_view language, std::string_view folder,
                               const std::function<bool(const std::string&)>& exists) {
    const ini::IniDocument& doc = config.Document();
    std::string source = doc.HasKey(setupkeys::kLicenseSection, language)
                             ? doc.ReadString(setupkeys::kLicenseSection, language)
                             : doc.ReadString(setupkeys::kLicenseSection, "(Default)");
    // Any value containing "://" is used as it stands, and no file is looked for.
    if (source.find("://") != std::string::npos) return {source, {}};
    // The [License] value does not name the file here. DocumentFile chooses it from the folder,
    // the "L" prefix and the language, and uses exists to test candidates.
    std::string file = wizard::DocumentFile(folder, "L", language, exists);
    // When the chosen file is absent, both fields are empty, and the welcome page then hides the
    // license line.
    return exists(file) ? LicenseTarget{{}, file} : LicenseTarget{};
}

// Install levels other than 1 and 2 count only when "RunAsAdmin" is set.
bool NeedsAdministrator(const engine::SetupConfig& config) {
    int64_t level = config.Integer(setupkeys::kInstallLevel);
    return config.Flag(setupkeys::kRunAsAdmin) || level == 1 || level == 2;
}

}  // namespace modern
