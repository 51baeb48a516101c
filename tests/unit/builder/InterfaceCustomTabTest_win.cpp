// The Interface page's Custom tab on a real window in a stand-in main window, a helper thread
// playing the author in the component editor and the question: each box enables its controls and
// the fields reach the project; the editor's defaults, its name check and size rule, Edit on a row,
// and "Add Standard Components" after its question (declining unticks the box).
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "builder/window/ComponentEditorRes.h"
#include "builder/window/InterfaceCustomRes.h"
#include "builder/window/InterfacePage_win.h"
#include "builder/window/ListTabRes.h"
#include "builder/window/ListTab_win.h"
#include "tests/unit/builder/WindowDriving_win.h"

namespace window {
namespace {

using project::Project;
using Rows = std::vector<Record>;
using testing::Click;
using testing::ItemText;
using testing::WaitForDialog;

// Converts the UTF-8 text to UTF-16 for the wide Windows call.
void SetText(HWND window, int id, const std::string& value) {
    SetDlgItemTextW(window, id, text::Utf8ToWide(value).c_str());
}

// Returns the selected index of a combo box, or CB_ERR (−1) when nothing is selected.
int Chosen(HWND window, int id) { return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0)); }

class CustomTab : public ::testing::Test {
protected:
    // Creates the window, lays it out and registers it with the host before loading.
    // `ClearModified` comes last, so a later `IsModified` check reflects only what the test did.
    void Open(const Project& project) {
        host_.project = project;
        page_ = CreateInterfaceTab(host_, 3);
        ASSERT_TRUE(page_->Create(host_.OwnerWindow()));
        page_->Layout(600, 450);
        host_.page = page_.get();
        list_ = static_cast<ListTab*>(page_.get());
        page_->Load(host_.project);
        host_.project.ClearModified();
    }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page_->Handle(), id)) != FALSE; }
    // The author switches a box of the tab.
    void Tick(int id, bool on) {
        HWND box = GetDlgItem(page_->Handle(), id);
        SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessageW(page_->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
    }
    // Runs command while author acts in the dialogs it opens.
    void WithAuthor(const std::function<void()>& command, const std::function<void()>& author) {
        std::thread helper(author);
        command();
        helper.join();
    }
    // Stores into a fresh project, so only what the page writes shows up.
    Project Stored() {
        Project project;
        page_->Store(project);
        return project;
    }

    testing::TestHost host_;
    std::unique_ptr<BuilderPage> page_;
    ListTab* list_ = nullptr;
};

TEST_F(CustomTab, BoxesEnableTheirControlsAndTheFieldsReachTheProject) {
    Project p;
    p.infoCustomBox = true;
    p.infoCustomBoxReq = true;
    p.infoCustomBoxName = "Send statistics";
    p.customComboBoxName = "Edition";
    p.customComboBoxItems = {"Home", "", "Pro"};
    p.customComboDefItem = "-1";
    p.customComponents = true;
    p.customComponentsText = "Parts";
    p.calcReqSizeMethod = 1;
    p.components = {{"Docs", "Manuals", "$AddonFiles", "$size", "Yes", "No"}};
    Open(p);

    struct Case {
        int id;
        bool enabled;
    };
    // The custom box is on, so its controls are enabled. The combo box is off, so its fields are
    // disabled. Components are on, so their list and buttons are enabled. The size calculation is
    // off, so its method list is disabled.
    const Case before[] = {{IDC_CHECK_CUSTOM_BOX_CHECKED, true},
                           {IDC_EDIT_CUSTOM_BOX_TEXT, true},
                           {IDC_EDIT_CUSTOM_COMBO_ITEMS, false},
                           {IDC_EDIT_CUSTOM_COMBO_DEFAULT, false},
                           {IDC_CHECK_CUSTOM_COMBO_UPGRADE, false},
                           {IDC_EDIT_CUSTOM_COMPONENTS_NAME, true},
                           {IDC_LIST_ROWS, true},
                           {IDC_BUTTON_LIST_ADD, true},
                           {IDC_CHECK_CUSTOM_CALC_SIZE, true},
                           {IDC_COMBO_CUSTOM_SIZE_METHOD, false}};
    for (const Case& c : before) EXPECT_EQ(Enabled(c.id), c.enabled) << c.id;
    // Items are joined with CR LF, and the empty middle item shows as an empty line.
    EXPECT_EQ(ItemText(page_->Handle(), IDC_EDIT_CUSTOM_COMBO_ITEMS), "Home\r\n\r\nPro");

    // The boxes switch their controls; every switch marks the project modified.
    Tick(IDC_CHECK_CUSTOM_COMBO, true);
    Tick(IDC_CHECK_CUSTOM_CALC_SIZE, true);
    Tick(IDC_CHECK_CUSTOM_BOX, false);
    EXPECT_TRUE(host_.project.IsModified());
    const Case after[] = {{IDC_CHECK_CUSTOM_BOX_CHECKED, false},
                          {IDC_EDIT_CUSTOM_BOX_TEXT, false},
                          {IDC_EDIT_CUSTOM_COMBO_ITEMS, true},
                          {IDC_CHECK_CUSTOM_COMBO_UPGRADE, true},
                          {IDC_COMBO_CUSTOM_SIZE_METHOD, true}};
    for (const Case& c : after) EXPECT_EQ(Enabled(c.id), c.enabled) << c.id;
    // Switching components off disables its list, buttons, the standard box and the size method
    // even while the size box is on.
    Tick(IDC_CHECK_CUSTOM_COMPONENTS, false);
    for (int id : {IDC_EDIT_CUSTOM_COMPONENTS_NAME, IDC_LIST_ROWS, IDC_BUTTON_LIST_REMOVE, IDC_CHECK_CUSTOM_STANDARD,
                   IDC_COMBO_CUSTOM_SIZE_METHOD})
        EXPECT_FALSE(Enabled(id)) << id;
    Tick(IDC_CHECK_CUSTOM_COMPONENTS, true);

    // The items are the lines of their field; the other fields and boxes are stored as shown.
    SetText(page_->Handle(), IDC_EDIT_CUSTOM_COMBO_ITEMS, "Home\r\nPro\r\n");
    SetText(page_->Handle(), IDC_EDIT_CUSTOM_COMBO_DEFAULT, "1");
    const Project stored = Stored();
    EXPECT_EQ(stored.customComboBoxItems, (std::vector<std::string>{"Home", "Pro"}));
    EXPECT_EQ(stored.customComboDefItem, "1");
    EXPECT_FALSE(stored.infoCustomBox);
    EXPECT_TRUE(stored.infoCustomBoxReq);
    EXPECT_EQ(stored.infoCustomBoxName, "Send statistics");
    EXPECT_TRUE(stored.customComboBox && stored.calcCompoSize && stored.customComponents);
    EXPECT_EQ(stored.customComboBoxName, "Edition");
    EXPECT_EQ(stored.customComponentsText, "Parts");
    EXPECT_EQ(stored.calcReqSizeMethod, 1);
    EXPECT_EQ(stored.components, p.components);
}

