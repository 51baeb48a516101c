// The "Files and Folders" tab on a real window, in a stand-in main window, a helper thread playing
// the author in its dialogs: the tree shows the source directory and the added files; dropped files
// and a dropped folder go through the Add dialog into the added files list; removing a source file
// excludes it and shows the exclusion link; "Set as Main Executable" sets it with its shortcuts;
// Ctrl and Shift clicks select several sibling nodes, which Remove and Edit act on together.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/FilesPageRes.h"
#include "builder/window/FilesPage_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Dialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowShot_win.h"

namespace window {
namespace {

std::string ItemText(HWND window, int id) {
    wchar_t buffer[512] = {};
    GetDlgItemTextW(window, id, buffer, 512);
    return text::WideToUtf8(buffer);
}

HWND WaitForWindow(const wchar_t* title) {
    for (int i = 0; i < 2400; ++i) {
        HWND window = FindWindowW(L"#32770", title);
        if (window && IsWindowVisible(window)) return window;
        Sleep(25);
    }
    return nullptr;
}

void Click(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The main window's part: one tab, stored before and loaded after each change.
class TestHost : public PageHost {
public:
    TestHost() {
        window_ = CreateWindowExW(0, L"STATIC", L"Files Test", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    ~TestHost() override { DestroyWindow(window_); }
    HINSTANCE Instance() const override { return GetModuleHandleW(nullptr); }
    HWND OwnerWindow() const override { return window_; }
    project::Project& CurrentProject() override { return project; }
    project::BuilderContext& Context() override { return context; }
    const project::BuilderSettings& Settings() const override { return settings; }
    void MarkModified() override { project.SetModified(); }
    void ChangeProject(const std::function<void(project::Project&)>& change) override {
        page->Store(project);
        change(project);
        project.SetModified();
        page->Load(project);
    }
    void StorePages() override { page->Store(project); }
    void EnableTest(bool) override {}

    project::Project project;
    project::BuilderContext context;
    project::BuilderSettings settings;
    BuilderPage* page = nullptr;

private:
    HWND window_;
};

// Visits the tree's nodes depth first, collapsed ones included, with their tree paths and data
// (text, parameter, selected state).
void ForEachNode(HWND tree, const std::function<void(const std::string& path, const TVITEMW& data)>& visit) {
    std::function<void(HTREEITEM, const std::string&)> walk = [&](HTREEITEM item, const std::string& parent) {
        for (; item; item = TreeView_GetNextSibling(tree, item)) {
            wchar_t buffer[260] = {};
            TVITEMW data{};
            data.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
            data.stateMask = TVIS_SELECTED;
            data.hItem = item;
            data.pszText = buffer;
            data.cchTextMax = 260;
            TreeView_GetItem(tree, &data);
            const std::string path = (parent.empty() ? "" : parent + "\\") + text::WideToUtf8(buffer);
            visit(path, data);
            walk(TreeView_GetChild(tree, item), path);
        }
    };
    walk(TreeView_GetRoot(tree), "");
}

// The tree's nodes as "path" lines, depth first, folders marked with a final "\".
std::vector<std::string> TreeLines(HWND tree) {
    std::vector<std::string> lines;
    ForEachNode(
        tree, [&](const std::string& path, const TVITEMW& data) { lines.push_back(path + (data.lParam ? "\\" : "")); });
    return lines;
}

// The paths of the nodes drawn selected (TVIS_SELECTED), depth first.
std::vector<std::string> SelectedLines(HWND tree) {
    std::vector<std::string> lines;
    ForEachNode(tree, [&](const std::string& path, const TVITEMW& data) {
        if (data.state & TVIS_SELECTED) lines.push_back(path);
    });
    return lines;
}

// A click with Ctrl or Shift (MK_CONTROL, MK_SHIFT) on the label of the node of a tree path.
void ClickNode(HWND tree, const std::string& path, WPARAM keys) {
    HTREEITEM item = nullptr;
    ForEachNode(tree, [&](const std::string& nodePath, const TVITEMW& data) {
        if (nodePath == path) item = data.hItem;
    });
    ASSERT_NE(item, nullptr) << path;
    TreeView_EnsureVisible(tree, item);
    RECT label{};
    ASSERT_TRUE(TreeView_GetItemRect(tree, item, &label, TRUE)) << path;
    const LPARAM at = MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    SendMessageW(tree, WM_LBUTTONUP, keys, at);
}

// What the Add dialog shows: "Path:", the destination folder, whether "File name:" is enabled.
struct AddDialogView {
    std::string path, destination;
    bool fileNameEnabled = true;
};
AddDialogView ReadAddDialog(HWND dialog) {
    return {ItemText(dialog, IDC_EDIT_ADD_PATH), ItemText(dialog, IDC_COMBO_ADD_FOLDER),
            IsWindowEnabled(GetDlgItem(dialog, IDC_EDIT_ADD_FILE_NAME)) != FALSE};
}

void PressKey(HWND tree, WORD key) {
    NMTVKEYDOWN down{};
    down.hdr = {tree, static_cast<UINT_PTR>(GetDlgCtrlID(tree)), static_cast<UINT>(TVN_KEYDOWN)};
    down.wVKey = key;
    SendMessageW(GetParent(tree), WM_NOTIFY, down.hdr.idFrom, reinterpret_cast<LPARAM>(&down));
}

class FilesPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Src\\App.exe", "Src\\Docs\\a.txt", "Extra\\one.txt", "Extra\\Sub\\two.txt"}) {
            const std::string path = dir / file;
            fs::CreateDirectories(project::FolderOf(path));
            fs::WriteWholeFile(path, "x");
        }
        host.project.path = dir / "p.vip";
        host.project.sourceDir = "Src";
        host.project.addedFiles = {{dir / "Extra\\one.txt", "<AppData>\\One\\one.txt", "1", "1"}};
        project::ScanSourceDirectory(host.project, host.context, true);
        host.page = &page;
        ASSERT_TRUE(page.Create(host.OwnerWindow()));
        page.Load(host.project);
    }
    HWND Tree() const { return GetDlgItem(page.Handle(), IDC_TREE_FILES); }
    // Added files one.txt, two.txt and three.txt in <AppData>\One (siblings, shown in name order).
    void AddThreeSiblings() {
        for (const char* name : {"two.txt", "three.txt"})
            host.project.addedFiles.push_back(
                {dir / "Extra\\one.txt", std::string("<AppData>\\One\\") + name, "1", "1"});
        page.Load(host.project);
    }
    // The tab as the main window shows it, a little larger than designed: the tree and the fields grow.
    void ShowPage() {
        RECT design{};
        GetWindowRect(page.Handle(), &design);
        const int width = design.right - design.left + 40, height = design.bottom - design.top + 30;
        RECT frame{0, 0, width, height};
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        SetWindowPos(host.OwnerWindow(), HWND_TOP, 0, 0, frame.right - frame.left, frame.bottom - frame.top, 0);
        SetWindowPos(page.Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER);
        page.Layout(width, height);
        ShowWindow(page.Handle(), SW_SHOW);
        ShowWindow(host.OwnerWindow(), SW_SHOW);
        for (int i = 0; i < 3; ++i) {  // the display maps the new window in its own time
            ui::PumpMessages();
            Sleep(100);
        }
    }

    testing_support::TempDir dir;
    TestHost host;
    FilesPage page{host};
};

TEST_F(FilesPageTest, TreeShowsTheSourceDirectoryAndAddedFiles) {
    EXPECT_EQ(TreeLines(Tree()),
              (std::vector<std::string>{"<InstallDir>\\", "<InstallDir>\\Docs\\", "<InstallDir>\\Docs\\a.txt",
                                        "<InstallDir>\\App.exe", "<AppData>\\", "<AppData>\\One\\",
                                        "<AppData>\\One\\one.txt"}));
    EXPECT_EQ(ItemText(page.Handle(), IDC_EDIT_FILES_SOURCE), "Src");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page.Handle(), IDC_LINK_FILES_EXCLUDED)));

    page.SelectPath("<InstallDir>\\Docs\\a.txt");
    ShowPage();
    RECT tree{}, mainExe{};
    GetWindowRect(Tree(), &tree);
    GetWindowRect(GetDlgItem(page.Handle(), IDC_EDIT_FILES_MAIN_EXE), &mainExe);
    EXPECT_GT(tree.bottom - tree.top, 0);
    EXPECT_LE(tree.bottom, mainExe.top) << "the tree grows down to the main executable, not over it";
    testing_support::SaveWindowShot(host.OwnerWindow(), "files-page");
}

