/*
 * Runs the Files and Folders tab as a Win32 dialog page. It shows the project's source directory,
 * installation directory and main executable, fills the tree from project::BuildFileTree, and
 * turns buttons, menu items, keys, double-clicks and dropped files into commands. Each command
 * gathers input from pickers, message boxes and the Add Files dialog, asks FilesPageRules for
 * decisions, and passes one lambda to Change, which hands it to Host().ChangeProject.
 * selectAfterLoad_ is set only during that call, so a Load running inside it selects the named
 * node; any other Load keeps the old selection by path. droppedFolder_ carries a drop's folder
 * into AddFiles or AddFolder and is cleared after each change or cancelled dialog.
 */
#include "builder/window/FilesPage_win.h"

#include <shellapi.h>

#include <algorithm>
#include <unordered_set>

#include "builder/project/DirectoryListing.h"
#include "builder/project/InstallationEdits.h"
#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/BuildShell_win.h"
#include "builder/window/FilesPageBrowse_win.h"
#include "builder/window/FilesPageDialog_win.h"
#include "builder/window/FilesPageRes.h"
#include "builder/window/PageTable.h"
#include "builder/window/RegisterPage_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace window {
namespace {

// Questions of the model edits as message boxes over the main window.
class BoxFeedback : public project::FilesFeedback {
public:
    explicit BoxFeedback(HWND owner) : owner_(owner) {}
    // Ask returns true only for Yes. Both calls use owner_ as the parent window, which makes the
    // boxes modal to it.
    bool Ask(const std::string& question) override {
        return MessageBoxW(owner_, text::Utf8ToWide(question).c_str(), L"Velmar Installer",
                           MB_YESNO | MB_ICONINFORMATION) == IDYES;
    }
    void Inform(const std::string& message) override {
        MessageBoxW(owner_, text::Utf8ToWide(message).c_str(), L"Velmar Installer", MB_OK | MB_ICONINFORMATION);
    }

private:
    HWND owner_;
};

// Removes trailing '\' or '/' while the path is longer than three characters. "D:\Data\" becomes
// "D:\Data", but a drive root "C:\" keeps its backslash.
std::string WithoutFinalBackslash(std::string path) {
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

// The check ignores case, so "Setup.Exe" counts.
bool IsExe(const std::string& path) { return text::UpperCase(path).ends_with(".EXE"); }

}  // namespace

// Where a control goes when the page area grows: moved with the right or bottom edge, or stretched.
struct FilesPage::Placement {
    int id;
    bool moveX, moveY, growX, growY;
    // The control's rectangle in page client coordinates, captured by OnInit; Layout offsets it by
    // the size delta.
    RECT design;
};

FilesPage::FilesPage(PageHost& host) : BuilderPage(host, IDD_FILES_PAGE) {}

FilesPage::~FilesPage() {
    // Releases the underlined font that OnInit created for the two link statics.
    if (linkFont_) DeleteObject(linkFont_);
}

HWND FilesPage::Tree() const { return Item(IDC_TREE_FILES); }

// Looks up a TabInstall text by number, with the English text as fallback.
std::string FilesPage::Text(int number, const char* english) {
    return Host().Context().texts.Get("TabInstall", number, english);
}

bool FilesPage::OnInit() {
    // The tree wrapper and the selection helper attach to the same tree control, so both see the
    // same nodes.
    treeView_.Attach(Tree());
    selection_.Attach(Tree());

    LOGFONTW font{};
    // Reads the LOGFONT of the dialog's own font, so the link font differs from it only by the
    // underline.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
    font.lfUnderline = TRUE;
    linkFont_ = CreateFontIndirectW(&font);
    for (int id : {IDC_LINK_FILES_EXCLUDED, IDC_LINK_FILES_OPTIONS})
        SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), FALSE);

    RECT client{};
    GetClientRect(Handle(), &client);
    // The client size at creation is the baseline that every later Layout compares against.
    designSize_ = {client.right, client.bottom};
    // The flags are moveX, moveY, growX and growY. Buttons and links stay on the right edge, edit
    // fields stretch, the tree stretches both ways, and the main-executable row moves down.
    const Placement table[] = {
        {IDC_GROUP_FILES_SOURCE, false, false, true, false, {}},
        {IDC_EDIT_FILES_SOURCE, false, false, true, false, {}},
        {IDC_BUTTON_FILES_SOURCE, true, false, false, false, {}},
        {IDC_GROUP_FILES_INSTALL_DIR, false, false, true, false, {}},
        {IDC_EDIT_FILES_INSTALL_DIR, false, false, true, false, {}},
        {IDC_BUTTON_FILES_INSTALL_DIR, true, false, false, false, {}},
        {IDC_LINK_FILES_EXCLUDED, true, false, false, false, {}},
        {IDC_TREE_FILES, false, false, true, true, {}},
        {IDC_BUTTON_FILES_ADD_FILES, true, false, false, false, {}},
        {IDC_BUTTON_FILES_ADD_FOLDER, true, false, false, false, {}},
        {IDC_BUTTON_FILES_EDIT, true, false, false, false, {}},
        {IDC_BUTTON_FILES_REMOVE, true, false, false, false, {}},
        {IDC_BUTTON_FILES_REFRESH, true, false, false, false, {}},
        {IDC_LINK_FILES_OPTIONS, true, false, false, false, {}},
        {IDC_STATIC_FILES_MAIN_EXE, false, true, false, false, {}},
        {IDC_EDIT_FILES_MAIN_EXE, false, true, true, false, {}},
        {IDC_STATIC_FILES_MAIN_EXE_HINT, false, true, true, false, {}},
    };
    for (Placement placement : table) {
        // placement is a copy, so design is filled in before the entry is stored.
        GetWindowRect(Item(placement.id), &placement.design);
        // Converts the two corner points from screen to page client coordinates.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&placement.design), 2);
        placements_.push_back(placement);
    }
    // Dropped files then arrive as WM_DROPFILES in OnMessage.
    DragAcceptFiles(Handle(), TRUE);
    return true;
}

