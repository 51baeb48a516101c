// Engine language files ("<name>vi.lng" in the setup temporary folder): choosing one, and looking
// up texts by section and key with the engine's own fallbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ini/IniDocument.h"
#include "shared/package/SetupArchive.h"

namespace engine {

inline constexpr std::string_view kLanguageFileSuffix = package::kLanguageEntrySuffix;

// The display name of a language file name ("Englishvi.lng" gives "English"); empty when the name
// does not end in "vi.lng" or has nothing before it.
std::string LanguageDisplayName(std::string_view fileName);

// Which language to select from the list (names in file-system order). Returns the index, or
// nothing when no entry is selected:
//  - one entry: that entry;
//  - otherwise the entry equal to defaultLanguage (ignoring case); then, when autoDetect is on, the
//    first entry whose [Info] "id" (read through idOf; nullopt for an unreadable file) equals
//    systemLanguageId exactly replaces it.
std::optional<size_t> ChooseLanguage(const std::vector<std::string>& names, std::string_view defaultLanguage,
                                     bool autoDetect, uint32_t systemLanguageId,
                                     const std::function<std::optional<uint32_t>(size_t)>& idOf);

// Fills "%s" placeholders in order; when there are more placeholders than arguments the last
// argument fills the rest (message 35 repeats the version). "%%" gives "%".
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& args);

// A window title from [Title] "0": only the first "&&" becomes "&".
std::string WindowTitleText(std::string_view title);

class LanguageFile {
public:
    LanguageFile() = default;
    LanguageFile(std::string displayName, ini::IniDocument document)
        : name_(std::move(displayName)), doc_(std::move(document)) {}

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return !name_.empty(); }

    // The text of section/key with "%n" turned into CR LF; a missing key gives the engine's fallback
    // for it (buttons, install tasks, some messages), otherwise empty.
    std::string Text(std::string_view section, std::string_view key) const;
    std::string Text(std::string_view section, int key) const { return Text(section, std::to_string(key)); }
    // [Messages] key with its placeholders filled (variables are expanded afterwards by the caller).
    std::string Message(int key, const std::vector<std::string>& args = {}) const;
    // [Info] "id" (default 0) and "lng".
    uint32_t LanguageId() const;
    std::string LanguageCode() const;

    const ini::IniDocument& Document() const { return doc_; }

private:
    std::string name_;
    ini::IniDocument doc_;
};

// The fallback the engine uses for a missing key, or nullptr.
const char* LanguageFallback(std::string_view section, std::string_view key);

}  // namespace engine
