/*
 * Splits a document field into a default source and per-language variants of the form
 * "default#English[en.rtf]German[de.rtf]". It turns them into DocumentFile entries that say which
 * archive name a found file is packed under and what value goes to the configuration.
 */
#include "builder/package/LanguageVariants.h"

#include "shared/text/Text.h"

namespace build {

// The default is the text before '#' only when a '[' also appears: "a.rtf#English[en.rtf]" gives
// "a.rtf", while "a#b.rtf" is returned whole.
std::string DefaultVariant(std::string_view field) {
    size_t hash = field.find('#');
    if (hash != std::string_view::npos && field.find('[') != std::string_view::npos)
        return std::string(field.substr(0, hash));
    return std::string(field);
}

std::optional<std::string> OwnVariant(std::string_view field, std::string_view language) {
    std::string marker = std::string(language) + "[";
    // Matched case-insensitively on "language[" and read up to the next ']', or to the end when
    // none follows; "german" in the example above gives "de.rtf".
    size_t at = text::FindNoCase(field, marker);
    if (language.empty() || at == std::string_view::npos) return std::nullopt;
    size_t start = at + marker.size();
    size_t end = field.find(']', start);
    return std::string(field.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool IsWebAddress(std::string_view source) { return source.find("://") != std::string_view::npos; }

}  // namespace build

namespace build {

std::vector<DocumentFile> PlanDocumentFiles(std::string_view field, std::string_view prefix,
                                            const std::vector<std::string>& languages,
                                            const std::function<std::string(const std::string&)>& resolve,
                                            const std::function<bool(const std::string&)>& exists) {
    std::vector<DocumentFile> files;
    const bool multilingual = languages.size() > 1;

    std::string defaultSource = DefaultVariant(field);
    DocumentFile first{"(Default)", {}, {}, defaultSource};
    // Empty and web-address sources are not resolved; their configValue stays the text as written.
    if (!defaultSource.empty() && !IsWebAddress(defaultSource)) {
        std::string path = resolve(defaultSource);
        if (exists(path)) first = {"(Default)", std::string(prefix) + "(Default).rtf", path, {}};
        first.configValue = first.archiveName.empty() ? defaultSource : first.archiveName;
        // A field made only of language variants has no default file of its own.
        if (first.archiveName.empty() && multilingual && defaultSource.find('[') != std::string::npos &&
            defaultSource.find(']') != std::string::npos)
            first.configValue.clear();
    }
    files.push_back(std::move(first));

    // Single-language projects and fields without '[' get only the default entry; a language with
    // no variant in the field gets no entry.
    if (!multilingual || field.find('[') == std::string_view::npos) return files;
    for (const std::string& language : languages) {
        std::optional<std::string> variant = OwnVariant(field, language);
        if (!variant) continue;
        DocumentFile file{language, {}, {}, *variant};
        if (!variant->empty() && !IsWebAddress(*variant)) {
            std::string path = resolve(*variant);
            if (exists(path)) {
                file.archiveName = std::string(prefix) + language + ".rtf";
                file.hostPath = path;
                file.configValue = file.archiveName;
            }
        }
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace build