void FilesPage::Layout(int width, int height) {
    // Smaller than designed, the tree and the fields give up room (the tree keeps a useful size).
    const int dx = std::max(width - static_cast<int>(designSize_.cx), -static_cast<int>(designSize_.cx) / 3);
    const int dy = std::max(height - static_cast<int>(designSize_.cy), -static_cast<int>(designSize_.cy) / 4);
    // Deferred positioning moves all the controls in one batch instead of one at a time.
    HDWP positions = BeginDeferWindowPos(static_cast<int>(placements_.size()));
    for (const Placement& p : placements_) {
        const RECT& r = p.design;
        positions = DeferWindowPos(positions, Item(p.id), nullptr, r.left + (p.moveX ? dx : 0),
                                   r.top + (p.moveY ? dy : 0), r.right - r.left + (p.growX ? dx : 0),
                                   r.bottom - r.top + (p.growY ? dy : 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(positions);
}

void FilesPage::Retranslate(const project::BuilderTexts& texts) {
    const struct {
        int id;
        int number;
        const char* english;
    } captions[] = {
        {IDC_GROUP_FILES_SOURCE, 4, "Source Directory"},
        {IDC_GROUP_FILES_INSTALL_DIR, 5, "Installation Directory"},
        {IDC_STATIC_FILES_TREE, 6, "Installation Files"},
        {IDC_BUTTON_FILES_ADD_FILES, 7, "Add Files..."},
        {IDC_BUTTON_FILES_ADD_FOLDER, 8, "Add Folder..."},
        {IDC_BUTTON_FILES_EDIT, 9, "Edit..."},
        {IDC_BUTTON_FILES_REMOVE, 10, "Remove"},
        {IDC_BUTTON_FILES_REFRESH, 11, "Refresh"},
        {IDC_STATIC_FILES_MAIN_EXE, 12, "Main Executable:"},
        {IDC_STATIC_FILES_MAIN_EXE_HINT, 17, "Right-click on Installation Files and select Set as Main Executable"}};
    // Captions are looked up by number with English fallbacks. The links go through SetLink so
    // their area repaints, and the exclusion link counts the current project's exclusions.
    for (const auto& c : captions) SetItemText(c.id, texts.Get("TabInstall", c.number, c.english));
    SetLink(IDC_LINK_FILES_OPTIONS, texts.Get("Options", 2, "File Options"));
    SetLink(IDC_LINK_FILES_EXCLUDED, ExclusionLinkText(Host().CurrentProject().fileOptions, texts));
}

// The link statics paint with a null brush, so a shorter new text would leave the old one visible;
// invalidating their rectangle with erase redraws the page background under them.
void FilesPage::SetLink(int id, const std::string& caption) {
    SetItemText(id, caption);
    RECT area{};
    GetWindowRect(Item(id), &area);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
    InvalidateRect(Handle(), &area, TRUE);
}

void FilesPage::Load(const project::Project& project) {
    WaitCursor wait;
    // Fields, link and tree are filled inside WhileLoading. OnCommand and OnNotify ignore edit
    // changes and tree selection notifications while Loading() is true.
    WhileLoading([&] {
        SetItemText(IDC_EDIT_FILES_SOURCE, project.sourceDir);
        SetItemText(IDC_EDIT_FILES_INSTALL_DIR, project.installDir);
        SetItemText(IDC_EDIT_FILES_MAIN_EXE, project.mainExe);
        const std::string excluded = ExclusionLinkText(project.fileOptions, Host().Context().texts);
        SetLink(IDC_LINK_FILES_EXCLUDED, excluded);
        // The link is hidden when there are no exclusions, because ExclusionLinkText then returns
        // empty.
        ShowItem(IDC_LINK_FILES_EXCLUDED, !excluded.empty());
        // A command that names the node to show selects it alone; otherwise the selection stays.
        std::vector<std::string> selected;
        std::string focused = selectAfterLoad_;
        if (focused.empty()) {
            // Paths are captured before the refill, because the old tree nodes disappear with it.
            for (const TreeItem& item : Selection()) selected.push_back(item.path);
            if (const std::optional<TreeItem> item = Focused()) focused = item->path;
        }
        selectAfterLoad_.clear();
        // The selection helper drops its handles to the old nodes before Fill replaces them.
        selection_.Forget();
        treeView_.Fill(project::BuildFileTree(project, Host().Context()), true);
        RestoreSelection(selected, focused);
    });
}

// Only the installation directory is edited in place; the source directory and main executable
// change through commands that call Change.
void FilesPage::Store(project::Project& project) { project.installDir = ItemText(IDC_EDIT_FILES_INSTALL_DIR); }

namespace {

// The controls of the project fields this tab shows.
int FieldControl(const std::string& field) {
    // Returns 0 for fields this tab does not show, which is what HasField and FocusField test.
    if (field == "sourceDir") return IDC_EDIT_FILES_SOURCE;
    if (field == "installDir") return IDC_EDIT_FILES_INSTALL_DIR;
    if (field == "mainExe") return IDC_EDIT_FILES_MAIN_EXE;
    return 0;
}

}  // namespace

bool FilesPage::HasField(const std::string& field) const { return FieldControl(field) != 0; }

void FilesPage::FocusField(const std::string& field) {
    if (const int id = FieldControl(field)) SetFocus(Item(id));
}

// ---- The tree ----

TreeItem FilesPage::ItemOf(HTREEITEM item) const { return TreeItem{treeView_.PathOf(item), treeView_.IsFolder(item)}; }

std::optional<TreeItem> FilesPage::Focused() const {
    HTREEITEM item = selection_.Focused();
    // Empty when the selection helper has no focused node.
    if (!item) return std::nullopt;
    return ItemOf(item);
}

std::vector<TreeItem> FilesPage::Selection() const {
    std::vector<TreeItem> items;
    for (HTREEITEM item : selection_.Items()) items.push_back(ItemOf(item));
    return items;
}

std::optional<TreeItem> FilesPage::OnlySelected() const {
    const std::vector<HTREEITEM> items = selection_.Items();
    // Empty unless exactly one node is selected, even if a node is focused.
    if (items.size() != 1) return std::nullopt;
    return ItemOf(items.front());
}

HTREEITEM FilesPage::FindPath(const std::string& path, bool deepest) const {
    // Walks the path one backslash-separated part at a time from the root level. Each part is
    // matched case-insensitively among siblings, and the walk descends into the match. Example:
    // for "<InstallDir>\Docs\gone.txt" with Docs present, the Docs node is returned when deepest
    // is true, nullptr otherwise.
    HWND tree = Tree();
    HTREEITEM level = TreeView_GetRoot(tree);
    HTREEITEM found = nullptr;
    size_t start = 0;
    // The loop ends when start passes the end after the last part; a trailing backslash adds an
    // empty part that matches no node.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('\\', start), path.size());
        const std::string part = path.substr(start, end - start);
        HTREEITEM match = nullptr;
        for (HTREEITEM item = level; item && !match; item = TreeView_GetNextSibling(tree, item)) {
            if (text::EqualsNoCase(treeView_.TextOf(item), part)) match = item;
        }
        if (!match) return deepest ? found : nullptr;
        found = match;
        start = end + 1;
        level = TreeView_GetChild(tree, match);
    }
    return found;
}

void FilesPage::SelectPath(const std::string& path) {
    // An empty path leaves the selection as it is. The deepest lookup lets a removed node fall
    // back to its nearest remaining ancestor.
    if (HTREEITEM found = path.empty() ? nullptr : FindPath(path, true)) {
        selection_.SelectOnly(found);
        TreeView_EnsureVisible(Tree(), found);
    }
}

void FilesPage::RestoreSelection(const std::vector<std::string>& paths, const std::string& focusedPath) {
    // With zero or one previous path, only the focused path is restored.
    if (paths.size() < 2) return SelectPath(focusedPath);
    // The selected nodes are siblings: their names are looked up among one folder's children.
    std::unordered_set<std::string> names;
    // Upper-cased names make the match case-insensitive, as in FindPath.
    for (const std::string& path : paths) names.insert(text::UpperCase(TreeNameOf(path)));
    const std::string folder = TreeFolderOf(paths.front());
    HTREEITEM parent = folder.empty() ? nullptr : FindPath(folder, false);
    // If the common folder is gone, the selection falls back to the focused path alone.
    if (!folder.empty() && !parent) return SelectPath(focusedPath);
    const std::string focusedName = text::UpperCase(TreeNameOf(focusedPath));
    std::vector<HTREEITEM> items;
    HTREEITEM focused = nullptr;
    for (HTREEITEM child = parent ? TreeView_GetChild(Tree(), parent) : TreeView_GetRoot(Tree()); child;
         child = TreeView_GetNextSibling(Tree(), child)) {
        const std::string name = text::UpperCase(treeView_.TextOf(child));
        if (!names.count(name)) continue;
        items.push_back(child);
        if (name == focusedName) focused = child;
    }
    // If fewer than two of the names still exist (e.g. two of three selected files were removed),
    // the selection falls back to the focused path.
    if (items.size() < 2) return SelectPath(focusedPath);
    // Focus returns to the previously focused name when it is among the found nodes, otherwise to
    // the first one found.
    selection_.Select(items, focused ? focused : items.front());
    TreeView_EnsureVisible(Tree(), selection_.Focused());
}

// ---- Helpers ----

void FilesPage::Change(const std::function<void(project::Project&)>& change, const std::string& selectAfter) {
    // selectAfterLoad_ lives only for the ChangeProject call. droppedFolder_ is cleared
    // afterwards, so a drop's folder never applies to a later add.
    WaitCursor wait;
    selectAfterLoad_ = selectAfter;
    Host().ChangeProject(change);
    selectAfterLoad_.clear();
    droppedFolder_.clear();
}

bool FilesPage::AskYesNo(const std::string& question, UINT icon, const std::string& caption) {
    // An empty caption falls back to the default title; the result is true only for Yes.
    const std::wstring title = text::Utf8ToWide(caption.empty() ? std::string("Velmar Installer") : caption);
    return MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(question).c_str(), title.c_str(), MB_YESNO | icon) ==
           IDYES;
}

void FilesPage::Inform(const std::string& message, UINT icon) {
    MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(message).c_str(), L"Velmar Installer", MB_OK | icon);
}

