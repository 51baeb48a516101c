/*
 * Holds the main window's project commands that need no window. MainWindowCaption builds the title
 * from the saved file's name, or from kNewProductPath. QuerySaveChanges asks and saves through the
 * caller's ask and save callbacks, and its result tells the caller whether to go on closing.
 * RelativeSourceMoveNotice returns a text for the caller to show, or nothing.
 */
#include "builder/project/ProjectCommands.h"

#include "builder/project/BuilderText.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"

namespace project {

std::string MainWindowCaption(const Project& project) {
    const std::string name = project.IsSaved() ? FileNameOf(project.path) : std::string(kNewProductPath);
    return name + " - Velmar Installer " + std::string(kFormatVersion);
}

bool QuerySaveChanges(const Project& project, const BuilderTexts& texts, bool firstShowing,
                      const std::function<SaveAnswer(const std::string& text, const std::string& caption)>& ask,
                      const std::function<bool()>& save) {
    // An unmodified project, or the first showing of the window, continues without asking.
    if (firstShowing || !project.IsModified()) return true;
    const std::string name = project.IsSaved() ? FileNameOf(project.path) : std::string(kNewProductPath);
    const std::string question = text::ReplaceAll(texts.Get("Messages", 2), "%s", name);
    switch (ask(question, texts.Get("Messages", 3))) {
        case SaveAnswer::Cancel: return false;
        // A save that fails keeps the project open rather than dropping the changes.
        case SaveAnswer::Yes: return save();
        case SaveAnswer::No: return true;
    }
    // Reached only if ask returns a value outside the three answers; the caller then continues.
    return true;
}

std::optional<std::string> RelativeSourceMoveNotice(const Project& project, const BuilderContext& context,
                                                    const std::string& newPath) {
    // Only a relative source directory depends on the project folder. A path containing ":\" names
    // a drive and is left alone.
    if (!project.options.relativePath || project.sourceDir.empty() ||
        project.sourceDir.find(":\\") != std::string::npos) {
        return std::nullopt;
    }
    const std::string oldFolder = ProjectFolder(project, context);
    // The check is a case-insensitive substring match, so a new path inside the old folder, such
    // as a subfolder of it, gives no notice.
    if (text::UpperCase(newPath).find(text::UpperCase(oldFolder)) != std::string::npos) return std::nullopt;
    return "Option \"Use Relative Path\" is selected in the File Options dialog.\r\n\r\nYou have changed the current "
           "project folder:\r\n\"" +
           oldFolder + "\"\r\nto:\r\n\"" + FolderOf(newPath) +
           "\"\r\n\r\nYou need to copy/move the Source Directory (\"" + project.sourceDir +
           "\") from the current project folder to the new location.";
}

}  // namespace project
