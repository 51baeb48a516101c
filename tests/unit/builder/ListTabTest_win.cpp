// The list tab and its item editor on real windows (the System page's Commands and Variables tabs
// in a stand-in main window), a helper thread playing the author in the editor and the message
// boxes: Rearrange and Duplicate with their selection rules, Remove after its question (also by the
// Delete key), Edit on the first selected row with the fill and trim rules, and the editors'
// checks on OK keeping the dialog open.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "builder/window/ItemEditor_win.h"
#include "builder/window/ListTabRes.h"
#include "builder/window/ListTab_win.h"
#include "builder/window/SystemPage_win.h"
#include "shared/text/Text.h"
#include "tests/unit/builder/WindowDriving_win.h"

namespace window {
namespace {

using Rows = std::vector<Record>;

using testing::Click;
using testing::TestHost;
void SetText(HWND window, int id, const std::string& value) {
    SendMessageW(GetDlgItem(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(value).c_str()));
}

// A System tab loaded with rows, and what the author does in its dialogs while a command runs.
class SystemTab : public ::testing::Test {
protected:
    void Open(int tab, const Rows& rows) {
        page_ = CreateSystemTab(host_, tab);
        ASSERT_TRUE(page_->Create(host_.OwnerWindow()));
        page_->Layout(600, 400);
        list_ = static_cast<ListTab*>(page_.get());
        if (tab == 2) host_.project.variables = rows;
        if (tab == 3) host_.project.commands = rows;
        page_->Load(host_.project);
    }
    // Runs command while author acts in the dialogs it opens.
    void WithAuthor(const std::function<void()>& command, const std::function<void()>& author) {
        std::thread helper(author);
        command();
        helper.join();
    }
    Rows Stored() {
        project::Project project;
        page_->Store(project);
        return project.commands.empty() ? project.variables : project.commands;
    }

    TestHost host_;
    std::unique_ptr<BuilderPage> page_;
    ListTab* list_ = nullptr;
};

const Rows kCommands = {{"a.exe", "1", "Normal", "After Installation", "No", "Any", "No"},
                        {"b.exe", "2", "Hide", "After Installation", "Yes", "Any", "No"},
                        {"c.exe", "3", "Normal", "Before Uninstallation", "No", "64-bit", "Yes"}};

TEST_F(SystemTab, RearrangeAndDuplicateFollowTheFirstSelectedRow) {
    Open(3, kCommands);
    list_->Select({2});
    list_->RearrangeCommand(-1);
    EXPECT_EQ(Stored(), (Rows{kCommands[0], kCommands[2], kCommands[1]}));
    EXPECT_EQ(list_->Selection(), RowSelection{1});  // the moved row stays selected
    EXPECT_TRUE(host_.project.IsModified());

    list_->RearrangeCommand(-1);
    list_->RearrangeCommand(-1);  // at the top: nothing
    EXPECT_EQ(Stored(), (Rows{kCommands[2], kCommands[0], kCommands[1]}));
    EXPECT_EQ(list_->Selection(), RowSelection{0});

    list_->Select({1, 2});
    list_->DuplicateCommand();
    EXPECT_EQ(Stored(), (Rows{kCommands[2], kCommands[0], kCommands[1], kCommands[0]}));
    EXPECT_EQ(list_->Selection(), (RowSelection{1, 2}));
}

TEST_F(SystemTab, RemoveAsksOnceForEverySelectedRowAndTheDeleteKeyRunsIt) {
    Open(3, kCommands);
    host_.project.ClearModified();
    list_->Select({0, 2});
    // No keeps the rows; the Delete key asks the same question.
    WithAuthor([&] { SendMessageW(GetDlgItem(page_->Handle(), IDC_LIST_ROWS), WM_KEYDOWN, VK_DELETE, 0); },
               [] { Click(testing::WaitForDialog("Velmar Installer"), IDNO); });
    EXPECT_EQ(Stored(), kCommands);
    EXPECT_FALSE(host_.project.IsModified());

    WithAuthor([&] { list_->RemoveCommand(); }, [] { Click(testing::WaitForDialog("Velmar Installer"), IDYES); });
    EXPECT_EQ(Stored(), (Rows{kCommands[1]}));
    EXPECT_TRUE(host_.project.IsModified());
}

TEST_F(SystemTab, EditFillsFromTheFirstSelectedRowAndTrimsOnOk) {
    Rows rows = kCommands;
    rows[1][2] = "Maximize";  // an old spelling: the show choice stays as the editor had it
    Open(3, rows);
    list_->Select({1, 2});
    WithAuthor([&] { list_->EditCommand(); },
               [] {
                   HWND editor = testing::WaitForDialog("Edit");
                   SetText(editor, ItemEditor::FieldId(1), "  /x  ");
                   Click(editor, IDOK);
               });
    Rows edited = rows;
    edited[1] = {"b.exe", "/x", "Normal", "After Installation", "Yes", "Any", "No"};
    EXPECT_EQ(Stored(), edited);
}

TEST_F(SystemTab, EditorChecksKeepTheDialogOpenUntilTheyPass) {
    Open(3, {});
    // An empty file is refused; a file of <InstallDir> before installation gets the hint, then the
    // row is added.
    WithAuthor([&] { list_->AddCommand(); },
               [] {
                   HWND editor = testing::WaitForDialog("Add Command");
                   Click(editor, IDOK);
                   Sleep(300);
                   EXPECT_TRUE(IsWindowVisible(editor));
                   SetText(editor, ItemEditor::FieldId(0), "<InstallDir>\\a.exe");
                   Click(editor, IDOK);
                   Click(testing::WaitForDialog("Velmar Installer"), IDOK);
               });
    EXPECT_EQ(Stored(), (Rows{{"<InstallDir>\\a.exe", "", "Normal", "Before Installation", "No", "Any", "No"}}));

    page_.reset();
    Open(2, {});
    WithAuthor([&] { list_->AddCommand(); },
               [] {
                   HWND editor = testing::WaitForDialog("Add Variable");
                   SetText(editor, ItemEditor::FieldId(0), "<>");
                   Click(editor, IDOK);
                   HWND warning = testing::WaitForDialog("Error");
                   ASSERT_NE(warning, nullptr);
                   Click(warning, IDOK);
                   Sleep(300);
                   EXPECT_TRUE(IsWindowVisible(editor));
                   SetText(editor, ItemEditor::FieldId(0), "<A>");
                   Click(editor, IDOK);
               });
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0][0], "<A>");
}

}  // namespace
}  // namespace window
