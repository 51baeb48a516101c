/*
 * Runs the modal editor of one list row, building its controls at run time from an EditorLayout.
 * Add, AddPreset and Edit prepare values_ through the ListEditing helpers, and Run records the
 * title, rows and mode before calling DoModal. OnInit creates the controls and pushes values_ into
 * them. On OK the controls are read into a row, passed through Accept, and kept in result_, which
 * Run copies to the caller. Both OK and Cancel read the controls back into values_, so typed text
 * survives to the next use. Column c owns ids FieldId(c)+0..3: field, label, "...", spin.
 */
#include "builder/window/ItemEditor_win.h"

#include <commctrl.h>

#include <algorithm>

#include "builder/window/FilePathPicker_win.h"
#include "builder/window/ListTabRes.h"
#include "shared/text/Text.h"

namespace window {

namespace {

using project::FieldKind;

// The layout in dialog units.
constexpr int kMargin = 7;
constexpr int kLabelWidth = 84;
// Fields start at 7 + 84 + 4 = 95 dialog units, leaving 4 units between a label and its field.
constexpr int kFieldX = kMargin + kLabelWidth + 4;
constexpr int kFieldWidth = 190;
constexpr int kBrowseWidth = 16;
// 95 + 190 + 2 + 16 + 7 = 310 units: the field, a 2-unit gap, the "..." button, then the right
// margin.
constexpr int kWidth = kFieldX + kFieldWidth + 2 + kBrowseWidth + kMargin;
// Rows advance 18 units and controls are 14 high, leaving 4 units between rows; check box rows
// advance only 16.
constexpr int kRowPitch = 18;
constexpr int kRowHeight = 14;
constexpr int kNumberWidth = 44;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

std::wstring Wide(const std::string& s) { return text::Utf8ToWide(s); }

// A caption by its builder text; one without a section is its English text as it is.
std::string Caption(const project::BuilderTexts& texts, const project::TextKey& key) {
    // An empty section means the key is not looked up, and its English text is used as the
    // caption.
    return key.section.empty() ? std::string(key.english) : texts.Get(key);
}

}  // namespace

// InitialValues reads layout_, so this depends on layout_ being initialised before values_, which
// follows from their declaration order.
ItemEditor::ItemEditor(PageHost& host, EditorLayout layout)
    : EditorDialog(host), layout_(std::move(layout)), values_(InitialValues(layout_)) {}

bool ItemEditor::Add(const std::vector<Record>& rows, Record& row) {
    ResetForAdd(layout_, values_);
    return Run(Texts().Get(layout_.addTitle), rows, true, row);
}

bool ItemEditor::AddPreset(const std::vector<Record>& rows, const std::vector<std::pair<size_t, std::string>>& preset,
                           Record& row) {
    ResetForAdd(layout_, values_);
    // Presets are applied after the reset and win over it; each column must be below
    // values_.size(), because operator[] does no check.
    for (const auto& [column, value] : preset) values_[column] = value;
    return Run(Texts().Get(layout_.addTitle), rows, true, row);
}

bool ItemEditor::Edit(const std::vector<Record>& rows, Record& row) {
    FillFromRow(layout_, values_, row);
    // FillFromRow replaces every field, including those Add would keep.
    return Run(Texts().Get("TabInfo", 53, "Edit"), rows, false, row);
}

// rows_ points at the caller's vector only while DoModal runs, so Rows() is usable from the hooks
// and nowhere else. row is assigned only on OK and is left untouched on Cancel.
bool ItemEditor::Run(const std::string& title, const std::vector<Record>& rows, bool adding, Record& row) {
    title_ = title;
    rows_ = &rows;
    adding_ = adding;
    const bool ok = DoModal(Host().Instance(), IDD_ITEM_EDITOR, Host().OwnerWindow()) == IDOK;
    rows_ = nullptr;
    if (ok) row = result_;
    return ok;
}

void ItemEditor::CreateControls() {
    // The dialog's own font is handed to every created control, so they match the template's text.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    const HINSTANCE instance = Host().Instance();
    // Every position is given in dialog units and turned into pixels by MapDialogRect before the
    // window is created.
    auto create = [&](const wchar_t* cls, const std::string& caption, DWORD style, int id, int x, int y, int w, int h) {
        RECT r = {x, y, x + w, y + h};
        MapDialogRect(Handle(), &r);
        HWND control = CreateWindowExW(0, cls, Wide(caption).c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, Handle(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    const project::BuilderTexts& texts = Texts();
    int y = kMargin;
    for (const EditorField& field : layout_.fields) {
        const project::ListColumn& column = layout_.schema.columns[field.column];
        const int id = FieldId(field.column);
        // A label is the column's caption followed by ":", a check box's caption the column's caption,
        // unless the layout names another text.
        const bool check = column.kind == FieldKind::kYesNo;
        // A layout label with English text wins. Otherwise a check box shows the column caption
        // bare and any other field shows it with ":" appended.
        const std::string label = !field.label.english.empty() ? Caption(texts, field.label)
                                  : check                      ? texts.Get(column.caption)
                                                               : texts.Get(column.caption) + ":";
        if (check) {
            // A check box spans the whole row, 310 - 14 = 296 units, and needs no separate label.
            create(L"BUTTON", label, BS_AUTOCHECKBOX | WS_TABSTOP, id, kMargin, y, kWidth - 2 * kMargin, kRowHeight);
            y += kRowPitch - 2;
            continue;
        }
        // The label is shifted down 2 units so its 8-unit text sits near the middle of the 14-unit
        // row.
        create(L"STATIC", label, SS_LEFT, id + 1, kMargin, y + 2, kLabelWidth, 8);
        switch (column.kind) {
            case FieldKind::kChoice:
            case FieldKind::kEditableChoice: {
                const DWORD style =
                    column.kind == FieldKind::kChoice ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL;
                // The 120 units are the height of the opened list, not of the closed box.
                HWND box = create(L"COMBOBOX", "", style | WS_VSCROLL | WS_TABSTOP, id, kFieldX, y, kFieldWidth, 120);
                for (std::string_view entry : column.entries) {
                    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(std::string(entry)).c_str()));
                }
                break;
            }
            case FieldKind::kNumber: {
                HWND edit =
                    create(WC_EDITW, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, id, kFieldX, y, kNumberWidth, kRowHeight);
                // The spin is created with zero size; UDM_SETBUDDY together with UDS_ALIGNRIGHT
                // places it against the edit box, and UDS_SETBUDDYINT writes its position into the
                // edit box as a number.
                HWND spin =
                    create(UPDOWN_CLASSW, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                           id + 3, 0, 0, 0, 0);
                SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
                SendMessageW(spin, UDM_SETRANGE32, column.minimum, column.maximum);
                break;
            }
            default:
                create(WC_EDITW, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, id, kFieldX, y, kFieldWidth, kRowHeight);
                break;
        }
        if (field.browse) {
            create(L"BUTTON", "...", BS_PUSHBUTTON | WS_TABSTOP, id + 2, kFieldX + kFieldWidth + 2, y, kBrowseWidth,
                   kRowHeight);
        }
        y += kRowPitch;
    }
    // A 6-unit gap separates the last field row from the buttons.
    y += 6;
    if (!layout_.extraButton.english.empty()) {
        create(L"BUTTON", Caption(texts, layout_.extraButton), BS_PUSHBUTTON | WS_TABSTOP, IDC_BUTTON_EDITOR_EXTRA,
               kMargin, y, kButtonWidth, kButtonHeight);
    }
    const int right = kWidth - kMargin;
    // With right = 303, OK spans 145-195, Cancel 199-249 and Help 253-303, so the three buttons
    // are right-aligned with 4-unit gaps.
    create(L"BUTTON", texts.Get("Buttons", 0, "OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, right - 3 * kButtonWidth - 8,
           y, kButtonWidth, kButtonHeight);
    create(L"BUTTON", texts.Get("Buttons", 1, "Cancel"), BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL,
           right - 2 * kButtonWidth - 4, y, kButtonWidth, kButtonHeight);
    create(L"BUTTON", texts.Get("Buttons", 2, "Help"), BS_PUSHBUTTON | WS_TABSTOP, IDHELP, right - kButtonWidth, y,
           kButtonWidth, kButtonHeight);

    // The dialog takes the height of its rows, centred over its owner.
    RECT client = {0, 0, kWidth, y + kButtonHeight + kMargin};
    MapDialogRect(Handle(), &client);
    // This turns the client size into the window size, including the frame and caption.
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    RECT owner = {};
    GetWindowRect(Host().OwnerWindow(), &owner);
    SetWindowPos(Handle(), nullptr, owner.left + (owner.right - owner.left - width) / 2,
                 owner.top + (owner.bottom - owner.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Controls must exist before SetValue fills them. Returning false, as for WM_INITDIALOG, keeps the
// focus that FocusColumn set.
bool ItemEditor::OnInit() {
    SetTitle(title_);
    CreateControls();
    for (size_t c = 0; c < values_.size(); ++c) SetValue(c, values_[c]);
    FocusColumn(layout_.focus);
    return false;
}

std::string ItemEditor::Value(size_t column) const {
    const project::ListColumn& schema = layout_.schema.columns[column];
    const int id = FieldId(column);
    switch (schema.kind) {
        case FieldKind::kYesNo: return project::YesNo(IsDlgButtonChecked(Handle(), id) == BST_CHECKED);
        case FieldKind::kChoice: {
            const auto chosen = SendDlgItemMessageW(Handle(), id, CB_GETCURSEL, 0, 0);
            // With nothing selected, or an index outside the entries, the value stored before the
            // dialog opened is returned instead.
            if (chosen < 0 || chosen >= static_cast<LRESULT>(schema.entries.size())) return values_[column];
            return std::string(schema.entries[static_cast<size_t>(chosen)]);
        }
        default: return ItemText(id);
    }
}

// For a choice whose text matches no entry, the combo box keeps whatever selection it had.
void ItemEditor::SetValue(size_t column, const std::string& value) {
    const project::ListColumn& schema = layout_.schema.columns[column];
    const int id = FieldId(column);
    switch (schema.kind) {
        case FieldKind::kYesNo:
            CheckDlgButton(Handle(), id, project::IsYes(value) ? BST_CHECKED : BST_UNCHECKED);
            break;
        case FieldKind::kChoice: {
            const auto found = std::find(schema.entries.begin(), schema.entries.end(), value);
            if (found != schema.entries.end()) {
                SendDlgItemMessageW(Handle(), id, CB_SETCURSEL, static_cast<WPARAM>(found - schema.entries.begin()), 0);
            }
            break;
        }
        default: SetItemText(id, value); break;
    }
}

void ItemEditor::FocusColumn(size_t column) {
    HWND control = Item(FieldId(column));
    SetFocus(control);
    // Selecting all the text lets typing replace it at once.
    SendMessageW(control, EM_SETSEL, 0, -1);
}

int ItemEditor::Message(const std::string& message, UINT flags, const std::string& caption) {
    // An empty caption becomes nullptr, which makes MessageBoxW use the system's default caption.
    return MessageBoxW(Handle(), Wide(message).c_str(), caption.empty() ? nullptr : Wide(caption).c_str(), flags);
}

void ItemEditor::ReadValues() {
    for (size_t c = 0; c < values_.size(); ++c) values_[c] = Value(c);
}

// The picker starts from the field's current text, and its result is written back into the same
// field.
void ItemEditor::Browse(size_t column) { SetValue(column, GetFilePath(Host(), Value(column), Handle())); }

bool ItemEditor::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDOK: {
            // The row is built from the controls as they are now, not from values_, which changes
            // only once Accept succeeds.
            Record row = RowFromValues(layout_, [this] {
                Record current(values_.size());
                for (size_t c = 0; c < current.size(); ++c) current[c] = Value(c);
                return current;
            }());
            // On a refusal the dialog stays open and values_ is left as it was.
            if (!Accept(row)) return true;
            ReadValues();
            // values_ keeps the controls' raw text, while result_ keeps the trimmed row as Accept
            // may have changed it.
            result_ = row;
            End(IDOK);
            return true;
        }
        case IDCANCEL:
            // Cancel still saves the typed text in values_, so the next Add or Edit starts from
            // it.
            ReadValues();
            End(IDCANCEL);
            return true;
        case IDC_BUTTON_EDITOR_EXTRA: ExtraButton(); return true;
        default: break;
    }
    const int first = FieldId(0);
    // This decodes an id into a column and a part. Example: 4110 - 4100 = 10 gives column 2 and
    // part 2, the "..." button. The upper bound FieldId(size) rejects ids past the last column's
    // group.
    if (id >= first && id < FieldId(values_.size())) {
        const size_t column = static_cast<size_t>((id - first) / 4);
        const int part = (id - first) % 4;
        if (part == 2 && code == BN_CLICKED) {
            Browse(column);
            return true;
        }
        // Only a fixed choice reports ChoiceChanged; an editable choice does not.
        if (part == 0 && code == CBN_SELCHANGE && layout_.schema.columns[column].kind == FieldKind::kChoice) {
            ChoiceChanged(column);
            return true;
        }
    }
    return EditorDialog::OnCommand(id, code, control);
}

}  // namespace window
