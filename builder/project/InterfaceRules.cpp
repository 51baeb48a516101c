#include "builder/project/InterfaceRules.h"

#include "shared/text/Text.h"

namespace project {

std::vector<std::string> RefreshedLanguages(const std::vector<std::string>& offered, const std::string& uiLanguage) {
    for (const std::string& language : offered) {
        if (language == uiLanguage) return {language};
    }
    return {};
}

std::string FirstLanguage(const std::vector<std::string>& ticked) {
    return ticked.empty() ? std::string() : ticked.front();
}

std::string ComponentSize(std::string_view typed) {
    std::string size;
    for (char c : typed) {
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

void AddStandardComponents(Project& p) {
    if (p.customComponentsText.empty()) p.customComponentsText = "Select Components";
    p.compoMustSelect = true;
    p.calcCompoSize = true;
    p.components.push_back({"Main Application", "", "$SourceDir", "$size", "No", "Yes"});
    p.components.push_back({"Additional Files", "", "$AddonFiles", "$size", "Yes", "No"});
    p.SetModified();
}

bool IsWebAddress(std::string_view text) { return text.find("://") != std::string_view::npos; }

std::string WithBuilderFolderVariable(const std::string& path, const std::string& builderDir) {
    if (builderDir.empty()) return path;
    const std::string prefix = builderDir.back() == '\\' ? builderDir : builderDir + "\\";
    if (!text::StartsWithNoCase(path, prefix)) return path;
    return "<VIDir>\\" + path.substr(prefix.size());
}

std::optional<std::string> PathInsideFolder(const std::string& file, const std::string& folder) {
    if (folder.empty()) return std::nullopt;
    const std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
    if (file.size() <= prefix.size() || !text::StartsWithNoCase(file, prefix)) return std::nullopt;
    return file.substr(prefix.size());
}

}  // namespace project
