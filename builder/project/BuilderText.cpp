/*
 * Loads the builder's language INI file and reads numbered texts from it. Load picks the file,
 * falling back to English when another language's file is missing, and keeps the parsed document.
 * Get reads the value whose key is the number's decimal text in a section and expands its line
 * breaks. Its overloads substitute a fallback for an empty result.
 */
#include "builder/project/BuilderText.h"

#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace project {

std::string BuilderTexts::LanguageFilePath(const std::string& builderDir, std::string_view language) {
    return ToHostPath(builderDir + "\\Data\\Lng\\" + std::string(language) + ".ini");
}

bool BuilderTexts::Load(const std::string& builderDir, std::string_view language) {
    language_ = std::string(language);
    std::string path = LanguageFilePath(builderDir, language_);
    // Only a missing non-English file falls back. A missing English file goes on to the load,
    // which then fails.
    if (language_ != "English" && !fs::FileExists(path)) {
        language_ = "English";
        path = LanguageFilePath(builderDir, language_);
    }
    std::optional<ini::IniDocument> loaded = ini::IniDocument::Load(path);
    if (!loaded) return false;
    document_ = std::move(*loaded);
    return true;
}

void BuilderTexts::LoadFromText(std::string_view fileText) { document_ = ini::IniDocument::Parse(fileText); }

std::string BuilderTexts::Get(std::string_view section, int number) const {
    return text::ExpandLanguageLineBreaks(document_.ReadString(section, std::to_string(number)));
}

std::string BuilderTexts::Get(std::string_view section, int number, std::string_view fallback) const {
    std::string value = Get(section, number);
    // A key that exists with an empty value also yields the fallback.
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace project
