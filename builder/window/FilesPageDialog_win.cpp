/*
 * Runs the Add Files dialog and the new-folder name prompt for the "Files and Folders" tab. The
 * caller fills an AddDialogState that the dialog shows. OK passes the fields to CheckAddDialog,
 * which reports a problem and the resolved destination folder. Only on success are the edited
 * values written back into the state that the tab reads through State(). ModifiedLine and
 * DestinationVariables serve the dialog and are exported for the tab.
 */
#include "builder/window/FilesPageDialog_win.h"

#include <cstdio>

#include "builder/package/OutputPaths.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/FilesPageBrowse_win.h"
#include "builder/window/FilesPageRes.h"
#include "shared/text/Text.h"

namespace window {
namespace {

void Warn(HWND owner, const std::string& message) {
    // Shows a modal warning with only an OK button.
    MessageBoxW(owner, text::Utf8ToWide(message).c_str(), L"Velmar Installer", MB_OK | MB_ICONWARNING);
}

// Splits at every "#", keeping empty parts. "a#b" gives {"a","b"}, "a#" gives {"a",""}, and ""
// gives {""}.
std::vector<std::string> SplitHashList(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t hash; (hash = list.find('#', start)) != std::string::npos; start = hash + 1)
        parts.push_back(list.substr(start, hash - start));
    parts.push_back(list.substr(start));
    return parts;
}

}  // namespace

const std::vector<std::string>& DestinationVariables() {
    // Built once on first use: 33 variables in a fixed order, "<InstallDir>" first.
    static const std::vector<std::string> variables = {
        "<InstallDir>",      "<SetupTempDir>",       "<ProgramFiles>", "<WindowsDir>",    "<SystemDir>",
        "<TempDir>",         "<FontsDir>",           "<MyDocuments>",  "<SystemDrive>",   "<CurrentDir>",
        "<AllUserProfile>",  "<LocalAppData>",       "<UserProfile>",  "<AppData>",       "<LocalSettings>",
        "<CommonFiles>",     "<Templates>",          "<Favorites>",    "<CommonAppData>", "<CommonMyDocuments>",
        "<CommonTemplates>", "<CommonFavorites>",    "<SentTo>",       "<ProgramGroup>",  "<Desktop>",
        "<StartMenu>",       "<ProgramsMenu>",       "<StartUp>",      "<QuickLaunch>",   "<CommonDesktop>",
        "<CommonStartMenu>", "<CommonProgramsMenu>", "<CommonStartUp>"};
    return variables;
}

std::string ModifiedLine(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An empty path, an unreadable path or a folder all give "-".
    if (path.empty() || !GetFileAttributesExW(text::Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return "-";
    }
    FILETIME local{};
    SYSTEMTIME time{};
    // The last write time is shown in local time, zero-padded as year-month-day hour:minute.
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &time);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute);
    // The 64-bit size joins the two halves; a high part of 1 with a low part of 0 gives 4294967296
    // bytes.
    const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return std::string(stamp) + "\tSize: " + build::BytesToStr(size) + " (" + std::to_string(size) + " bytes)";
}

// project and context are held by reference and must outlive the dialog.
AddFilesDialog::AddFilesDialog(const project::Project& project, const project::BuilderContext& context,
                               AddDialogState state, std::function<void()> help)
    : project_(project), context_(context), state_(std::move(state)), help_(std::move(help)) {}

// True only when the dialog ends with IDOK, which happens only after Accept succeeds.
bool AddFilesDialog::Run(HINSTANCE instance, HWND owner) { return DoModal(instance, IDD_FILES_ADD, owner) == IDOK; }