void FilesPage::InformRelativePath(const std::string& firstFolder, bool folder) {
    const project::Project& project = Host().CurrentProject();
    // Warns only when Use Relative Path is on and the folder lies outside the project folder.
    if (!project.options.relativePath) return;
    const std::string projectFolder = project::ProjectFolder(project, Host().Context());
    // Appending backslashes on both sides keeps "C:\Proj2" from counting as inside "C:\Proj",
    // while "C:\Proj\bin" matches and gives no message. The test is a case-insensitive substring
    // search.
    if (text::UpperCase(firstFolder + "\\").find(text::UpperCase(projectFolder + "\\")) != std::string::npos) return;
    Inform(
        "Option \"Use Relative Path\" is selected in the File Options dialog.\r\n\r\nIn this case, it is "
        "recommended to copy " +
        std::string(folder ? "this folder" : "the file(s)") + " to the project folder:\r\n\r\n\"" + projectFolder +
        "\"\r\n\r\nAnd then, specify it from the project folder.");
}

// ---- Commands ----

void FilesPage::ChooseSourceDirectory() {
    const project::Project& project = Host().CurrentProject();
    const project::BuilderContext& context = Host().Context();
    // The picker starts at the resolved current source directory, or with no start folder when
    // none is set.
    const std::string start =
        project.sourceDir.empty() ? std::string() : project::ResolveProjectPath(project.sourceDir, project, context);
    const std::string folder = PickFolder(Host().OwnerWindow(), Text(4, "Source Directory"), start);
    // A cancelled picker ends the command unless a source directory exists and the user agrees to
    // clear it; in that case the empty folder goes to the model as the new choice.
    if (folder.empty() && (project.sourceDir.empty() ||
                           !AskYesNo(Text(19, "Do you want to clear the source directory?"), MB_ICONQUESTION))) {
        return;
    }
    const bool firstRun = Host().FirstRun();
    BoxFeedback feedback(Host().OwnerWindow());
    // The scan and its follow-up questions run in one lambda, so they form a single project
    // change, and AfterSourceDirectoryChosen can clear what the scan set.
    Change([&](project::Project& p) {
        const std::vector<std::string> candidates = project::ChooseSourceDirectory(p, context, folder, feedback);
        AfterSourceDirectoryChosen(p, context, candidates, firstRun, feedback);
    });
}

