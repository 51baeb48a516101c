/*
 * A modal dialog that edits one prerequisite held in edit_: its name, command, platform, condition
 * match, skip flag and list of conditions. The caller loads edit_ with Fill or ResetForAdd, then
 * Run shows the dialog; OnInit fills the combo boxes from fixed lists, builds the conditions list
 * and shows edit_. The conditions vector is the model: each add, change or remove edits it, and
 * ShowConditions redraws the list view from it. The other fields are read back by ReadFields.
 * object_, value_ and typePosition_ outlive a run, so the Object and Value last typed and the last
 * type reappear next time, unless ResetForAdd resets the type.
 */
#include "builder/window/PrerequisiteEditor_win.h"

#include <commctrl.h>

#include <string_view>
#include <vector>

#include "builder/window/PrerequisiteEditorRes.h"
#include "shared/text/Text.h"

namespace window {

namespace {

constexpr const wchar_t* kTitle = L"Velmar Installer";

// Clears first, so entries keep the vector's order and combo index i is entries[i], which
// SelectedText and NameChosen rely on.
void FillChoices(HWND combo, const std::vector<std::string>& entries) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(entry).c_str()));
    }
}

// Copies any range whose elements convert to std::string, so fixed lists can feed the combo boxes
// and be compared as strings.
template <typename Entries>
std::vector<std::string> Strings(const Entries& entries) {
    return std::vector<std::string>(entries.begin(), entries.end());
}

// Returns -1 (CB_ERR) when nothing is selected.
int Selected(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

// Selects the entry equal to text without regard to case; an unknown text keeps the selection.
void SelectText(HWND combo, const std::vector<std::string>& entries, const std::string& text) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (text::EqualsNoCase(entries[i], text)) {
            SendMessageW(combo, CB_SETCURSEL, i, 0);
            return;
        }
    }
}

// With no selection the first entry is returned, so an untouched combo reads as its first choice;
// entries must not be empty.
std::string SelectedText(HWND combo, const std::vector<std::string>& entries) {
    const int position = Selected(combo);
    return position >= 0 && position < static_cast<int>(entries.size()) ? entries[position] : entries.front();
}

// wide lives until the synchronous SendMessageW returns, so pszText points at valid text during
// the call.
void SetCell(HWND list, int row, int column, const std::string& value) {
    std::wstring wide = text::Utf8ToWide(value);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// Built once per process; the same vectors fill the combos and map selections back, keeping the
// indices in step.
const std::vector<std::string>& Platforms() {
    static const std::vector<std::string> kEntries = Strings(project::kPrerequisitePlatforms);
    return kEntries;
}
const std::vector<std::string>& Matches() {
    static const std::vector<std::string> kEntries = Strings(project::kConditionMatches);
    return kEntries;
}
const std::vector<std::string>& Types() {
    static const std::vector<std::string> kEntries = Strings(project::ConditionTypeTexts());
    return kEntries;
}

}  // namespace

// Only the conditions and the type position are reset; name, command, platform, match and skip
// keep the previous edit_.
void PrerequisiteEditor::ResetForAdd() {
    edit_.conditions.clear();
    typePosition_ = 0;
}

void PrerequisiteEditor::Fill(const project::PrerequisiteEdit& edit) { edit_ = edit; }

// texts_ is set only while DoModal runs, for ApplyTexts; the result is true only when the dialog
// ended with IDOK.
bool PrerequisiteEditor::Run(HINSTANCE instance, HWND owner, const project::BuilderTexts& texts, bool adding) {
    texts_ = &texts;
    adding_ = adding;
    const INT_PTR answer = DoModal(instance, IDD_PREREQUISITE_EDITOR, owner);
    texts_ = nullptr;
    return answer == IDOK;
}

