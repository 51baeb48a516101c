/*
 * Shows one project list as a report-style list view with a column of buttons on its right. Load
 * copies the project's records into rows_. Every command edits rows_ through the ListEditing
 * helpers or AddRow and EditRow, then refills the list view and calls Changed; Store writes rows_
 * back into the project. CreateControls makes the controls with zero size, and Layout places them
 * whenever it runs. The buttons send WM_COMMAND, while the list and the arrows send WM_NOTIFY.
 */
#include "builder/window/ListTab_win.h"

#include <algorithm>

#include "builder/window/ListTabRes.h"
#include "shared/text/Text.h"

namespace window {

namespace {

// The layout in dialog units: the buttons in a column at the right.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 14;
constexpr int kButtonPitch = 18;
constexpr int kArrowsHeight = 24;

std::wstring Wide(std::string_view s) { return text::Utf8ToWide(s); }

// Enter on the list reaches it (it runs Edit) instead of the dialog's default button.
LRESULT CALLBACK ListKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // When the dialog manager asks about Enter, the list claims every key, so the Enter press
    // reaches the list view; OnNotify then turns its NM_RETURN into EditCommand.
    if (message == WM_GETDLGCODE && lParam) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return DLGC_WANTALLKEYS;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

// The schema is read from the editor's layout. A templateId of 0 selects IDD_LIST_TAB.
ListTab::ListTab(PageHost& host, std::unique_ptr<ItemEditor> editor, ListTabOptions options)
    : BuilderPage(host, options.templateId ? options.templateId : IDD_LIST_TAB),
      schema_(editor->Layout().schema),
      editor_(std::move(editor)),
      options_(std::move(options)) {}

ListTab::ListTab(PageHost& host, const project::ListSchema& schema, ListTabOptions options)
    : BuilderPage(host, options.templateId ? options.templateId : IDD_LIST_TAB),
      schema_(schema),
      options_(std::move(options)) {}

HWND ListTab::List() const { return Item(IDC_LIST_ROWS); }

bool ListTab::OnInit() {
    CreateControls();
    // The designed English captions until a language is applied.
    ApplyCaptions([](const project::TextKey& key) { return std::string(key.english); });
    return true;
}

void ListTab::CreateControls() {
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    // Controls are created with zero size; Layout gives them positions later.
    auto create = [&](DWORD exStyle, const wchar_t* cls, DWORD style, int id) {
        HWND control = CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, Handle(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Host().Instance(), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    HWND list = create(WS_EX_CLIENTEDGE, WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP, IDC_LIST_ROWS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SetWindowSubclass(list, ListKeys, 0, 0);
    // Columns are 100 pixels at 96 dpi and scale with the screen, for example to 150 at 144 dpi.
    const int columnWidth = MulDiv(100, ui::ScreenDpi(), 96);
    for (size_t c = 0; c < Schema().FieldCount(); ++c) {
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH;
        column.cx = columnWidth;
        ListView_InsertColumn(list, static_cast<int>(c), &column);
    }
    // The creation order is the tab order, and it matches the order Layout stacks the buttons in.
    for (int id : {IDC_BUTTON_LIST_ADD, IDC_BUTTON_LIST_EDIT, IDC_BUTTON_LIST_REMOVE}) {
        create(0, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, id);
    }
    if (options_.duplicate) create(0, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_BUTTON_LIST_DUPLICATE);
    for (size_t i = 0; i < options_.extraButtons.size(); ++i) {
        create(0, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_BUTTON_LIST_EXTRA + static_cast<int>(i));
    }
    if (options_.rearrange) {
        HWND arrows = create(0, UPDOWN_CLASSW, UDS_ARROWKEYS, IDC_SPIN_LIST_REARRANGE);
        // The position starts mid-range at 50, so both arrows can always send a change; AddCommand
        // puts it back to 50.
        SendMessageW(arrows, UDM_SETRANGE32, 0, 100);
        SendMessageW(arrows, UDM_SETPOS32, 0, 50);
    }
}

void ListTab::Retranslate(const project::BuilderTexts& texts) {
    ApplyCaptions([&](const project::TextKey& key) { return texts.Get(key); });
}

void ListTab::ApplyCaptions(const std::function<std::string(const project::TextKey&)>& caption) {
    HWND list = List();
    for (size_t c = 0; c < Schema().FieldCount(); ++c) {
        std::wstring text = Wide(caption(Schema().columns[c].caption));
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = text.data();
        ListView_SetColumn(list, static_cast<int>(c), &column);
    }
    SetItemText(IDC_BUTTON_LIST_ADD, caption({"Buttons", 4, "Add..."}));
    SetItemText(IDC_BUTTON_LIST_EDIT, caption({"Buttons", 5, "Edit..."}));
    SetItemText(IDC_BUTTON_LIST_REMOVE, caption({"Buttons", 6, "Remove"}));
    SetItemText(IDC_BUTTON_LIST_DUPLICATE, caption({"Buttons", 8, "Duplicate"}));
    for (size_t i = 0; i < options_.extraButtons.size(); ++i) {
        SetItemText(IDC_BUTTON_LIST_EXTRA + static_cast<int>(i), caption(options_.extraButtons[i]));
    }
}

void ListTab::Layout(int width, int height) {
    // MapDialogRect converts four independent values at once; the RECT fields serve only as slots,
    // as does sizes below.
    RECT units = {kMargin, options_.listTop, kButtonWidth, kButtonPitch};
    MapDialogRect(Handle(), &units);
    const int margin = units.left;
    const int top = units.top;
    const int buttonWidth = units.right;
    const int pitch = units.bottom;
    RECT sizes = {kButtonHeight, kArrowsHeight, 0, 0};
    MapDialogRect(Handle(), &sizes);
    const int buttonHeight = sizes.left;
    const int buttonX = width - margin - buttonWidth;
    // The list fills the space to the left of the buttons, with sizes clamped at 0 for a very
    // small tab.
    MoveWindow(List(), margin, top, std::max(buttonX - 2 * margin, 0), std::max(height - top - margin, 0), TRUE);
    int y = top;
    std::vector<int> buttons = {IDC_BUTTON_LIST_ADD, IDC_BUTTON_LIST_EDIT, IDC_BUTTON_LIST_REMOVE};
    if (options_.duplicate) buttons.push_back(IDC_BUTTON_LIST_DUPLICATE);
    for (size_t i = 0; i < options_.extraButtons.size(); ++i)
        buttons.push_back(IDC_BUTTON_LIST_EXTRA + static_cast<int>(i));
    for (int id : buttons) {
        MoveWindow(Item(id), buttonX, y, buttonWidth, buttonHeight, TRUE);
        y += pitch;
    }
    // The arrows are as wide as a button is high, and 24 units tall.
    if (options_.rearrange) MoveWindow(Item(IDC_SPIN_LIST_REARRANGE), buttonX, y, buttonHeight, sizes.top, TRUE);
}

void ListTab::Load(const project::Project& project) {
    // The records are copied, so edits stay in rows_ until Store runs.
    rows_ = project.*Schema().records;
    // WhileLoading makes Changed skip MarkModified while the list is being filled from the
    // project.
    WhileLoading([this] { FillRows(); });
}

void ListTab::Store(project::Project& project) { project.*Schema().records = rows_; }

// The list view is rebuilt from scratch, which drops its selection; callers that need one call
// Select afterwards.
void ListTab::FillRows() {
    HWND list = List();
    ListView_DeleteAllItems(list);
    for (size_t i = 0; i < rows_.size(); ++i) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        // Each item is inserted with empty text, and SetRowTexts then sets every column, including
        // column 0.
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list, &item);
        SetRowTexts(i);
    }
}

void ListTab::SetRowTexts(size_t index) {
    const Record& row = rows_[index];
    for (size_t c = 0; c < Schema().FieldCount(); ++c) {
        // Columns missing from a short row are shown empty.
        std::wstring cell = Wide(c < row.size() ? row[c] : std::string());
        ListView_SetItemText(List(), static_cast<int>(index), static_cast<int>(c), cell.data());
    }
}

RowSelection ListTab::Selection() const {
    RowSelection selection;
    int index = -1;
    // Starting from -1 returns the selected items in ascending order, as RowSelection requires.
    while ((index = ListView_GetNextItem(List(), index, LVNI_SELECTED)) >= 0) {
        selection.push_back(static_cast<size_t>(index));
    }
    return selection;
}

void ListTab::Select(const RowSelection& rows) {
    // Index -1 clears the selection and focus state of every item.
    ListView_SetItemState(List(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (size_t row : rows) {
        ListView_SetItemState(List(), static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (!rows.empty()) ListView_EnsureVisible(List(), static_cast<int>(rows.front()), FALSE);
}

void ListTab::Changed() {
    if (!Loading()) Host().MarkModified();
}

void ListTab::AppendRows(const std::vector<Record>& rows) {
    // The previous selection is restored after the refill; the appended rows are not selected.
    const RowSelection selection = Selection();
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    FillRows();
    Select(selection);
    Changed();
}

void ListTab::AddCommand() {
    if (options_.rearrange) SendMessageW(Item(IDC_SPIN_LIST_REARRANGE), UDM_SETPOS32, 0, 50);
    Record row;
    if (AddRow(row)) AppendRows({row});
}

void ListTab::EditCommand() {
    const RowSelection selection = Selection();
    if (selection.empty()) return;
    // The reference lets EditRow change the stored row in place; only that row's cells are then
    // redrawn.
    Record& row = rows_[selection[0]];
    if (!EditRow(row)) return;
    SetRowTexts(selection[0]);
    Changed();
}

void ListTab::RemoveCommand() {
    const RowSelection selection = Selection();
    if (selection.empty()) return;
    const std::string question =
        Host().Context().texts.Get("TabInfo", 54, "Do you want to remove the selected item(s)?");
    if (MessageBoxW(Host().OwnerWindow(), Wide(question).c_str(), L"Velmar Installer", MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        return;
    }
    RemoveRows(rows_, selection);
    FillRows();
    Changed();
}

void ListTab::DuplicateCommand() {
    const RowSelection selection = Selection();
    if (!DuplicateRow(rows_, selection)) return;
    FillRows();
    // The original rows stay selected, not the copy appended at the end.
    Select(selection);
    Changed();
}

void ListTab::RearrangeCommand(int direction) {
    const auto moved = MoveRow(rows_, Selection(), direction);
    if (!moved) return;
    FillRows();
    Select({*moved});
    Changed();
}

bool ListTab::OnCommand(int id, int code, HWND control) {
    // Only button clicks are handled here; every other notification code goes to BuilderPage.
    if (code != BN_CLICKED) return BuilderPage::OnCommand(id, code, control);
    switch (id) {
        case IDC_BUTTON_LIST_ADD: AddCommand(); return true;
        case IDC_BUTTON_LIST_EDIT: EditCommand(); return true;
        case IDC_BUTTON_LIST_REMOVE: RemoveCommand(); return true;
        case IDC_BUTTON_LIST_DUPLICATE: DuplicateCommand(); return true;
        default: break;
    }
    // The id >= check guards the subtraction, whose result is cast to size_t. Example: 4011 gives
    // extra button 1.
    const size_t extra = static_cast<size_t>(id - IDC_BUTTON_LIST_EXTRA);
    if (id >= IDC_BUTTON_LIST_EXTRA && extra < options_.extraButtons.size()) {
        ExtraCommand(extra);
        return true;
    }
    return BuilderPage::OnCommand(id, code, control);
}

bool ListTab::OnNotify(int id, NMHDR* header, LRESULT& result) {
    if (id == IDC_SPIN_LIST_REARRANGE && header->code == UDN_DELTAPOS) {
        // The up arrow raises the position; the position itself stays in the middle.
        RearrangeCommand(reinterpret_cast<NMUPDOWN*>(header)->iDelta > 0 ? -1 : 1);
        result = TRUE;
        return true;
    }
    if (id != IDC_LIST_ROWS) return BuilderPage::OnNotify(id, header, result);
    switch (header->code) {
        case NM_DBLCLK:
        case NM_RETURN: EditCommand(); return true;
        case LVN_KEYDOWN: {
            const WORD key = reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey;
            // GetKeyState is negative while a key is down, so this is true only for Ctrl without
            // Shift or Alt.
            const bool ctrlAlone =
                GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
            if (key == VK_INSERT) AddCommand();
            if (key == VK_DELETE) RemoveCommand();
            if (key == 'A' && ctrlAlone) ListView_SetItemState(List(), -1, LVIS_SELECTED, LVIS_SELECTED);
            // Every key is reported as handled, including keys that none of the tests above match.
            return true;
        }
        default: return BuilderPage::OnNotify(id, header, result);
    }
}

}  // namespace window
