/*
 * Gives language texts their final form: a key missing from the loaded file falls back to a fixed
 * English table, present values have their line breaks expanded, and message placeholders are
 * filled from the caller's arguments. ChooseLanguage picks a file index from the default name and,
 * when asked, the system language id read through the callback.
 */
#include "engine/core/Language.h"

#include "shared/text/Text.h"

namespace engine {
namespace {

// One entry of the fallback table; all three strings are literals, so pointers to them stay valid.
struct Fallback {
    const char* section;
    const char* key;
    const char* text;
};

// The engine's own texts for keys a language file leaves out.
constexpr Fallback kFallbacks[] = {
    {"Buttons", "0", "< Back"},
    {"Buttons", "1", "Next >"},
    {"Buttons", "2", "Cancel"},
    {"Buttons", "3", "Install"},
    {"Buttons", "12", "Print"},
    {"Welcome", "2", "Copyright \xC2\xA9 %s"},
    {"AdditionalTasks", "9", "Run the program on Windows startup"},
    {"Install", "2", "Copying files..."},
    {"Install", "3", "Creating shortcuts..."},
    {"Install", "4", "Creating registry entries..."},
    {"Install", "5", "Modifying INI files..."},
    {"Install", "6", "Creating associations..."},
    {"Install", "10", "Finishing setup..."},
    {"Install", "12", "Preparing..."},
    {"Install", "13", "Extracting files..."},
    {"Messages", "14", "Error creating file:"},
    {"Messages", "32", "Unable to set Environment Variable:"},
    {"Messages", "33",
     "\"%s\" was not installed on your computer.<#>You can continue with this installation, but please note: the "
     "application may not function properly."},
    {"Messages", "34", "Please select at least one component."},
    {"Messages", "35",
     "Currently, you have \"<AppName> v%s\" installed on your computer.<#><#>Click \"YES\" to uninstall this version "
     "before installing v<AppVersion>.<#><#>Click \"NO\" to overwrite v%s with v<AppVersion>.<#><#>Click \"CANCEL\" to "
     "keep v%s and install v<AppVersion> in other location."},
    {"Messages", "36", "Continue anyway?"},
    {"Messages", "37", "Click Retry to continue, or Cancel to exit."},
};

}  // namespace

// The key is compared exactly and the section without case, so "buttons"/"1" matches but
// "Buttons"/"01" does not.
const char* LanguageFallback(std::string_view section, std::string_view key) {
    for (const Fallback& f : kFallbacks)
        if (key == f.key && text::EqualsNoCase(section, f.section)) return f.text;  // the cheap test first
    return nullptr;
}

std::string LanguageDisplayName(std::string_view fileName) {
    // The name must be longer than the suffix: "vi.lng" alone gives empty, as does any other
    // ending.
    if (fileName.size() <= kLanguageFileSuffix.size() || !text::EndsWithNoCase(fileName, kLanguageFileSuffix))
        return {};
    return std::string(fileName.substr(0, fileName.size() - kLanguageFileSuffix.size()));
}

std::optional<size_t> ChooseLanguage(const std::vector<std::string>& names, std::string_view defaultLanguage,
                                     bool autoDetect, uint32_t systemLanguageId,
                                     const std::function<std::optional<uint32_t>(size_t)>& idOf) {
    if (names.empty()) return std::nullopt;
    // A single file is selected whatever its name or id.
    if (names.size() == 1) return 0;
    std::optional<size_t> chosen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (text::EqualsNoCase(names[i], defaultLanguage)) {
            chosen = i;
            break;
        }
    }
    // A system-language match wins over the default: with English and German, default "english"
    // and German's id equal to the system id, the result is 1. With no match, the default index,
    // or nothing, stays.
    if (autoDetect) {
        for (size_t i = 0; i < names.size(); ++i) {
            std::optional<uint32_t> id = idOf(i);
            if (id && *id == systemLanguageId) return i;
        }
    }
    return chosen;
}

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            char c = text[i + 1];
            if (c == 's' || c == 'S') {
                // Once arguments run out the last one repeats: "v%s or v%s" with {"2.0"} gives
                // "v2.0 or v2.0"; with no arguments each "%s" is dropped. A "%" before any other
                // character, or at the end, stays as written.
                if (!args.empty()) out += args[next < args.size() ? next : args.size() - 1];
                ++next;
                ++i;
                continue;
            }
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string WindowTitleText(std::string_view title) {
    std::string out(title);
    size_t at = out.find("&&");
    // Only one ampersand of the first pair is removed: "A && B && C" becomes "A & B && C".
    if (at != std::string::npos) out.erase(at, 1);
    return out;
}

std::string LanguageFile::Text(std::string_view section, std::string_view key) const {
    // A key that is present, even with an empty value, uses the file's text; only an absent key
    // reaches the fallback table.
    if (!doc_.HasKey(section, key)) {
        const char* fallback = LanguageFallback(section, key);
        return fallback ? std::string(fallback) : std::string();
    }
    return text::ExpandLanguageLineBreaks(doc_.ReadString(section, key));
}

std::string LanguageFile::Message(int key, const std::vector<std::string>& args) const {
    return FillPlaceholders(Text("Messages", key), args);
}

uint32_t LanguageFile::LanguageId() const {
    int64_t id = doc_.ReadInteger("Info", "id", 0);
    // An id outside the unsigned 32-bit range is treated like a missing one and gives 0.
    return id < 0 || id > 0xFFFFFFFFll ? 0 : static_cast<uint32_t>(id);
}

std::string LanguageFile::LanguageCode() const { return doc_.ReadString("Info", "lng"); }

}  // namespace engine