// Two dropped files: the Add dialog shows "2 files" with no file name, the destination proposed
// from the selected folder; OK adds both below it.
TEST_F(FilesPageTest, DroppedFilesGoThroughTheAddDialog) {
    page.SelectPath("<InstallDir>\\Docs");
    AddDialogView shown;
    std::thread author([&] {
        HWND dialog = WaitForWindow(L"Add Files...");
        ASSERT_NE(dialog, nullptr);
        shown = ReadAddDialog(dialog);
        testing_support::SaveWindowShot(dialog, "files-add-dialog");
        Click(dialog, IDOK);
    });
    page.DropItems({dir / "Extra\\one.txt", dir / "Extra\\Sub\\two.txt"});
    author.join();
    EXPECT_EQ(shown.path, "2 files");
    EXPECT_EQ(shown.destination, "<InstallDir>\\Docs");
    EXPECT_FALSE(shown.fileNameEnabled);
    ASSERT_EQ(host.project.addedFiles.size(), 3u);
    EXPECT_EQ(host.project.addedFiles[1].destination, "<InstallDir>\\Docs\\one.txt");
    EXPECT_EQ(host.project.addedFiles[2].destination, "<InstallDir>\\Docs\\Sub\\two.txt");
    EXPECT_TRUE(host.project.IsModified());
}