void FilesPage::AddFiles(std::vector<std::string> files) {
    // An empty list means the button or the Insert key, so the picker supplies the files;
    // cancelling the picker ends the command.
    if (files.empty()) files = PickFiles(Host().OwnerWindow(), true);
    if (files.empty()) return;
    const bool single = files.size() == 1;
    AddDialogState state;
    state.mode = AddDialogMode::AddFiles;
    state.caption = Text(7, "Add Files...");
    // Several files show as a count, e.g. "3 files", and the file name field is disabled.
    state.path = single ? files.front() : std::to_string(files.size()) + " files";
    state.destinationFolder = ProposedDestination(Focused());
    state.fileName = single ? project::FileNameOf(files.front()) : std::string();
    state.fileNameEnabled = single;
    // The relative-path advice uses the first file's folder and appears before the dialog.
    InformRelativePath(project::FolderOf(files.front()), false);
    AddFilesDialog dialog(Host().CurrentProject(), Host().Context(), state, [this] { Host().ShowVariablesHelp(); });
    if (!dialog.Run(Host().Instance(), Host().OwnerWindow())) {
        // Cancelling forgets a dropped base folder, so it cannot carry over into a later command.
        droppedFolder_.clear();
        return;
    }
    const AddDialogState& chosen = dialog.State();
    project::AddSettings settings{chosen.destinationFolder, chosen.fileNameEnabled ? chosen.fileName : std::string(),
                                  chosen.options.ifExists, chosen.options.uninstall};
    BoxFeedback feedback(Host().OwnerWindow());
    // The folder that the dropped items came from, or empty when the files came from the picker.
    const std::string base = droppedFolder_;
    // The node selected afterwards is the file itself for a single file, otherwise the destination
    // folder.
    Change([&](project::Project& p) { project::AddFiles(p, Host().Context(), files, settings, feedback, base); },
           chosen.fileNameEnabled ? chosen.destinationFolder + "\\" + chosen.fileName : chosen.destinationFolder);
}

