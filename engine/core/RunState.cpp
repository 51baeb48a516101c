/*
 * Picks configuration texts and language messages for the current language, then expands them;
 * without parts, only line separators are expanded.
 */
#include "engine/core/RunState.h"

#include "engine/core/RunParts.h"
#include "shared/text/Text.h"

namespace engine {

std::string RunState::SelectedLanguageName() const {
    // An index of -1, or one past the list (such as 3 with two names), falls back to the language
    // file's own name.
    if (selectedLanguage < 0 || static_cast<size_t>(selectedLanguage) >= languages.size()) return language.Name();
    return languages[static_cast<size_t>(selectedLanguage)];
}

std::string RunState::SelectLanguage(std::string_view value) const {
    return text::SelectLanguageText(value, SelectedLanguageName(), Option(options::kNoSubLanguage));
}

std::string RunPartsNotBuilt::ExpandText(RunState&, std::string_view value) {
    return text::ExpandLineSeparators(value);
}

std::string RunState::Expand(std::string_view value) {
    if (parts) return parts->ExpandText(*this, value);
    return text::ExpandLineSeparators(value);
}

std::string RunState::ConfigText(const setupkeys::TextKey& key) {
    std::string value = config.Text(key);
    // Language selection comes before expansion, so expansion sees only the chosen language's
    // text.
    return Expand(key.languageTagged ? SelectLanguage(value) : value);
}

std::string RunState::Message(int key, const std::vector<std::string>& args) {
    return Expand(language.Message(key, args));
}

}  // namespace engine
