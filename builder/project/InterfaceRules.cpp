/*
 * Implements the Interface page's list and path rules as plain functions over strings, Records and
 * the Project. The component functions keep every row at kComponentFieldCount fields, so the
 * editor can index the ComponentField positions. FillComponentFromRow uses ChoiceFromText from the
 * list schemas for its Yes/No fields.
 */
#include "builder/project/InterfaceRules.h"

#include "builder/project/ListSchemas.h"
#include "shared/text/Text.h"

namespace project {

std::vector<std::string> RefreshedLanguages(const std::vector<std::string>& offered, const std::string& uiLanguage) {
    for (const std::string& language : offered) {
        // The first exact match ends the loop, so at most one language is returned; an offered
        // list without the UI language gives an empty list.
        if (language == uiLanguage) return {language};
    }
    return {};
}

std::string FirstLanguage(const std::vector<std::string>& ticked) {
    return ticked.empty() ? std::string() : ticked.front();
}

std::vector<std::string> ComboItemsFromLines(std::string_view lines) {
    std::vector<std::string> items;
    size_t start = 0;
    // Example: "a\r\n\r\nb\r\n" yields "a", "", "b". After the last "\n", start equals the size
    // and the loop ends. Empty input gives no items.
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        // Only a CR right before the break is removed, so a bare LF also ends a line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        items.emplace_back(line);
        start = end + 1;
    }
    return items;
}

std::string ComboItemsAsLines(const std::vector<std::string>& items) {
    std::string lines;
    // The separator goes before every item but the first, so {"a","b"} gives "a\r\nb" with no
    // trailing break.
    for (size_t i = 0; i < items.size(); ++i) lines += (i ? "\r\n" : "") + items[i];
    return lines;
}

std::string ComponentSize(std::string_view typed) {
    std::string size;
    for (char c : typed) {
        // Only the space character is dropped; tabs and other characters stay.
        if (c != ' ') size += c;
    }
    return size;
}

Record NewComponent() {
    Record row(kComponentFieldCount);
    row[kComponentEnabled] = "Yes";
    row[kComponentChecked] = "No";
    return row;
}

void ResetComponentForAdd(Record& values) {
    // resize keeps the texts already in the editor and pads a short record with empty ones.
    values.resize(kComponentFieldCount);
    values[kComponentEnabled] = "Yes";
    values[kComponentChecked] = "No";
}

void FillComponentFromRow(Record& values, const Record& row) {
    static const std::vector<std::string_view> kYesNo = {"Yes", "No"};
    values.resize(kComponentFieldCount);
    for (size_t field = 0; field < kComponentFieldCount; ++field) {
        // When the row is shorter than six fields, each missing field reads as empty text.
        const std::string stored = field < row.size() ? row[field] : std::string();
        if (field == kComponentEnabled || field == kComponentChecked) {
            // Index 1 is "No" in kYesNo; anything but "No" in the editor counts as "Yes". Example:
            // with the editor on "No", a stored "maybe" matches nothing, ChoiceFromText returns 1
            // and the field stays "No"; a stored "yes" returns 0 and gives "Yes".
            const int previous = values[field] == "No" ? 1 : 0;
            values[field] = std::string(kYesNo[ChoiceFromText(kYesNo, stored, previous)]);
        } else {
            values[field] = stored;
        }
    }
}

bool AcceptComponent(Record& row) {
    // The row is padded or cut to six fields before the name check, so even a rejected row comes
    // back with six fields.
    row.resize(kComponentFieldCount);
    if (text::Trim(row[kComponentName]).empty()) return false;
    row[kComponentSize] = ComponentSize(row[kComponentSize]);
    return true;
}

void AddStandardComponents(Project& p) {
    if (p.customComponentsText.empty()) p.customComponentsText = "Select Components";
    p.compoMustSelect = true;
    p.calcCompoSize = true;
    // The fields follow column order: name, description, link, size, enabled, checked. Nothing
    // checks for existing rows, so a second call appends both rows again.
    p.components.push_back({"Main Application", "", "$SourceDir", "$size", "No", "Yes"});
    p.components.push_back({"Additional Files", "", "$AddonFiles", "$size", "Yes", "No"});
    p.SetModified();
}

// "://" counts wherever it appears in the text.
bool IsWebAddress(std::string_view text) { return text.find("://") != std::string_view::npos; }

std::string WithBuilderFolderVariable(const std::string& path, const std::string& builderDir) {
    if (builderDir.empty()) return path;
    // Adding "\" keeps "C:\VI" from matching "C:\VIX\a.bmp". Example: builderDir "C:\VI" with path
    // "c:\vi\pics\a.bmp" gives "<VIDir>\pics\a.bmp".
    const std::string prefix = builderDir.back() == '\\' ? builderDir : builderDir + "\\";
    if (!text::StartsWithNoCase(path, prefix)) return path;
    return "<VIDir>\\" + path.substr(prefix.size());
}

std::optional<std::string> PathInsideFolder(const std::string& file, const std::string& folder) {
    if (folder.empty()) return std::nullopt;
    const std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
    // The strict size test makes a file equal to the folder plus "\" yield none, so a returned
    // path is never empty.
    if (file.size() <= prefix.size() || !text::StartsWithNoCase(file, prefix)) return std::nullopt;
    return file.substr(prefix.size());
}

}  // namespace project