void FilesPage::AddFolder(std::string folder) {
    // The picker runs only when no folder was dropped; a cancelled picker yields an empty string,
    // which ends the command.
    if (folder.empty()) folder = PickFolder(Host().OwnerWindow(), Text(8, "Add Folder..."), {});
    folder = WithoutFinalBackslash(folder);
    if (folder.empty()) return;
    InformRelativePath(folder, true);
    AddDialogState state;
    state.mode = AddDialogMode::AddFolder;
    state.caption = Text(8, "Add Folder...");
    state.path = folder;
    state.destinationFolder = ProposedDestination(Focused());
    state.lastFolderEnabled = true;
    AddFilesDialog dialog(Host().CurrentProject(), Host().Context(), state, [this] { Host().ShowVariablesHelp(); });
    if (!dialog.Run(Host().Instance(), Host().OwnerWindow())) {
        droppedFolder_.clear();
        return;
    }
    const AddDialogState& chosen = dialog.State();
    project::AddSettings settings{chosen.destinationFolder, {}, chosen.options.ifExists, chosen.options.uninstall};
    BoxFeedback feedback(Host().OwnerWindow());
    Change(
        [&](project::Project& p) {
            // The model asks through ConfirmLargeFolder before it takes more than
            // kLargeFolderEntries entries. When lastFolder was chosen, the folder's own name is
            // appended to the destination selected afterwards.
            project::AddFolder(p, Host().Context(), folder, settings, chosen.lastFolder, feedback,
                               [&](size_t entries) { return ConfirmLargeFolder(entries, feedback); });
        },
        chosen.lastFolder ? chosen.destinationFolder + "\\" + project::FileNameOf(folder) : chosen.destinationFolder);
}

void FilesPage::Edit() {
    const std::vector<TreeItem> selection = Selection();
    const std::optional<TreeItem> focused = Focused();
    // The command needs both a selection and a focused node.
    if (selection.empty() || !focused) return;
    const project::Project& project = Host().CurrentProject();
    if (const std::optional<std::string> refusal = EditRefusal(selection, project, Host().Context().texts)) {
        Inform(*refusal, MB_ICONWARNING);
        return;
    }
    // The focused node decides whether the source directory's items or added items are edited.
    if (project::IsSourceDirectoryItem(project, Host().Context(), focused->path)) {
        // Source-directory items can be edited only when packageType is kDataInside. Otherwise the
        // message joins TabInstall text 33 with the TabInfo text numbered 63 plus packageType.
        if (project.packageType != project::kDataInside) {
            Inform(Text(33, "") + " " + Host().Context().texts.Get("TabInfo", 63 + project.packageType),
                   MB_ICONWARNING);
            return;
        }
        EditSourceItems(selection, *focused);
    } else {
        EditAddedItems(selection, *focused);
    }
}

void FilesPage::EditSourceItems(const std::vector<TreeItem>& selection, const TreeItem& focused) {
    const project::Project& project = Host().CurrentProject();
    const project::BuilderContext& context = Host().Context();
    const std::string sourceDir = project::ResolveProjectPath(project.sourceDir, project, context);
    const bool root = text::EqualsNoCase(focused.path, "<InstallDir>");
    // Strips the "<InstallDir>\" prefix: "<InstallDir>\Docs\a.txt" gives "Docs\a.txt", and the
    // root gives an empty relative path.
    const std::string relative = root ? std::string() : focused.path.substr(std::string("<InstallDir>\\").size());
    AddDialogState state;
    state.mode = AddDialogMode::Edit;
    state.caption = Text(9, "Edit...");
    // The root has no folder part, so it is its own destination; the destination cannot be changed
    // here.
    state.destinationFolder = TreeFolderOf(focused.path).empty() ? focused.path : TreeFolderOf(focused.path);
    state.destinationEnabled = false;
    state.sourceDirectoryItem = true;
    // A single item shows its full source path, built from the resolved source directory and the
    // relative path; several items show a count.
    state.path =
        selection.size() > 1
            ? std::to_string(selection.size()) + " files"
            : project::ToHostPath(project::ToStoredPath(sourceDir) + (relative.empty() ? "" : "\\" + relative));
    if (!focused.isFolder) state.fileName = TreeNameOf(focused.path);
    state.options = SourceItemOptions(project.fileOptions, relative, !focused.isFolder);
    AddFilesDialog dialog(project, context, state, [this] { Host().ShowVariablesHelp(); });
    if (!dialog.Run(Host().Instance(), Host().OwnerWindow())) return;
    // Only the options come back from the dialog; the paths and names of source items stay
    // unchanged.
    const ItemOptions options = dialog.State().options;
    // Added files selected beside the source directory's items keep their options.
    std::vector<std::string> selected;
    for (const TreeItem& item : selection) selected.push_back(item.path);
    const std::vector<std::string> paths = project::SourceDirectoryItems(project, context, selected);
    Change([&](project::Project& p) {
        project::SetSourceItemOptions(p, paths, focused.isFolder, options.ifExists, options.uninstall);
    });
}