bool AddFilesDialog::OnInit() {
    const project::BuilderTexts& t = context_.texts;
    SetTitle(state_.caption);
    const struct {
        int id;
        int number;
        const char* english;
    } captions[] = {{IDC_STATIC_ADD_PATH, 22, "Path:"},
                    {IDC_STATIC_ADD_MODIFIED, 23, "Modified:"},
                    {IDC_STATIC_ADD_FOLDER, 24, "Folder:"},
                    {IDC_STATIC_ADD_FILE_NAME, 25, "File name:"},
                    {IDC_STATIC_ADD_IF_EXISTS, 26, "If File Exists:"},
                    {IDC_CHECK_ADD_UNINSTALL, 27, "Remove on uninstall"},
                    {IDC_CHECK_ADD_LAST_FOLDER, 98, "Include the last folder name"}};
    // Each caption comes from the TabInstall builder texts by number, with the English fallback.
    for (const auto& c : captions) SetItemText(c.id, t.Get("TabInstall", c.number, c.english));
    SetItemText(IDOK, t.Get("Buttons", 0, "OK"));
    SetItemText(IDCANCEL, t.Get("Buttons", 1, "Cancel"));
    SetItemText(IDHELP, t.Get("Buttons", 2, "Help"));

    SetItemText(IDC_EDIT_ADD_PATH, state_.path);
    EnableWindow(Item(IDC_BUTTON_ADD_PATH), state_.pathBrowse);
    ShowModified();

    HWND folder = Item(IDC_COMBO_ADD_FOLDER);
    for (const std::string& variable : DestinationVariables())
        SendMessageW(folder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(variable).c_str()));
    SetItemText(IDC_COMBO_ADD_FOLDER, state_.destinationFolder);
    EnableWindow(folder, state_.destinationEnabled);

    SetItemText(IDC_EDIT_ADD_FILE_NAME, state_.fileName);
    EnableWindow(Item(IDC_EDIT_ADD_FILE_NAME), state_.fileNameEnabled);

    HWND ifExists = Item(IDC_COMBO_ADD_IF_EXISTS);
    // The four "If File Exists:" choices come from one "#"-separated text, so their order is the
    // index saved in the options.
    for (const std::string& choice :
         SplitHashList(t.Get("TabInstall", 29, "Ask#Overwrite#Overwrite only if newer#Skip")))
        SendMessageW(ifExists, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(choice).c_str()));
    // Only a single digit from "0" to "3" selects that entry. Anything else, such as "" or "7",
    // selects index 1.
    const int choice =
        state_.options.ifExists.size() == 1 && state_.options.ifExists[0] >= '0' && state_.options.ifExists[0] <= '3'
            ? state_.options.ifExists[0] - '0'
            : 1;
    SendMessageW(ifExists, CB_SETCURSEL, choice, 0);
    CheckDlgButton(Handle(), IDC_CHECK_ADD_UNINSTALL, state_.options.uninstall ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Handle(), IDC_CHECK_ADD_LAST_FOLDER, state_.lastFolder ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(Item(IDC_CHECK_ADD_LAST_FOLDER), state_.lastFolderEnabled);
    // The destination is what an author usually changes; a source-directory item starts on its options.
    SetFocus(Item(state_.destinationEnabled ? IDC_COMBO_ADD_FOLDER : IDC_COMBO_ADD_IF_EXISTS));
    return false;
}

void AddFilesDialog::ShowModified() {
    // The modification line is shown only when editing, and is computed from the path box's
    // current text.
    const bool edit = state_.mode == AddDialogMode::Edit;
    ShowWindow(Item(IDC_STATIC_ADD_MODIFIED), edit ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(IDC_STATIC_ADD_MODIFIED_VALUE), edit ? SW_SHOW : SW_HIDE);
    if (edit) SetItemText(IDC_STATIC_ADD_MODIFIED_VALUE, ModifiedLine(ItemText(IDC_EDIT_ADD_PATH)));
}

void AddFilesDialog::BrowseSource() {
    const std::vector<std::string> files = PickFiles(Handle(), false, ItemText(IDC_EDIT_ADD_PATH));
    // Cancelling leaves the path and the modification line as they were.
    if (files.empty()) return;
    SetItemText(IDC_EDIT_ADD_PATH, files.front());
    ShowModified();
}

