// The project commands' decisions that do not need a window: the caption, the question about
// unsaved changes, and the notice when a project with relative paths is saved into another folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace project {

// "<file name> - Velmar Installer 8.6"; "New Product - ..." for a project never saved.
std::string MainWindowCaption(const Project& project);

enum class SaveAnswer { Yes, No, Cancel };

// Asks whether to save unsaved changes (builder texts Messages/2 with the file name, caption
// Messages/3) unless the main window is showing for the first time or nothing changed. Yes runs save.
// False when the author cancelled, or when the save failed.
bool QuerySaveChanges(const Project& project, const BuilderTexts& texts, bool firstShowing,
                      const std::function<SaveAnswer(const std::string& text, const std::string& caption)>& ask,
                      const std::function<bool()>& save);

// The notice "Save Project As..." shows when "Use Relative Paths" is on, the source directory is
// relative and the new file lies outside the current project folder; nothing otherwise.
std::optional<std::string> RelativeSourceMoveNotice(const Project& project, const BuilderContext& context,
                                                    const std::string& newPath);

}  // namespace project