void FilesPage::EditAddedItems(const std::vector<TreeItem>& selection, const TreeItem& focused) {
    const project::Project& project = Host().CurrentProject();
    const project::BuilderContext& context = Host().Context();
    AddDialogState state;
    state.mode = AddDialogMode::Edit;
    state.caption = Text(9, "Edit...");
    // The focused node presets the options for the whole selection.
    state.options = AddedItemOptions(project, focused);
    // There are three layouts. Several nodes show a count and the focused node's folder. A single
    // folder edits its own path with no source. A single file shows its recorded source, which can
    // be browsed, and an editable name.
    if (selection.size() > 1) {
        state.path = std::to_string(selection.size()) + " files";
        state.destinationFolder = TreeFolderOf(focused.path);
    } else if (focused.isFolder) {
        state.destinationFolder = focused.path;
    } else {
        const int index = project::FindAddedFile(project, focused.path);
        // A file with no matching addedFiles record gets an empty source path.
        state.path = index >= 0 ? project::ResolveProjectPath(project.addedFiles[index].source, project, context)
                                : std::string();
        state.pathBrowse = true;
        state.destinationFolder = TreeFolderOf(focused.path);
        state.fileName = TreeNameOf(focused.path);
        state.fileNameEnabled = true;
    }
    AddFilesDialog dialog(project, context, state, [this] { Host().ShowVariablesHelp(); });
    if (!dialog.Run(Host().Instance(), Host().OwnerWindow())) return;
    const AddDialogState& chosen = dialog.State();
    std::vector<project::EditedItem> items;
    for (const TreeItem& item : selection) items.push_back({item.path, item.isFolder});
    const project::AddSettings settings{chosen.destinationFolder, chosen.fileName, chosen.options.ifExists,
                                        chosen.options.uninstall};
    // Selects the edited file under its possibly new name, or the destination folder.
    Change([&](project::Project& p) { project::EditAddedItems(p, context, items, chosen.path, settings); },
           chosen.fileName.empty() ? chosen.destinationFolder : chosen.destinationFolder + "\\" + chosen.fileName);
}

void FilesPage::Remove() {
    const std::vector<TreeItem> selection = Selection();
    if (selection.empty()) return;
    const project::BuilderContext& context = Host().Context();
    // Only a selection that includes the root is confirmed; other removals happen without a
    // question.
    const bool root = std::any_of(selection.begin(), selection.end(),
                                  [](const TreeItem& item) { return text::EqualsNoCase(item.path, "<InstallDir>"); });
    if (root) {  // removing the root empties the whole installation directory: asked first
        wchar_t caption[256] = {};
        // The main window's caption becomes the question's title; GetWindowTextW cuts it to 255
        // characters.
        GetWindowTextW(Host().OwnerWindow(), caption, 256);
        if (!AskYesNo(context.texts.Get("TabInfo", 54, "Do you want to remove the selected item(s)?"), MB_ICONQUESTION,
                      text::WideToUtf8(caption))) {
            return;
        }
    }
    std::vector<project::EditedItem> items;
    for (const TreeItem& item : selection) items.push_back({item.path, item.isFolder});
    Change([&](project::Project& p) { project::RemoveItems(p, context, items); });
}

void FilesPage::Refresh() {
    Change([&](project::Project& p) { project::RefreshFiles(p, Host().Context()); });
}

void FilesPage::CreateFolder() {
    // The base comes from the focused node before the name dialog runs; an empty name means
    // cancel.
    const std::string base = ProposedDestination(Focused());
    const std::string name = AskNewFolderName(Host().Instance(), Host().OwnerWindow(), Host().Context().texts);
    if (name.empty()) return;
    const std::string folder = WithoutFinalBackslash(name);
    // The new folder is selected afterwards.
    Change([&](project::Project& p) { project::CreateFolder(p, base, folder); }, base + "\\" + folder);
}

void FilesPage::SetMainExecutable() {
    const std::optional<TreeItem> focused = OnlySelected();
    // The command needs exactly one selected file.
    if (!focused || focused->isFolder) return;
    // Files not ending in .exe need an extra confirmation. Both answers are collected before
    // Change is called.
    if (!IsExe(focused->path) &&
        !AskYesNo("Are you sure you want to set the following file as Main App Executable?\r\n\r\n" + focused->path)) {
        return;
    }
    const bool shortcuts = AskYesNo(Host().Context().texts.Get(
        "Messages", 60, "Would you like to add shortcuts for this file on Desktop and Start Menu?"));
    Change([&](project::Project& p) {
        p.mainExe = focused->path;
        project::SetMainExe(p, shortcuts);
    });
}

// Adds the shortcut the shortcut editor would propose for the node and shows the Shortcuts tab.
void FilesPage::CreateShortcut() {
    const std::optional<TreeItem> focused = OnlySelected();
    if (!focused) return;
    Host().ShowPageTab("Installation/Shortcuts");
    CreateShortcutFor(Host().Tab(kInstallationPage, 1), focused->path);
}