bool AddFilesDialog::Accept() {
    AddDialogInput input;
    input.mode = state_.mode;
    input.path = ItemText(IDC_EDIT_ADD_PATH);
    input.destinationFolder = ItemText(IDC_COMBO_ADD_FOLDER);
    input.fileName = ItemText(IDC_EDIT_ADD_FILE_NAME);
    input.fileNameEnabled = state_.fileNameEnabled;
    std::string folder;
    // CheckAddDialog also hands back the destination folder to store, in place of the raw combo
    // text.
    const AddDialogProblem problem = CheckAddDialog(input, project_, context_, folder);
    switch (problem) {
        case AddDialogProblem::None: break;
        // An empty destination or file name only moves the focus there. Other problems show their
        // text and keep the dialog open.
        case AddDialogProblem::EmptyDestination: SetFocus(Item(IDC_COMBO_ADD_FOLDER)); return false;
        case AddDialogProblem::EmptyFileName: SetFocus(Item(IDC_EDIT_ADD_FILE_NAME)); return false;
        default: Warn(Handle(), AddDialogProblemText(problem, input, folder, context_.texts)); return false;
    }
    state_.path = input.path;
    state_.destinationFolder = folder;
    // The file name is stored trimmed.
    state_.fileName = text::Trim(input.fileName);
    const LRESULT ifExists = SendMessageW(Item(IDC_COMBO_ADD_IF_EXISTS), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, and that, like any out-of-range index, is
    // saved as "1".
    state_.options.ifExists = std::to_string(ifExists >= 0 && ifExists <= 3 ? ifExists : 1);
    state_.options.uninstall = IsDlgButtonChecked(Handle(), IDC_CHECK_ADD_UNINSTALL) == BST_CHECKED;
    state_.lastFolder = IsDlgButtonChecked(Handle(), IDC_CHECK_ADD_LAST_FOLDER) == BST_CHECKED;
    return true;
}

bool AddFilesDialog::OnCommand(int id, int code, HWND) {
    // Only button clicks are handled; every other notification is passed back unhandled.
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDOK:
            if (Accept()) End(IDOK);
            return true;
        case IDCANCEL: End(IDCANCEL); return true;
        case IDC_BUTTON_ADD_PATH: BrowseSource(); return true;
        case IDC_BUTTON_ADD_FOLDER:
            // For a source-directory item, the explanation appears before the help topic opens.
            // Otherwise the button opens only the help.
            if (state_.sourceDirectoryItem) {
                Warn(Handle(),
                     "File name changing is not supported for files from Source Directory.\r\n\r\nYou can delete this "
                     "file and add it again using button Add Files.");
            }
            if (help_) help_();
            return true;
        case IDHELP:
            if (help_) help_();
            return true;
        default: return false;
    }
}

namespace {

class NewFolderDialog : public ui::Dialog {
public:
    explicit NewFolderDialog(const project::BuilderTexts& texts) : texts_(texts) {}
    std::string name;

protected:
    bool OnInit() override {
        SetTitle(texts_.Get("TabInstall", 34, "Create New Folder"));
        SetItemText(IDC_STATIC_NEW_FOLDER, texts_.Get("TabInstall", 35, "Folder name:"));
        SetItemText(IDOK, texts_.Get("Buttons", 0, "OK"));
        SetItemText(IDCANCEL, texts_.Get("Buttons", 1, "Cancel"));
        // "New Folder" is proposed fully selected, so typing replaces it.
        SetItemText(IDC_EDIT_NEW_FOLDER, "New Folder");
        SendMessageW(Item(IDC_EDIT_NEW_FOLDER), EM_SETSEL, 0, -1);
        // Returning true leaves the initial focus to the dialog.
        return true;
    }
    bool OnCommand(int id, int code, HWND) override {
        if (code != BN_CLICKED || (id != IDOK && id != IDCANCEL)) return false;
        // The name is read and trimmed only on OK, so Cancel leaves it empty.
        if (id == IDOK) name = text::Trim(ItemText(IDC_EDIT_NEW_FOLDER));
        End(id);
        return true;
    }

private:
    const project::BuilderTexts& texts_;
};

}  // namespace

std::string AskNewFolderName(HINSTANCE instance, HWND owner, const project::BuilderTexts& texts) {
    NewFolderDialog dialog(texts);
    // Empty on Cancel, and also when OK is pressed with only spaces typed.
    return dialog.DoModal(instance, IDD_FILES_NEW_FOLDER, owner) == IDOK ? dialog.name : std::string();
}

}  // namespace window