TEST_F(CustomTab, TheComponentEditorAddsAndEditsRows) {
    Project p;
    p.customComponents = true;
    Open(p);
    // A fresh editor offers enabled "Yes" and checked "No"; OK without a name keeps it open on the
    // name; the size loses its spaces.
    WithAuthor([&] { list_->AddCommand(); },
               [] {
                   HWND editor = WaitForDialog("Add Component");
                   ASSERT_NE(editor, nullptr);
                   EXPECT_EQ(ItemText(editor, IDC_COMBO_COMPONENT_ENABLED), "Yes");
                   EXPECT_EQ(ItemText(editor, IDC_COMBO_COMPONENT_CHECKED), "No");
                   SetText(editor, IDC_EDIT_COMPONENT_NAME, "  ");
                   Click(editor, IDOK);
                   Sleep(300);
                   EXPECT_TRUE(IsWindowVisible(editor));
                   EXPECT_TRUE(testing::Focused(editor, IDC_EDIT_COMPONENT_NAME));
                   SetText(editor, IDC_EDIT_COMPONENT_NAME, "Docs");
                   SetText(editor, IDC_EDIT_COMPONENT_SIZE, "1 048 576");
                   SetText(editor, IDC_COMBO_COMPONENT_LINK, "$AddonFiles");
                   SendDlgItemMessageW(editor, IDC_COMBO_COMPONENT_CHECKED, CB_SETCURSEL, 0, 0);
                   Click(editor, IDOK);
               });
    // The description stays empty and the spaces are gone from the size.
    const Record docs = {"Docs", "", "$AddonFiles", "1048576", "Yes", "Yes"};
    EXPECT_EQ(Stored().components, Rows{docs});
    EXPECT_TRUE(host_.project.IsModified());

    // Add again: the texts stay from the last use, the two choices start over; Cancel adds nothing.
    WithAuthor([&] { list_->AddCommand(); },
               [] {
                   HWND editor = WaitForDialog("Add Component");
                   ASSERT_NE(editor, nullptr);
                   EXPECT_EQ(ItemText(editor, IDC_EDIT_COMPONENT_NAME), "Docs");
                   EXPECT_EQ(ItemText(editor, IDC_COMBO_COMPONENT_LINK), "$AddonFiles");
                   // Index 1 is "No": the checked choice is back at its start even though the last
                   // use picked "Yes".
                   EXPECT_EQ(Chosen(editor, IDC_COMBO_COMPONENT_CHECKED), 1);
                   Click(editor, IDCANCEL);
               });
    EXPECT_EQ(Stored().components, Rows{docs});

    // Edit shows the row (its choices without regard to case) and writes the fields back.
    page_->Load([&] {
        Project edited = Stored();
        edited.components = {{"Core", "Always", "$SourceDir", "", "no", "YES"}, docs};
        return edited;
    }());
    // Edit opens the same dialog with the caption "Add Component". "no" selects index 1 and "YES"
    // selects index 0, and they are written back as "No" and "Yes".
    list_->Select({0});
    WithAuthor([&] { list_->EditCommand(); },
               [] {
                   HWND editor = WaitForDialog("Add Component");
                   ASSERT_NE(editor, nullptr);
                   EXPECT_EQ(ItemText(editor, IDC_EDIT_COMPONENT_DESCRIPTION), "Always");
                   EXPECT_EQ(Chosen(editor, IDC_COMBO_COMPONENT_ENABLED), 1);
                   EXPECT_EQ(Chosen(editor, IDC_COMBO_COMPONENT_CHECKED), 0);
                   SetText(editor, IDC_EDIT_COMPONENT_NAME, "Core files");
                   Click(editor, IDOK);
               });
    EXPECT_EQ(Stored().components, (Rows{{"Core files", "Always", "$SourceDir", "", "No", "Yes"}, docs}));
}

