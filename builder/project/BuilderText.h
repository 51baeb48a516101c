// Builder texts: window texts and messages addressed by section and number in the builder language
// file "<VIDir>\Data\Lng\<Language>.ini" (e.g. Messages/18).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/ini/IniDocument.h"

namespace project {

// A text of the builder language file addressed by section and number, with its designed English text.
struct TextKey {
    std::string_view section;
    int number = 0;
    std::string_view english;
};

class BuilderTexts {
public:
    // The language file of language in builderDir ("Data\Lng\" + language + ".ini").
    static std::string LanguageFilePath(const std::string& builderDir, std::string_view language);

    // Loads the language's file; a missing file of another language falls back to "English" (names
    // compare exactly). False when not even the English file exists (a fatal error for the builder).
    bool Load(const std::string& builderDir, std::string_view language);
    void LoadFromText(std::string_view fileText);

    // The current language's name after Load ("English" after a fall back).
    const std::string& Language() const { return language_; }

    // The value of key number in section, "%n" turned into CR LF; empty when absent.
    std::string Get(std::string_view section, int number) const;
    // As Get, or fallback when the file has no text for the key.
    std::string Get(std::string_view section, int number, std::string_view fallback) const;
    // As Get with the key's English text as the fallback.
    std::string Get(const TextKey& key) const { return Get(key.section, key.number, key.english); }

private:
    ini::IniDocument document_;
    std::string language_ = "English";
};

}  // namespace project