// A folder dropped alone opens the dialog in its folder mode; with the last folder name its own
// name stays in the destinations.
TEST_F(FilesPageTest, DroppedFolderKeepsItsNameWhenAsked) {
    std::thread author([&] {
        HWND dialog = WaitForWindow(L"Add Folder...");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CHECK_ADD_LAST_FOLDER)));
        SendMessageW(GetDlgItem(dialog, IDC_CHECK_ADD_LAST_FOLDER), BM_CLICK, 0, 0);
        Click(dialog, IDOK);
    });
    page.DropItems({dir / "Extra"});
    author.join();
    std::vector<std::string> destinations;
    for (const project::AddedFile& file : host.project.addedFiles) destinations.push_back(file.destination);
    EXPECT_EQ(destinations, (std::vector<std::string>{"<AppData>\\One\\one.txt", "<InstallDir>\\Extra\\Sub\\two.txt",
                                                      "<InstallDir>\\Extra\\one.txt"}));
}

// Remove on a source-directory file excludes it; the link then counts the exclusion.
TEST_F(FilesPageTest, RemovingASourceFileShowsTheExclusionLink) {
    page.SelectPath("<InstallDir>\\Docs\\a.txt");
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON_FILES_REMOVE, BN_CLICKED), 0);
    EXPECT_EQ(host.project.fileOptions, std::vector<std::string>{"Docs\\a.txt?D"});
    HWND link = GetDlgItem(page.Handle(), IDC_LINK_FILES_EXCLUDED);
    EXPECT_EQ(GetWindowLongW(link, GWL_STYLE) & WS_VISIBLE, static_cast<LONG>(WS_VISIBLE));
    EXPECT_EQ(ItemText(page.Handle(), IDC_LINK_FILES_EXCLUDED), "1 item(s) excluded from Source Directory");
    EXPECT_EQ(TreeLines(Tree())[1], "<InstallDir>\\App.exe");
}

// "Set as Main Executable" on an .exe asks only about the shortcuts; Yes adds them.
TEST_F(FilesPageTest, SetAsMainExecutableWithShortcuts) {
    page.SelectPath("<InstallDir>\\App.exe");
    std::string question;
    std::thread author([&] {
        HWND box = WaitForWindow(L"Velmar Installer");
        ASSERT_NE(box, nullptr);
        question = ItemText(box, 0xFFFF);
        Click(box, IDYES);
    });
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(IDM_FILES_SET_MAIN_EXE, 0), 0);
    author.join();
    EXPECT_EQ(question, "Would you like to add shortcuts for this file on Desktop and Start Menu?");
    EXPECT_EQ(host.project.mainExe, "<InstallDir>\\App.exe");
    EXPECT_EQ(ItemText(page.Handle(), IDC_EDIT_FILES_MAIN_EXE), "<InstallDir>\\App.exe");
    EXPECT_TRUE(host.project.launchFile);
    EXPECT_EQ(host.project.shortcuts.size(), 2u);
}