bool PrerequisiteEditor::OnInit() {
    FillChoices(Item(IDC_COMBO_PREREQ_NAME), Strings(project::kPrerequisitePresets));
    FillChoices(Item(IDC_COMBO_PREREQ_PLATFORM), Platforms());
    FillChoices(Item(IDC_COMBO_PREREQ_MATCH), Matches());
    FillChoices(Item(IDC_COMBO_PREREQ_CONDITION), Types());
    // Platform and match start on their first entry, so an edit_ text that matches no entry leaves
    // that first choice.
    SendMessageW(Item(IDC_COMBO_PREREQ_PLATFORM), CB_SETCURSEL, 0, 0);
    SendMessageW(Item(IDC_COMBO_PREREQ_MATCH), CB_SETCURSEL, 0, 0);
    HWND list = Item(IDC_LIST_PREREQ_CONDITIONS);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    RECT client{};
    GetClientRect(list, &client);
    // Columns take 45%, 35% and the rest less one pixel: a 400-pixel list gives 180, 140 and 79.
    const int widths[] = {client.right * 45 / 100, client.right * 35 / 100,
                          client.right - client.right * 45 / 100 - client.right * 35 / 100 - 1};
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNW c{};
        c.mask = LVCF_WIDTH;
        c.cx = widths[column];
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    }
    // Captions come after the columns exist, since ApplyTexts renames them with LVM_SETCOLUMNW.
    ApplyTexts();
    ShowEdit();
    SetItemText(IDC_EDIT_PREREQ_OBJECT, object_);
    // The type goes before the value because it may disable and empty Value; the remembered value
    // is shown only where Value is enabled.
    ShowConditionType(typePosition_);
    if (IsWindowEnabled(Item(IDC_EDIT_PREREQ_VALUE))) SetItemText(IDC_EDIT_PREREQ_VALUE, value_);
    return true;
}

