// The "Select File or Folder" picker on a real window, a helper thread playing the author: it
// opens on the node of the field's text, shows the chosen node's path, returns it on OK and on a
// double-click on a file, and returns the old text on Cancel.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <thread>

#include "builder/window/FilePathPickerRes.h"
#include "builder/window/FilePathPicker_win.h"
#include "tests/support/WindowShot_win.h"
#include "tests/unit/builder/WindowDriving_win.h"

namespace window {
namespace {

using testing::Click;
using testing::ItemText;

// A picker shown by GetFilePath on this thread, played by author on another.
std::string RunPicker(testing::TestHost& host, const std::string& old, const std::function<void(HWND)>& author) {
    std::thread player([&] {
        HWND picker = testing::WaitForDialog("Select File or Folder");
        ASSERT_NE(picker, nullptr);
        author(picker);
    });
    const std::string result = GetFilePath(host, old);
    player.join();
    return result;
}

HWND Tree(HWND picker) { return GetDlgItem(picker, IDC_TREE_PICKER); }

class FilePathPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.project.addedFiles = {{"C:\\s\\App.exe", "<InstallDir>\\bin\\App.exe", "1", "1"},
                                   {"C:\\s\\read.txt", "<InstallDir>\\read.txt", "1", "1"},
                                   {"C:\\s\\a.ini", "<AppData>\\App\\a.ini", "1", "1"}};
        host.project.mainExe = "<InstallDir>\\bin\\App.exe";
    }
    testing::TestHost host;
};

TEST_F(FilePathPickerTest, OpensOnTheFieldsNodeAndReturnsTheChosenPath) {
    // "<MainExecutable>" opens on the main executable; OK returns the shown path.
    std::string shown;
    SIZE size{};
    bool treeFocused = false;
    const std::string chosen = RunPicker(host, "<mainexecutable>", [&](HWND picker) {
        shown = ItemText(picker, IDC_EDIT_PICKER_PATH);
        RECT frame{};
        GetWindowRect(picker, &frame);
        size = {frame.right - frame.left, frame.bottom - frame.top};
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        GetGUIThreadInfo(GetWindowThreadProcessId(picker, nullptr), &gui);
        treeFocused = gui.hwndFocus == Tree(picker);
        testing_support::SaveWindowShot(picker, "file-path-picker");
        Click(picker, IDOK);
    });
    EXPECT_EQ(shown, "<InstallDir>\\bin\\App.exe");
    EXPECT_EQ(chosen, "<InstallDir>\\bin\\App.exe");
    EXPECT_TRUE(treeFocused);
    EXPECT_GE(size.cx, 450);
    EXPECT_GE(size.cy, 400);

    // A text that is no node: the first top-level node is opened (and, as the focused tree's first
    // node, selected). Choosing another node shows its path; Cancel returns the old text.
    bool rootOpen = false;
    std::string before, after;
    const std::string cancelled = RunPicker(host, "C:\\elsewhere\\x.exe", [&](HWND picker) {
        HWND tree = Tree(picker);
        rootOpen = (TreeView_GetItemState(tree, TreeView_GetRoot(tree), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        before = ItemText(picker, IDC_EDIT_PICKER_PATH);
        HTREEITEM appData = TreeView_GetNextSibling(tree, TreeView_GetRoot(tree));
        TreeView_SelectItem(tree, appData);
        after = ItemText(picker, IDC_EDIT_PICKER_PATH);
        Click(picker, IDCANCEL);
    });
    EXPECT_TRUE(rootOpen);
    EXPECT_EQ(before, "<InstallDir>");
    EXPECT_EQ(after, "<AppData>");
    EXPECT_EQ(cancelled, "C:\\elsewhere\\x.exe");
}

// A double-click chooses a file; on a folder it only opens or closes the folder.
TEST_F(FilePathPickerTest, DoubleClickOnAFileChoosesIt) {
    bool stillOpenAfterFolder = false;
    const std::string chosen = RunPicker(host, "<InstallDir>\\bin", [&](HWND picker) {
        HWND tree = Tree(picker);
        NMHDR click{tree, IDC_TREE_PICKER, static_cast<UINT>(NM_DBLCLK)};
        SendMessageW(picker, WM_NOTIFY, IDC_TREE_PICKER, reinterpret_cast<LPARAM>(&click));
        Sleep(200);
        stillOpenAfterFolder = IsWindow(picker) && IsWindowVisible(picker);
        TreeView_SelectItem(tree, TreeView_GetChild(tree, TreeView_GetSelection(tree)));
        SendMessageW(picker, WM_NOTIFY, IDC_TREE_PICKER, reinterpret_cast<LPARAM>(&click));
    });
    EXPECT_TRUE(stillOpenAfterFolder);
    EXPECT_EQ(chosen, "<InstallDir>\\bin\\App.exe");
}

}  // namespace
}  // namespace window