void FilesPage::OpenFileLocation() {
    const std::optional<TreeItem> focused = OnlySelected();
    if (!focused || focused->isFolder) return;
    // Maps the tree path to its source on disk. The check accepts an existing file or folder;
    // anything else gets a warning that names the path.
    const std::string file = project::SourceOfTreePath(Host().CurrentProject(), Host().Context(), focused->path);
    if (!fs::FileExists(file) && !fs::DirectoryExists(file)) {
        Inform(Host().Context().texts.Get("Messages", 4, "File not found:") + "\r\n\r\n" + file, MB_ICONWARNING);
        return;
    }
    ShowInFolder(file);
}

void FilesPage::RestoreExcluded() {
    const project::Project& project = Host().CurrentProject();
    const project::BuilderContext& context = Host().Context();
    wchar_t caption[256] = {};
    GetWindowTextW(Host().OwnerWindow(), caption, 256);
    // The question names the resolved source directory and lists the excluded paths; No leaves the
    // exclusions in place.
    const std::string question =
        RestoreQuestion(project::ResolveProjectPath(project.sourceDir, project, context), project.fileOptions);
    if (!AskYesNo(question, MB_ICONQUESTION, text::WideToUtf8(caption))) return;
    Change([&](project::Project& p) { project::RestoreExclusions(p, context); });
}

void FilesPage::DropItems(const std::vector<std::string>& paths) {
    const project::Project& project = Host().CurrentProject();
    std::vector<std::string> listed;
    // droppedFolder_ is reset for every drop and set only when a folder was dropped.
    droppedFolder_.clear();
    for (const std::string& path : paths) {
        // Hidden items are skipped while the option is on; the explanation appears only when the
        // drop held just that one item.
        if (project.options.excludeHiddenFiles && project::IsHiddenPath(path)) {
            if (paths.size() == 1)
                Inform("Option \"Do not add hidden files and folders\" is selected in the File Options.");
            continue;
        }
        if (!fs::DirectoryExists(path)) {
            listed.push_back(path);
        } else if (paths.size() == 1) {
            // A single dropped folder becomes droppedFolder_ and is added as a folder below.
            droppedFolder_ = WithoutFinalBackslash(path);
            listed.push_back(droppedFolder_);
        } else {
            // With several items, each dropped folder is scanned and its file entries are added as
            // files, while folder entries are skipped. droppedFolder_ becomes the parent of the
            // first such folder and serves as the base for AddFiles.
            project::ScanSettings scan;
            scan.progress = Host().Context().scanProgress;
            project::ScanResult found;
            project::ScanFolder(path, scan, found);
            for (std::string& entry : found.entries)
                if (!project::IsFolderEntry(entry)) listed.push_back(std::move(entry));
            if (droppedFolder_.empty()) droppedFolder_ = project::FolderOf(WithoutFinalBackslash(path));
        }
    }
    if (listed.empty()) return;
    // One listed item together with a dropped folder goes to AddFolder; everything else, including
    // a mix of files and folders, goes to AddFiles.
    if (listed.size() == 1 && !droppedFolder_.empty()) {
        AddFolder(droppedFolder_);
    } else {
        AddFiles(listed);
    }
}

void FilesPage::ShowContextMenu(POINT screen) {
    // Menu items are enabled from ContextMenuState; Create New Folder and Refresh are always
    // enabled.
    const TreeMenuState enabled = ContextMenuState(Selection());
    HMENU menu = CreatePopupMenu();
    auto add = [&](int id, const std::string& caption, bool enabled) {
        AppendMenuW(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), id, text::Utf8ToWide(caption).c_str());
    };
    add(IDM_FILES_CREATE_SHORTCUT, Text(13, "Create Shortcut..."), enabled.createShortcut);
    add(IDM_FILES_OPEN_LOCATION, Text(14, "Open File Location"), enabled.oneFile);
    add(IDM_FILES_SET_MAIN_EXE, Text(15, "Set as Main Executable"), enabled.oneFile);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(IDM_FILES_EDIT, Text(9, "Edit...") + "\tEnter", enabled.editRemove);
    add(IDM_FILES_REMOVE, Text(10, "Remove") + "\tDel", enabled.editRemove);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(IDM_FILES_CREATE_FOLDER, Text(20, "Create New Folder..."), true);
    add(IDM_FILES_REFRESH, Text(11, "Refresh") + "\tF5", true);
    // TPM_RETURNCMD returns the chosen id instead of posting it; 0 means the menu was dismissed.
    const int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    // The choice is re-sent as WM_COMMAND with notification code 0, which OnCommand accepts, so
    // menu items run through the same switch as the buttons.
    if (command != 0) SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// ---- Messages ----

