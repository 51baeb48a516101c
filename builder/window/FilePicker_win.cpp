/*
 * Wraps the system open and save dialogs for a single file, converting the UTF-8 name and folder
 * to wide strings and the chosen path back.
 */
#include "builder/window/FilePicker_win.h"

#include <commdlg.h>

#include <algorithm>

#include "shared/text/Text.h"

namespace window {

std::string PickFile(HWND owner, const FilePick& pick) {
    // A zero-filled buffer of four times MAX_PATH characters holds both the offered name and the
    // result.
    std::wstring file(MAX_PATH * 4, L'\0');
    const std::wstring name = text::Utf8ToWide(pick.name);
    // Copies at most one less than the buffer size, so a zero always ends the offered name.
    std::copy(name.begin(), name.begin() + std::min(name.size(), file.size() - 1), file.begin());
    const std::wstring folder = text::Utf8ToWide(pick.folder);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = pick.filter;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = pick.defaultExtension;
    // Saving asks before overwriting; opening requires an existing file. Both require an existing
    // folder.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | (pick.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    // Cancel and dialog failure both give an empty string.
    if (!(pick.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return {};
    return text::WideToUtf8(file.c_str());
}

}  // namespace window