// Captions from the builder texts: labels are the list's column captions followed by ":".
void PrerequisiteEditor::ApplyTexts() {
    const project::BuilderTexts& t = *texts_;
    SetTitle(adding_ ? t.Get("TabInfo", 49, "Add Prerequisite") : t.Get("TabInfo", 50, "Edit Prerequisite"));
    SetItemText(IDC_STATIC_PREREQ_NAME, t.Get("TabInfo", 46) + ":");
    SetItemText(IDC_STATIC_PREREQ_COMMAND, t.Get("TabInfo", 47) + ":");
    // The match caption is trimmed before ":" is added; the other labels are used as the texts
    // give them.
    SetItemText(IDC_STATIC_PREREQ_MATCH, text::Trim(t.Get("TabInfo", 71, "Condition Match")) + ":");
    SetItemText(IDC_GROUP_PREREQ_CONDITIONS, t.Get("TabInfo", 51, "Conditions"));
    // The same three captions label the fields and head the list's columns.
    const std::string columns[] = {t.Get("TabInfo", 73, "Condition"), t.Get("TabInfo", 74, "Object"),
                                   t.Get("TabInfo", 75, "Value")};
    SetItemText(IDC_STATIC_PREREQ_CONDITION, columns[0] + ":");
    SetItemText(IDC_STATIC_PREREQ_OBJECT, columns[1] + ":");
    SetItemText(IDC_STATIC_PREREQ_VALUE, columns[2] + ":");
    for (int column = 0; column < 3; ++column) {
        std::wstring caption = text::Utf8ToWide(columns[column]);
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT;
        c.pszText = caption.data();
        SendMessageW(Item(IDC_LIST_PREREQ_CONDITIONS), LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    }
    SetItemText(IDC_BUTTON_PREREQ_ADD_CONDITION, t.Get("TabInfo", 76, "Add to list"));
    SetItemText(IDC_BUTTON_PREREQ_CHANGE_CONDITION, t.Get("TabInfo", 77, "Change"));
    SetItemText(IDC_BUTTON_PREREQ_REMOVE_CONDITION, t.Get("Buttons", 6));
    SetItemText(IDOK, t.Get("Buttons", 0));
    SetItemText(IDCANCEL, t.Get("Buttons", 1));
    SetItemText(IDHELP, t.Get("Buttons", 2));
}

void PrerequisiteEditor::ShowEdit() {
    SetItemText(IDC_COMBO_PREREQ_NAME, edit_.name);
    SetItemText(IDC_EDIT_PREREQ_COMMAND, edit_.command);
    SelectText(Item(IDC_COMBO_PREREQ_PLATFORM), Platforms(), edit_.platform);
    SelectText(Item(IDC_COMBO_PREREQ_MATCH), Matches(), edit_.match);
    CheckDlgButton(Handle(), IDC_CHECK_PREREQ_SKIP, edit_.skip ? BST_CHECKED : BST_UNCHECKED);
    // Passing -1 rebuilds the list with no row selected.
    ShowConditions(-1);
}

// Conditions are not read here: edit_.conditions already holds every change made with the list
// buttons.
void PrerequisiteEditor::ReadFields() {
    edit_.name = ItemText(IDC_COMBO_PREREQ_NAME);
    edit_.command = ItemText(IDC_EDIT_PREREQ_COMMAND);
    edit_.platform = SelectedText(Item(IDC_COMBO_PREREQ_PLATFORM), Platforms());
    edit_.match = SelectedText(Item(IDC_COMBO_PREREQ_MATCH), Matches());
    edit_.skip = IsDlgButtonChecked(Handle(), IDC_CHECK_PREREQ_SKIP) == BST_CHECKED;
}

void PrerequisiteEditor::ShowConditions(int selected) {
    HWND list = Item(IDC_LIST_PREREQ_CONDITIONS);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Each row is inserted empty and then filled cell by cell from its condition's type, object
    // and value.
    for (size_t row = 0; row < edit_.conditions.size(); ++row) {
        LVITEMW item{};
        item.iItem = static_cast<int>(row);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const project::PrerequisiteCondition& c = edit_.conditions[row];
        SetCell(list, static_cast<int>(row), 0, c.type);
        SetCell(list, static_cast<int>(row), 1, c.object);
        SetCell(list, static_cast<int>(row), 2, c.value);
    }
    if (selected < 0) return;
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Selecting a row makes the list send LVN_ITEMCHANGED, so OnNotify loads that row into the
    // condition fields.
    SendMessageW(list, LVM_SETITEMSTATE, selected, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, selected, FALSE);
}

int PrerequisiteEditor::SelectedCondition() const {
    // Searches from the start (-1) for the first selected row; the result is -1 when none is
    // selected.
    return static_cast<int>(SendMessageW(Item(IDC_LIST_PREREQ_CONDITIONS), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

// Selects the type; its "Value:" is enabled only for the types that compare, and emptied otherwise.
void PrerequisiteEditor::ShowConditionType(int position) {
    SendMessageW(Item(IDC_COMBO_PREREQ_CONDITION), CB_SETCURSEL, position, 0);
    ConditionTypeChanged();
}

void PrerequisiteEditor::ConditionTypeChanged() {
    typePosition_ = Selected(Item(IDC_COMBO_PREREQ_CONDITION));
    // For a type that does not compare, the value is cleared before the field is disabled, so
    // ReadConditionFields reads an empty value for it.
    const bool hasValue = project::ConditionHasValue(typePosition_);
    if (!hasValue) SetItemText(IDC_EDIT_PREREQ_VALUE, "");
    EnableWindow(Item(IDC_EDIT_PREREQ_VALUE), hasValue ? TRUE : FALSE);
}

void PrerequisiteEditor::ConditionClicked(int row) {
    if (row < 0 || row >= static_cast<int>(edit_.conditions.size())) return;
    const project::PrerequisiteCondition& c = edit_.conditions[row];
    // A type text not in the list keeps the current type; Value is filled only where the type
    // enables it.
    const int position = project::ConditionTypePosition(c.type);
    ShowConditionType(position >= 0 ? position : typePosition_);
    SetItemText(IDC_EDIT_PREREQ_OBJECT, c.object);
    if (IsWindowEnabled(Item(IDC_EDIT_PREREQ_VALUE))) SetItemText(IDC_EDIT_PREREQ_VALUE, c.value);
}

// The fields as a condition; false (with the focus on "Object:") when the object is empty.
bool PrerequisiteEditor::ReadConditionFields(project::PrerequisiteCondition& condition) {
    // Only the object is trimmed; the value is taken as typed, and the type falls back to the
    // first entry when none is selected.
    condition.object = text::Trim(ItemText(IDC_EDIT_PREREQ_OBJECT));
    if (condition.object.empty()) {
        SetFocus(Item(IDC_EDIT_PREREQ_OBJECT));
        return false;
    }
    condition.type = SelectedText(Item(IDC_COMBO_PREREQ_CONDITION), Types());
    condition.value = ItemText(IDC_EDIT_PREREQ_VALUE);
    return true;
}

void PrerequisiteEditor::AddCondition() {
    project::PrerequisiteCondition condition;
    if (!ReadConditionFields(condition)) return;
    // Duplicates are allowed; the new last row is selected.
    edit_.conditions.push_back(condition);
    ShowConditions(static_cast<int>(edit_.conditions.size()) - 1);
}

void PrerequisiteEditor::ChangeCondition() {
    const int row = SelectedCondition();
    // Nothing happens without a selected row or with an empty object.
    if (row < 0) return;
    project::PrerequisiteCondition condition;
    if (!ReadConditionFields(condition)) return;
    edit_.conditions[row] = condition;
    ShowConditions(row);
}

void PrerequisiteEditor::RemoveCondition() {
    const int row = SelectedCondition();
    if (row < 0) return;
    edit_.conditions.erase(edit_.conditions.begin() + row);
    // No row stays selected after a removal.
    ShowConditions(-1);
}

// Picking the "ASP.NET Core 5" preset offers its settings.
void PrerequisiteEditor::NameChosen() {
    HWND combo = Item(IDC_COMBO_PREREQ_NAME);
    const int position = Selected(combo);
    // position indexes kPrerequisitePresets, which fills this combo in the same order; any other
    // preset does nothing.
    if (position < 0 || project::kPrerequisitePresets[position] != project::kAspNetCore5Preset) return;
    const std::wstring question = L"Add default settings for ASP.NET Core 5?";
    if (MessageBoxW(Handle(), question.c_str(), kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The fields are read first so the author's other entries survive; the preset then sets its
    // own values and ShowEdit redisplays the whole edit.
    ReadFields();
    edit_.name = std::string(project::kAspNetCore5Preset);
    project::ApplyAspNetCore5Preset(edit_);
    ShowEdit();
}

void PrerequisiteEditor::ChooseCommand() {
    // Without a hook the button does nothing; an empty answer keeps the current command.
    if (!hooks_.chooseCommand) return;
    const std::string chosen = hooks_.chooseCommand(Handle(), ItemText(IDC_EDIT_PREREQ_COMMAND));
    if (!chosen.empty()) SetItemText(IDC_EDIT_PREREQ_COMMAND, chosen);
}

void PrerequisiteEditor::Accept() {
    ReadFields();
    // An empty name only moves the focus, and missing conditions warn first; the dialog closes
    // only when CheckPrerequisite finds no problem.
    switch (project::CheckPrerequisite(edit_)) {
        case project::PrerequisiteProblem::EmptyName: SetFocus(Item(IDC_COMBO_PREREQ_NAME)); return;
        case project::PrerequisiteProblem::NoConditions:
            MessageBoxW(Handle(), L"The list of conditions is empty. Add at least one condition.", kTitle,
                        MB_OK | MB_ICONWARNING);
            SetFocus(Item(IDC_BUTTON_PREREQ_ADD_CONDITION));
            return;
        case project::PrerequisiteProblem::None: End(IDOK); return;
    }
}

bool PrerequisiteEditor::OnCommand(int id, int code, HWND) {
    if (id == IDC_COMBO_PREREQ_NAME && code == CBN_SELCHANGE) {
        NameChosen();
        return true;
    }
    if (id == IDC_COMBO_PREREQ_CONDITION && code == CBN_SELCHANGE) {
        ConditionTypeChanged();
        return true;
    }
    // Object and Value are tracked on every change so they can be restored in the next run's
    // OnInit.
    if (id == IDC_EDIT_PREREQ_OBJECT && code == EN_CHANGE) object_ = ItemText(id);
    if (id == IDC_EDIT_PREREQ_VALUE && code == EN_CHANGE) value_ = ItemText(id);
    // IDOK and IDCANCEL sent by Enter and Escape also arrive with code BN_CLICKED (0).
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDOK: Accept(); return true;
        case IDCANCEL:
            // Cancel still copies the fields into edit_, so Run's result, not edit_, tells whether
            // the edit was accepted.
            ReadFields();
            End(IDCANCEL);
            return true;
        case IDHELP:
            if (hooks_.help) hooks_.help();
            return true;
        case IDC_BUTTON_PREREQ_COMMAND: ChooseCommand(); return true;
        case IDC_BUTTON_PREREQ_ADD_CONDITION: AddCondition(); return true;
        case IDC_BUTTON_PREREQ_CHANGE_CONDITION: ChangeCondition(); return true;
        case IDC_BUTTON_PREREQ_REMOVE_CONDITION: RemoveCondition(); return true;
        default: return false;
    }
}

bool PrerequisiteEditor::OnNotify(int id, NMHDR* header, LRESULT& result) {
    if (id != IDC_LIST_PREREQ_CONDITIONS || header->code != LVN_ITEMCHANGED) return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only a row that newly becomes selected is loaded; deselections and other state changes are
    // ignored.
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        ConditionClicked(change->iItem);
    result = 0;
    return true;
}

}  // namespace window
