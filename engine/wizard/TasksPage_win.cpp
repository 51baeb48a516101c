/*
 * Lays out and runs the Additional Tasks page over state.controls. Enter expands the texts, places
 * the caption, and stacks only the shown boxes in the order of kBoxes, each with its caption, tick
 * and enabled state. OnCommand writes a click back to the matching control state, and BoxOf maps a
 * control id to that state for both.
 */
#include "engine/wizard/TasksPage_win.h"

#include "engine/wizard/TasksPageRes.h"

namespace wizard {
namespace {

// Pixels at 96 dpi inside the page area: the caption, then one row per shown box.
constexpr int kLeft = 40, kWidth = 420, kCaptionTop = 65, kCaptionHeight = 34, kRowHeight = 17, kRowStep = 22;
// The stacking order on the page.
constexpr int kBoxes[] = {IDC_CHECK_TASK_START_MENU, IDC_CHECK_TASK_DESKTOP, IDC_CHECK_TASK_CUSTOM,
                          IDC_CHECK_TASK_STARTUP, IDC_CHECK_TASK_ASSOCIATIONS};

}  // namespace

bool TasksPage::Create() { return CreateFromTemplate(IDD_PAGE_TASKS); }

// Ids that are not task boxes give nullptr, so OnCommand passes them on to the base page.
engine::CheckBoxControl* TasksPage::BoxOf(int id) {
    engine::WizardControls& c = state_.controls;
    switch (id) {
        case IDC_CHECK_TASK_START_MENU: return &c.startMenu;
        case IDC_CHECK_TASK_DESKTOP: return &c.desktop;
        case IDC_CHECK_TASK_CUSTOM: return &c.customBox;
        case IDC_CHECK_TASK_STARTUP: return &c.startup;
        case IDC_CHECK_TASK_ASSOCIATIONS: return &c.associations;
    }
    return nullptr;
}

void TasksPage::Enter() {
    auto text = [&](int key) { return state_.Expand(state_.language.Text("AdditionalTasks", key)); };
    SetHeader(text(0), text(1));
    SetLabel(IDC_STATIC_TASKS_CAPTION, text(2));
    WizardFrame& f = Frame();
    MoveWindow(Item(IDC_STATIC_TASKS_CAPTION), f.Scale(kLeft), f.Scale(kCaptionTop), f.Scale(kWidth),
               f.Scale(kCaptionHeight), TRUE);
    // Rows begin 6 pixels under the caption: 65 + 34 + 6 = 105, then 127, 149 and so on. A hidden
    // box takes no row, so with the desktop box hidden the custom box moves up to 127.
    int top = kCaptionTop + kCaptionHeight + 6;
    for (int id : kBoxes) {
        const engine::CheckBoxControl& box = *BoxOf(id);
        HWND control = Item(id);
        ShowWindow(control, box.shown ? SW_SHOW : SW_HIDE);
        if (!box.shown) continue;
        SetItemText(id, box.caption);
        CheckDlgButton(Handle(), id, box.ticked ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(control, box.enabled);
        MoveWindow(control, f.Scale(kLeft), f.Scale(top), f.Scale(kWidth), f.Scale(kRowHeight), TRUE);
        top += kRowStep;
    }
}

bool TasksPage::OnCommand(int id, int code, HWND control) {
    engine::CheckBoxControl* box = BoxOf(id);
    if (!box) return Page::OnCommand(id, code, control);
    // Other notifications for a box are consumed without a change.
    if (code == BN_CLICKED) box->ticked = IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
    return true;
}

}  // namespace wizard
