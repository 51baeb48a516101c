/*
 * Decides the path a project keeps for a chosen file while relative paths are on: a file under the
 * project folder keeps its path relative to it, and one outside is copied there after a note or a
 * yes/no question, then kept by name.
 */
#include "builder/window/RelativeFile_win.h"

#include "builder/project/InterfaceRules.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"

namespace window {

std::string KeepRelativeFile(HWND owner, const std::string& file, const std::string& projectFolder,
                             OutsideFile outside) {
    if (std::optional<std::string> inside = project::PathInsideFolder(file, projectFolder)) return *inside;
    const std::string lead = "Option \"Use Relative Path\" is selected in the File Options dialog.\r\n\r\n";
    if (outside == OutsideFile::kAskToCopy) {
        const std::string question =
            lead + "Do you want to copy this file to the following project folder and use a relative path?\r\n\r\n" +
            projectFolder;
        if (MessageBoxW(owner, text::Utf8ToWide(question).c_str(), L"Velmar Installer", MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            // No keeps the full original path and copies nothing.
            return file;
        }
    } else {
        const std::string note = lead + "This file will be copied to the project folder:\r\n\r\n" + projectFolder;
        MessageBoxW(owner, text::Utf8ToWide(note).c_str(), L"Velmar Installer", MB_OK | MB_ICONINFORMATION);
    }
    const std::string name = project::FileNameOf(file);
    // FALSE lets the copy replace a same-named file already there; "D:\art\logo.bmp" becomes
    // "logo.bmp" in the project folder.
    CopyFileW(text::Utf8ToWide(file).c_str(), text::Utf8ToWide(projectFolder + "\\" + name).c_str(), FALSE);
    return name;
}

}  // namespace window
