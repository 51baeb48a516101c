/*
 * Applies the General page's project changes that need no window. ChangeInstallLevel sets the
 * level and uses MoveDirectory to swap the installation directory's folder variable between
 * <AppData> and <ProgramFiles>. ChangePackageType sets the data file name and the flags that
 * follow from the package type. SplitChoices cuts one '#'-separated builder text into list
 * entries. Both change functions end by marking the project modified.
 */
#include "builder/window/GeneralRules.h"

#include "shared/text/Text.h"

namespace window {

namespace {

// When directory holds from, the alternative directory takes it and its first from becomes to.
void MoveDirectory(project::Project& project, std::string_view from, std::string_view to) {
    // Only the first match is replaced. For example, "<appdata>\App" becomes "<ProgramFiles>\App",
    // and altInstallDir keeps the value from before the replacement. With no match, neither
    // directory changes.
    const size_t at = text::FindNoCase(project.installDir, from);
    if (at == std::string::npos) return;
    project.altInstallDir = project.installDir;
    project.installDir.replace(at, from.size(), to);
}

}  // namespace

void ChangeInstallLevel(project::Project& project, int level) {
    project.installLevel = level;
    if (level == project::kAllUsers || level == project::kAskAllUsersDefault) {
        MoveDirectory(project, "<AppData>", "<ProgramFiles>");
    } else {
        project.runAsAdmin = false;
        MoveDirectory(project, "<ProgramFiles>", "<AppData>");
    }
    project.SetModified();
}

std::vector<std::string> SplitChoices(std::string_view text) {
    std::vector<std::string> entries;
    if (text.empty()) return entries;
    size_t start = 0;
    while (true) {
        // Each '#' closes one entry, so empty entries survive. "a##b" gives "a", "" and "b", and
        // "a#" gives "a" and "".
        const size_t hash = text.find('#', start);
        entries.emplace_back(text.substr(start, hash == std::string_view::npos ? text.npos : hash - start));
        if (hash == std::string_view::npos) return entries;
        start = hash + 1;
    }
}

void ChangePackageType(project::Project& project, int type) {
    project.packageType = type;
    if (type == project::kDataBeside) {
        project.dataFileName = "Data.zip";
    } else if (type == project::kDataDownload) {
        project.dataFileName =
            project.webSite.empty() ? std::string(kPlaceholderDataUrl) : project.webSite + "/data.zip";
    } else {
        project.dataFileName.clear();
    }
    project.internet = type == project::kDataDownload;
    // With the uninstaller off, uninstallForce keeps whatever value it had.
    if (project.uninstall) project.uninstallForce = type != project::kDataInside;
    project.SetModified();
}

}  // namespace window