// The drawn selection follows the clicks: Shift selects a range of siblings from the anchor, Ctrl
// toggles one, a Ctrl or Shift click in another folder starts over there; Esc clears the selection
// and Ctrl+A selects the root alone. The selection survives a rebuild of the tree.
TEST_F(FilesPageTest, CtrlAndShiftClicksSelectSiblingsOnly) {
    AddThreeSiblings();
    page.SelectPath("<AppData>\\One\\one.txt");
    const struct {
        const char* click;
        WPARAM keys;
        std::vector<std::string> selected;
    } steps[] = {
        {"<AppData>\\One\\three.txt", MK_SHIFT, {"<AppData>\\One\\one.txt", "<AppData>\\One\\three.txt"}},
        {"<AppData>\\One\\two.txt",
         MK_SHIFT,
         {"<AppData>\\One\\one.txt", "<AppData>\\One\\three.txt", "<AppData>\\One\\two.txt"}},
        {"<AppData>\\One\\three.txt", MK_CONTROL, {"<AppData>\\One\\one.txt", "<AppData>\\One\\two.txt"}},
        {"<InstallDir>\\App.exe", MK_CONTROL, {"<InstallDir>\\App.exe"}},
        {"<InstallDir>\\Docs", MK_CONTROL, {"<InstallDir>\\Docs", "<InstallDir>\\App.exe"}},
    };
    for (const auto& step : steps) {
        ClickNode(Tree(), step.click, step.keys);
        EXPECT_EQ(SelectedLines(Tree()), step.selected) << step.click;
    }
    host.ChangeProject([](project::Project&) {});
    EXPECT_EQ(SelectedLines(Tree()), (std::vector<std::string>{"<InstallDir>\\Docs", "<InstallDir>\\App.exe"}))
        << "kept through a rebuild";
    ShowPage();
    testing_support::SaveWindowShot(host.OwnerWindow(), "files-multi-select");

    PressKey(Tree(), VK_ESCAPE);
    EXPECT_EQ(SelectedLines(Tree()), std::vector<std::string>{});
    ClickNode(Tree(), "<InstallDir>\\App.exe", MK_CONTROL);
    ClickNode(Tree(), "<InstallDir>\\Docs", MK_CONTROL);
    const bool control = GetKeyState(VK_CONTROL) < 0;
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PressKey(Tree(), 'A');
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    EXPECT_EQ(SelectedLines(Tree()), std::vector<std::string>{"<InstallDir>"});
}

// Remove acts on every selected node: two source-directory siblings both become exclusions.
TEST_F(FilesPageTest, RemoveTakesEverySelectedNode) {
    page.SelectPath("<InstallDir>\\App.exe");
    ClickNode(Tree(), "<InstallDir>\\Docs", MK_CONTROL);
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON_FILES_REMOVE, BN_CLICKED), 0);
    EXPECT_EQ(host.project.fileOptions, (std::vector<std::string>{"Docs?D", "App.exe?D"}));
    EXPECT_EQ(host.project.sourceFiles, std::vector<std::string>{});
    EXPECT_EQ(TreeLines(Tree()), (std::vector<std::string>{"<InstallDir>\\", "<AppData>\\", "<AppData>\\One\\",
                                                           "<AppData>\\One\\one.txt"}));
    EXPECT_EQ(ItemText(page.Handle(), IDC_LINK_FILES_EXCLUDED), "2 item(s) excluded from Source Directory");

    // Two added files: both records go.
    AddThreeSiblings();
    page.SelectPath("<AppData>\\One\\one.txt");
    ClickNode(Tree(), "<AppData>\\One\\three.txt", MK_CONTROL);
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(IDM_FILES_REMOVE, 0), 0);
    ASSERT_EQ(host.project.addedFiles.size(), 1u);
    EXPECT_EQ(host.project.addedFiles[0].destination, "<AppData>\\One\\two.txt");
}

// Edit with two added files: the dialog counts them and has no file name; OK moves both into the
// chosen folder with its options.
TEST_F(FilesPageTest, EditOfSeveralFilesMovesThemAll) {
    AddThreeSiblings();
    page.SelectPath("<AppData>\\One\\two.txt");
    ClickNode(Tree(), "<AppData>\\One\\three.txt", MK_CONTROL);
    AddDialogView shown;
    std::thread author([&] {
        HWND dialog = WaitForWindow(L"Edit...");
        ASSERT_NE(dialog, nullptr);
        shown = ReadAddDialog(dialog);
        SetDlgItemTextW(dialog, IDC_COMBO_ADD_FOLDER, L"<AppData>\\Two");
        SendMessageW(GetDlgItem(dialog, IDC_CHECK_ADD_UNINSTALL), BM_CLICK, 0, 0);
        Click(dialog, IDOK);
    });
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON_FILES_EDIT, BN_CLICKED), 0);
    author.join();
    EXPECT_EQ(shown.path, "2 files");
    EXPECT_EQ(shown.destination, "<AppData>\\One");
    EXPECT_FALSE(shown.fileNameEnabled);
    std::vector<std::string> records;
    for (const project::AddedFile& file : host.project.addedFiles)
        records.push_back(file.destination + " " + file.uninstall);
    EXPECT_EQ(records, (std::vector<std::string>{"<AppData>\\One\\one.txt 1", "<AppData>\\Two\\two.txt 0",
                                                 "<AppData>\\Two\\three.txt 0"}));
}

}  // namespace
}  // namespace window
