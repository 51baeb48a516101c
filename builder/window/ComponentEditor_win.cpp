/*
 * A modal editor for one row of the components list. Add or Edit prepares values_
 * (ResetComponentForAdd, or a copy of the row); Run shows the dialog; and OnInit copies values_
 * into the controls through the kFields table. OK validates the controls with AcceptComponent and
 * ends only when that succeeds, after which Run writes values_ into the row and applies
 * AcceptComponent again. Cancel keeps the typed values in values_, but Run then leaves the row
 * unchanged.
 */
#include "builder/window/ComponentEditor_win.h"

#include "builder/project/InterfaceRules.h"
#include "builder/project/ListSchemas.h"
#include "builder/window/ComponentEditorRes.h"
#include "builder/window/FilePathPicker_win.h"
#include "shared/text/Text.h"

namespace window {

namespace {

using project::Record;

// The two choices of "Enabled:" and "Checked:", in list order.
constexpr const char* kYesNo[] = {"Yes", "No"};

// Each field of the row, in column order, with its control and label.
struct FieldControl {
    int field;
    int control;
    int label;
};
// field indexes both the Record and the components list's columns, so this table drives filling,
// reading and labelling in one order.
constexpr FieldControl kFields[] = {
    {project::kComponentName, IDC_EDIT_COMPONENT_NAME, IDC_STATIC_COMPONENT_NAME},
    {project::kComponentDescription, IDC_EDIT_COMPONENT_DESCRIPTION, IDC_STATIC_COMPONENT_DESCRIPTION},
    {project::kComponentLink, IDC_COMBO_COMPONENT_LINK, IDC_STATIC_COMPONENT_LINK},
    {project::kComponentSize, IDC_EDIT_COMPONENT_SIZE, IDC_STATIC_COMPONENT_SIZE},
    {project::kComponentEnabled, IDC_COMBO_COMPONENT_ENABLED, IDC_STATIC_COMPONENT_ENABLED},
    {project::kComponentChecked, IDC_COMBO_COMPONENT_CHECKED, IDC_STATIC_COMPONENT_CHECKED},
};

// Enabled and Checked are Yes/No lists read by position; every other field, the Link box included,
// is read and written as text.
bool IsChoice(int field) { return field == project::kComponentEnabled || field == project::kComponentChecked; }

void AddEntry(HWND combo, std::string_view entry) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(entry).c_str()));
}

}  // namespace

// values_ lives as long as the editor, so it carries over from one Add or Edit call to the next.
ComponentEditor::ComponentEditor(PageHost& host) : EditorDialog(host), values_(project::NewComponent()) {}

bool ComponentEditor::Add(Record& row) {
    project::ResetComponentForAdd(values_);
    return Run(row);
}

bool ComponentEditor::Edit(Record& row) {
    project::FillComponentFromRow(values_, row);
    return Run(row);
}

bool ComponentEditor::Run(Record& row) {
    // Any result but IDOK, including Cancel, leaves row untouched and returns false.
    if (DoModal(Host().Instance(), IDD_COMPONENT_EDITOR, Host().OwnerWindow()) != IDOK) return false;
    // The whole row is replaced and then passed through AcceptComponent; its result is not checked
    // here, since Accept has already required it.
    row = values_;
    project::AcceptComponent(row);
    return true;
}

bool ComponentEditor::OnInit() {
    // The Link list gets the fixed choices, while the row's own link is set as text, so a value
    // outside the list still shows.
    for (std::string_view link : project::kComponentLinks) AddEntry(Item(IDC_COMBO_COMPONENT_LINK), link);
    for (const char* entry : kYesNo) {
        AddEntry(Item(IDC_COMBO_COMPONENT_ENABLED), entry);
        AddEntry(Item(IDC_COMBO_COMPONENT_CHECKED), entry);
    }
    // Without texts the captions from the dialog resource stay.
    if (texts_) ApplyTexts();
    for (const FieldControl& f : kFields) {
        if (IsChoice(f.field)) {
            // Any value other than "No" selects position 0; for example, an empty value shows Yes.
            SendDlgItemMessageW(Handle(), f.control, CB_SETCURSEL, values_[f.field] == "No" ? 1 : 0, 0);
        } else {
            SetItemText(f.control, values_[f.field]);
        }
    }
    SetFocus(Item(IDC_EDIT_COMPONENT_NAME));
    SendDlgItemMessageW(Handle(), IDC_EDIT_COMPONENT_NAME, EM_SETSEL, 0, -1);
    // Returning false keeps the focus set here; true would let the dialog manager focus its first
    // control instead.
    return false;
}

// The labels are the list's column captions followed by ":", the optional ones followed by ": " and
// TabInterface/80.
void ComponentEditor::ApplyTexts() {
    const project::BuilderTexts& t = *texts_;
    const std::string optional = t.Get("TabInterface", 80, "(optional)");
    const project::ListSchema& list = project::ComponentsList();
    for (const FieldControl& f : kFields) {
        const std::string caption = t.Get(list.columns[f.field].caption);
        const bool isOptional = f.field == project::kComponentDescription || f.field == project::kComponentLink ||
                                f.field == project::kComponentSize;
        // For example, a Size column captioned "Size" gives "Size: (optional)", while Name gives
        // "Name:".
        SetItemText(f.label, isOptional ? caption + ": " + optional : caption + ":");
    }
    SetItemText(IDOK, t.Get("Buttons", 0, "OK"));
    SetItemText(IDCANCEL, t.Get("Buttons", 1, "Cancel"));
    SetItemText(IDHELP, t.Get("Buttons", 2, "Help"));
}

Record ComponentEditor::Values() const {
    Record values(project::kComponentFieldCount);
    for (const FieldControl& f : kFields) {
        if (IsChoice(f.field)) {
            const auto chosen = SendDlgItemMessageW(Handle(), f.control, CB_GETCURSEL, 0, 0);
            // Position 1 reads as "No"; position 0 and -1 (nothing selected) both read as "Yes".
            values[f.field] = chosen == 1 ? "No" : "Yes";
        } else {
            // The Link combo is read by its text, so a typed path counts as well as a chosen
            // entry.
            values[f.field] = ItemText(f.control);
        }
    }
    return values;
}

// OK needs a name; without one the focus goes back to it.
void ComponentEditor::Accept() {
    Record row = Values();
    // The check runs on a copy, and values_ takes a fresh read of the controls, so changes
    // AcceptComponent makes here are not kept; Run applies it again to the final row.
    if (!project::AcceptComponent(row)) {
        SetFocus(Item(IDC_EDIT_COMPONENT_NAME));
        return;
    }
    values_ = Values();
    End(IDOK);
}

void ComponentEditor::ChooseLink() {
    // The picker starts from the current link text, and what it returns replaces that text.
    SetItemText(IDC_COMBO_COMPONENT_LINK, GetFilePath(Host(), ItemText(IDC_COMBO_COMPONENT_LINK), Handle()));
}

bool ComponentEditor::OnCommand(int id, int code, HWND control) {
    // Notifications other than clicks go to EditorDialog.
    if (code != BN_CLICKED) return EditorDialog::OnCommand(id, code, control);
    switch (id) {
        case IDOK: Accept(); return true;
        case IDCANCEL:
            // The typed values stay in values_ even though Run copies nothing into the row on
            // Cancel.
            values_ = Values();
            End(IDCANCEL);
            return true;
        case IDC_BUTTON_COMPONENT_LINK: ChooseLink(); return true;
        default: return EditorDialog::OnCommand(id, code, control);
    }
}

}  // namespace window