TEST_F(CustomTab, StandardComponentsComeAfterTheQuestion) {
    Project p;
    p.customComponents = true;
    p.components = {{"Mine", "", "$AllFiles", "", "Yes", "No"}};
    Open(p);
    // Builds a helper that waits for the question box by its caption and presses the given button.
    auto answer = [](int button) {
        return [button] {
            HWND box = WaitForDialog("Velmar Installer");
            ASSERT_NE(box, nullptr);
            Click(box, button);
        };
    };
    // Declining leaves `customComponentsFull` off and the single row unchanged.
    WithAuthor([&] { Tick(IDC_CHECK_CUSTOM_STANDARD, true); }, answer(IDNO));
    Project stored = Stored();
    EXPECT_FALSE(stored.customComponentsFull);
    EXPECT_EQ(stored.components.size(), 1u);

    // Agreeing switches on the full list, the must-select and size options, sets the caption, and
    // appends the two standard rows after the existing one.
    WithAuthor([&] { Tick(IDC_CHECK_CUSTOM_STANDARD, true); }, answer(IDYES));
    stored = Stored();
    EXPECT_TRUE(stored.customComponentsFull && stored.compoMustSelect && stored.calcCompoSize);
    EXPECT_EQ(stored.customComponentsText, "Select Components");
    EXPECT_EQ(stored.components, (Rows{{"Mine", "", "$AllFiles", "", "Yes", "No"},
                                       {"Main Application", "", "$SourceDir", "$size", "No", "Yes"},
                                       {"Additional Files", "", "$AddonFiles", "$size", "Yes", "No"}}));
    EXPECT_TRUE(Enabled(IDC_COMBO_CUSTOM_SIZE_METHOD));
    EXPECT_TRUE(host_.project.IsModified());
}

TEST_F(CustomTab, ALanguageReplacesTheCaptionsOfTheTabAndTheEditor) {
    Project p;
    p.customComponents = p.calcCompoSize = true;
    p.calcReqSizeMethod = 1;
    Open(p);
    // Key 48 captions the custom box, 72 the name column, 80 is the suffix added to optional
    // labels, and 84 holds the method names separated by "#". The selected method index 1
    // survives, so "Methode B" shows.
    host_.context.texts.LoadFromText(
        "[TabInterface]\r\n48=Eigenes Kontrollk\xC3\xA4stchen\r\n72=Komponente\r\n80=(freiwillig)\r\n"
        "84=Methode A#Methode B\r\n");
    page_->Retranslate(host_.context.texts);
    HWND tab = page_->Handle();
    EXPECT_EQ(ItemText(tab, IDC_CHECK_CUSTOM_BOX), "Eigenes Kontrollk\xC3\xA4stchen");
    EXPECT_EQ(ItemText(tab, IDC_CHECK_CUSTOM_STANDARD), "Add Standard Components");  // a key without text
    EXPECT_EQ(ItemText(tab, IDC_COMBO_CUSTOM_SIZE_METHOD), "Methode B");             // the method stays
    // The editor's labels are the column captions, the optional ones with TabInterface/80.
    WithAuthor([&] { list_->AddCommand(); },
               [] {
                   HWND editor = WaitForDialog("Add Component");
                   ASSERT_NE(editor, nullptr);
                   EXPECT_EQ(ItemText(editor, IDC_STATIC_COMPONENT_NAME), "Komponente:");
                   EXPECT_EQ(ItemText(editor, IDC_STATIC_COMPONENT_LINK), "Link: (freiwillig)");
                   EXPECT_EQ(ItemText(editor, IDC_STATIC_COMPONENT_ENABLED), "Enabled:");
                   Click(editor, IDCANCEL);
               });
}

}  // namespace
}  // namespace window
