// Per-language file fields (license, readme): "default#German[de.rtf]French[fr.rtf]" holds a default
// variant and one variant per language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace build {

// The text before "#" when the field holds both "#" and "["; otherwise the whole field.
std::string DefaultVariant(std::string_view field);
// The language's own variant: the text after language + "[" (any case) up to the next "]" or the
// end; nullopt when the field has none for it.
std::optional<std::string> OwnVariant(std::string_view field, std::string_view language);
bool IsWebAddress(std::string_view source);  // contains "://"

}  // namespace build

#include <functional>
#include <vector>

namespace build {

// One variant of a license or readme field and where it goes: into the setup archive as
// prefix + "(Default).rtf" or prefix + language + ".rtf" when it is an existing local file, and
// under its key ("(Default)" or the language) into [License].
struct DocumentFile {
    std::string key;
    std::string archiveName;  // empty when the variant does not travel in the package
    std::string hostPath;     // the resolved file when it travels
    std::string configValue;
};

// prefix is "L" (license) or "R" (readme). Languages are the project's checked setup languages.
// resolve turns a typed path into a host path; exists tells whether that file is there.
std::vector<DocumentFile> PlanDocumentFiles(std::string_view field, std::string_view prefix,
                                            const std::vector<std::string>& languages,
                                            const std::function<std::string(const std::string&)>& resolve,
                                            const std::function<bool(const std::string&)>& exists);

}  // namespace build