bool FilesPage::OnCommand(int id, int code, HWND) {
    if (id == IDC_EDIT_FILES_INSTALL_DIR) {
        // User edits of the installation directory mark the project modified, but not edits made
        // during Load; the handler claims only EN_CHANGE.
        if (code == EN_CHANGE && !Loading()) Host().MarkModified();
        return code == EN_CHANGE;
    }
    // Besides button clicks, STN_CLICKED covers the two link statics and code 0 covers the menu
    // commands.
    if (code != BN_CLICKED && code != STN_CLICKED && code != 0) return false;
    switch (id) {
        case IDC_BUTTON_FILES_SOURCE: ChooseSourceDirectory(); return true;
        case IDC_BUTTON_FILES_INSTALL_DIR: Host().ShowVariablesHelp(); return true;
        case IDC_BUTTON_FILES_ADD_FILES: AddFiles({}); return true;
        case IDC_BUTTON_FILES_ADD_FOLDER: AddFolder({}); return true;
        case IDC_BUTTON_FILES_EDIT:
        case IDM_FILES_EDIT: Edit(); return true;
        case IDC_BUTTON_FILES_REMOVE:
        case IDM_FILES_REMOVE: Remove(); return true;
        case IDC_BUTTON_FILES_REFRESH:
        case IDM_FILES_REFRESH: Refresh(); return true;
        case IDC_LINK_FILES_OPTIONS: Host().ShowFileOptions(); return true;
        case IDC_LINK_FILES_EXCLUDED: RestoreExcluded(); return true;
        case IDM_FILES_CREATE_SHORTCUT: CreateShortcut(); return true;
        case IDM_FILES_OPEN_LOCATION: OpenFileLocation(); return true;
        case IDM_FILES_SET_MAIN_EXE: SetMainExecutable(); return true;
        case IDM_FILES_CREATE_FOLDER: CreateFolder(); return true;
        default: return false;
    }
}

bool FilesPage::OnNotify(int id, NMHDR* header, LRESULT& result) {
    if (id != IDC_TREE_FILES) return false;
    HWND tree = Tree();
    switch (header->code) {
        case TVN_KEYDOWN: {
            const WORD key = reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey;
            const bool control = GetKeyState(VK_CONTROL) < 0;
            result = 1;  // no incremental search for the keys handled here
            // Escape clears the selection and Ctrl+A selects only the root node; any other key
            // gets result 0 and the tree's default handling.
            if (key == VK_ESCAPE) {
                selection_.SelectOnly(nullptr);
            } else if (key == VK_INSERT) {
                AddFiles({});
            } else if (key == VK_DELETE) {
                Remove();
            } else if (key == VK_F5) {
                Refresh();
            } else if (key == VK_RETURN) {
                Edit();
            } else if (control && key == 'A') {
                selection_.SelectOnly(TreeView_GetRoot(tree));
            } else {
                result = 0;
            }
            return true;
        }
        case TVN_SELCHANGEDW:
            // Selection changes during Load are ignored, because Load restores the selection
            // itself.
            if (!Loading()) selection_.SelectionChanged(*reinterpret_cast<NMTREEVIEWW*>(header));
            return true;
        case NM_DBLCLK: {
            const std::optional<TreeItem> focused = Focused();
            if (focused && !focused->isFolder) Edit();
            result = focused && !focused->isFolder;  // a folder opens and closes as usual
            return true;
        }
        case NM_RCLICK: {
            TVHITTESTINFO hit{};
            GetCursorPos(&hit.pt);
            const POINT screen = hit.pt;
            ScreenToClient(tree, &hit.pt);
            // A click on a selected node keeps the selection the menu acts on.
            HTREEITEM item = TreeView_HitTest(tree, &hit);
            if (item && !selection_.IsSelected(item)) selection_.SelectOnly(item);
            ShowContextMenu(screen);
            // A nonzero result stops the tree's default right-click handling, so only this menu
            // appears.
            result = 1;
            return true;
        }
        default: return false;
    }
}

bool FilesPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_DROPFILES: {
            HDROP drop = reinterpret_cast<HDROP>(wParam);
            std::vector<std::string> paths;
            // Passing 0xFFFFFFFF as the index asks for the number of dropped names.
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                // The length query leaves out the terminator, hence the extra character.
                std::vector<wchar_t> buffer(DragQueryFileW(drop, i, nullptr, 0) + 1);
                DragQueryFileW(drop, i, buffer.data(), static_cast<UINT>(buffer.size()));
                paths.push_back(text::WideToUtf8(buffer.data()));
            }
            // The drop handle is released before DropItems, which may open dialogs.
            DragFinish(drop);
            DropItems(paths);
            result = 0;
            return true;
        }
        case WM_CONTEXTMENU: {
            if (reinterpret_cast<HWND>(wParam) != Tree()) return false;
            // The short casts keep negative coordinates, as found on monitors left of or above the
            // primary one.
            POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (screen.x == -1 && screen.y == -1) {  // from the keyboard: below the selected node
                RECT item{};
                if (HTREEITEM selected = TreeView_GetSelection(Tree());
                    selected && TreeView_GetItemRect(Tree(), selected, &item, TRUE)) {
                    screen = {item.left, item.bottom};
                }
                // Without a selected node, the point stays (-1, -1) in tree coordinates and is
                // converted as it is.
                ClientToScreen(Tree(), &screen);
            }
            ShowContextMenu(screen);
            result = TRUE;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (id != IDC_LINK_FILES_EXCLUDED && id != IDC_LINK_FILES_OPTIONS) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            // Dark blue text on a transparent background marks the two statics as links.
            SetTextColor(dc, RGB(0, 0, 160));
            SetBkMode(dc, TRANSPARENT);
            // The page's own background shows through (SetLink repaints it when the text changes).
            result = reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
            return true;
        }
        default: return false;
    }
}

}  // namespace window
