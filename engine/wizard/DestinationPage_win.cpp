/*
 * Runs the Destination page on Windows. Enter fills the folder field, the scope radios, the custom
 * combo box and the component list view from the run state, then arranges the bands from
 * DestinationLayout. Clicks and list-view notifications write the user's choices back into the run
 * state and refresh the size labels. Leave copies the field into the state and hands the checks to
 * LeaveDestination, through a system object built for that one call. filling_ is set while the
 * controls are filled, so the list's notifications are not taken as the user's changes.
 */
#include "engine/wizard/DestinationPage_win.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "engine/actions/CommandActions.h"
#include "engine/checks/CheckSystem_win.h"
#include "engine/checks/InstallScope.h"
#include "engine/core/Redirection.h"
#include "engine/wizard/DestinationLayout.h"
#include "engine/wizard/DestinationPageRes.h"
#include "engine/wizard/DestinationRules.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

// Pixels at 96 dpi inside the page area.
constexpr int kLeft = 40, kWidth = 420, kInset = 10, kRowHeight = 23, kLabelHeight = 16;

// Falls back to "." when the user's locale does not give a separator. The buffer holds at most 7
// characters and the terminator.
std::string UserDecimalSeparator() {
    wchar_t separator[8] = L".";
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8)) return ".";
    return text::WideToUtf8(separator);
}

// True only for an existing directory. A missing path or a plain file gives false.
bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(text::Utf8ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Asks about the root that FreeSpaceRoot gives and reports the bytes available to the user. A path
// without a root, or a failed call, gives 0.
uint64_t FreeBytesOn(const std::string& path) {
    std::string root = FreeSpaceRoot(path);
    ULARGE_INTEGER available{};
    if (root.empty() || !GetDiskFreeSpaceExW(text::Utf8ToWide(root).c_str(), &available, nullptr, nullptr)) return 0;
    return available.QuadPart;
}

class WindowsDestinationSystem : public DestinationSystem {
public:
    WindowsDestinationSystem(engine::RunState& state, checks::CheckSystem& checks) : state_(state), checks_(checks) {}
    bool FolderExists(const std::string& path) override { return wizard::FolderExists(path); }
    uint64_t FreeBytes(const std::string& path) override { return FreeBytesOn(path); }
    actions::StageEnd RunFolderSelectCommands() override {
        // Redirection is switched off for the commands and restored after them, whatever stage end
        // they return.
        engine::DisableFileRedirection(state_);
        actions::StageEnd end = actions::RunWizardStageCommands(state_, actions::CommandCaller::FolderSelect);
        engine::RestoreFileRedirection(state_);
        return end;
    }
    bool RestartElevated(const std::string& arguments) override { return checks_.RestartElevated(arguments); }

private:
    engine::RunState& state_;
    checks::CheckSystem& checks_;
};

// The folder browser's start folder and status line.
int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED && data) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

}  // namespace

bool DestinationPage::Create() {
    // The list-view class must be registered before the dialog template creates the component
    // list.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    if (!CreateFromTemplate(IDD_PAGE_DESTINATION)) return false;
    HWND list = Item(IDC_LIST_COMPONENTS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // One column, as wide as the group's inside less 24 pixels. At 96 dpi that is 420 - 20 - 24 =
    // 376, before scaling.
    column.cx = Frame().Scale(kWidth - 2 * kInset - 24);
    ListView_InsertColumn(list, 0, &column);
    decimalSeparator_ = UserDecimalSeparator();
    return true;
}

void DestinationPage::Enter() {
    // Set for the whole filling, so list-view notifications while items are inserted and ticked do
    // not change the entries.
    filling_ = true;
    const engine::LanguageFile& language = state_.language;
    auto text = [&](const char* section, int key) { return state_.Expand(language.Text(section, key)); };
    SetHeader(text("DestinationFolder", 0), text("DestinationFolder", 1));
    SetLabel(IDC_STATIC_DESTINATION_CAPTION, text("DestinationFolder", 2));
    SetItemText(IDC_GROUP_DESTINATION, text("DestinationFolder", 4));
    SetItemText(IDC_STATIC_DESTINATION_NAME, text("DestinationFolder", 4));
    SetItemText(IDC_BUTTON_BROWSE, text("Buttons", 7));
    SetItemText(IDC_GROUP_SCOPE, text("AdditionalTasks", 10));
    SetItemText(IDC_RADIO_SCOPE_CURRENT_USER, text("AdditionalTasks", 12));
    SetItemText(IDC_RADIO_SCOPE_ALL_USERS, text("AdditionalTasks", 11));

    SetItemText(IDC_EDIT_DESTINATION, state_.installDir);
    // A fixed folder keeps both the field and Browse disabled.
    EnableWindow(Item(IDC_EDIT_DESTINATION), !FolderFixed(state_));
    EnableWindow(Item(IDC_BUTTON_BROWSE), !FolderFixed(state_));

    // Any scope item other than 0 ticks the all-users radio.
    CheckRadioButton(Handle(), IDC_RADIO_SCOPE_CURRENT_USER, IDC_RADIO_SCOPE_ALL_USERS,
                     state_.scopeChoiceItem == 0 ? IDC_RADIO_SCOPE_CURRENT_USER : IDC_RADIO_SCOPE_ALL_USERS);
    for (int id : {IDC_GROUP_SCOPE, IDC_RADIO_SCOPE_CURRENT_USER, IDC_RADIO_SCOPE_ALL_USERS})
        EnableWindow(Item(id), state_.scopeChoiceEnabled);

    const engine::CustomListControl& custom = state_.controls.customList;
    SetItemText(IDC_GROUP_CUSTOM_LIST, custom.caption);
    SetItemText(IDC_STATIC_CUSTOM_LIST_NAME, custom.caption);
    HWND combo = Item(IDC_COMBO_CUSTOM_LIST);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : custom.items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(item).c_str()));
    // A selection of -1 in the state leaves the combo box with no selection.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(custom.selected), 0);
    EnableWindow(combo, custom.enabled);

    SetItemText(IDC_GROUP_COMPONENTS, state_.controls.components.caption);
    SetItemText(IDC_LIST_COMPONENTS, state_.controls.components.caption);
    SetLabel(IDC_STATIC_COMPONENT_INFO, state_.controls.components.descriptionCaption);
    FillComponents();
    filling_ = false;

    // The bands are placed after the texts are set, because the side-by-side scope column is
    // measured from the current-user radio's text.
    Arrange();
    FollowComponents(state_);
    // The required-space label follows the component entries. The free-space label follows the
    // drive of the folder now in the field.
    RefreshRequiredSpace();
    RefreshFreeSpace();
}

void DestinationPage::FillComponents() {
    HWND list = Item(IDC_LIST_COMPONENTS);
    ListView_DeleteAllItems(list);
    const std::vector<engine::ComponentEntry>& entries = state_.controls.components.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::wstring name = text::Utf8ToWide(entries[i].name);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = name.data();
        ListView_InsertItem(list, &item);
        // Each item's tick comes from its entry. The notification this sends is ignored while
        // filling_ is set.
        ListView_SetCheckState(list, static_cast<int>(i), entries[i].ticked);
    }
}

// Takes 96-dpi page coordinates and scales them to the frame's dpi before moving.
void DestinationPage::Place(int id, int x, int y, int width, int height) {
    WizardFrame& f = Frame();
    MoveWindow(Item(id), f.Scale(x), f.Scale(y), f.Scale(width), f.Scale(height), TRUE);
}

// The bands of DestinationLayout and the controls inside them.
void DestinationPage::Arrange() {
    const engine::WizardControls& c = state_.controls;
    DestinationLayout l = LayoutDestinationBody(state_.scopeChoiceShown, c.customList.shown, c.components.shown);
    auto show = [&](std::initializer_list<int> ids, bool shown) {
        for (int id : ids) ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE);
    };
    // Controls inside a group start 10 pixels in from the group's left edge: 50 in page
    // coordinates, 400 wide.
    const int inner = kLeft + kInset, innerWidth = kWidth - 2 * kInset;

    show({IDC_STATIC_DESTINATION_CAPTION}, l.caption.shown);
    // Bands that are not shown are still placed, with top 0 and height 0, and stay hidden.
    Place(IDC_STATIC_DESTINATION_CAPTION, kLeft, l.caption.top, kWidth, l.caption.height);

    show({IDC_GROUP_SCOPE, IDC_RADIO_SCOPE_CURRENT_USER, IDC_RADIO_SCOPE_ALL_USERS}, l.scope.shown);
    Place(IDC_GROUP_SCOPE, kLeft, l.scope.top, kWidth, l.scope.height);
    // Side by side, the first item takes what its text needs and the second the rest.
    int column = std::min(innerWidth / 2, TextWidth(IDC_RADIO_SCOPE_CURRENT_USER) + 40);
    Place(IDC_RADIO_SCOPE_CURRENT_USER, inner, l.scope.top + kGroupContentTop, l.scopeInColumns ? column : innerWidth,
          kLabelHeight);
    Place(IDC_RADIO_SCOPE_ALL_USERS, l.scopeInColumns ? inner + column : inner,
          l.scope.top + kGroupContentTop + (l.scopeInColumns ? 0 : 20),
          l.scopeInColumns ? innerWidth - column : innerWidth, kLabelHeight);

    const int d = l.destination.top;
    const int browseWidth = 75;
    Place(IDC_GROUP_DESTINATION, kLeft, d, kWidth, l.destination.height);
    // The field leaves room for Browse and an 8-pixel gap: 400 - 75 - 8 = 317 wide, with Browse at
    // x = 375.
    Place(IDC_EDIT_DESTINATION, inner, d + 20, innerWidth - browseWidth - 8, kRowHeight);
    Place(IDC_BUTTON_BROWSE, inner + innerWidth - browseWidth, d + 20, browseWidth, kRowHeight);
    Place(IDC_STATIC_REQUIRED_SPACE, inner, d + 50, innerWidth, kLabelHeight);
    Place(IDC_STATIC_FREE_SPACE, inner, d + 68, innerWidth, kLabelHeight);
    // In the shortened destination group, the free-space label would fall below the group's end,
    // so it is hidden.
    show({IDC_STATIC_FREE_SPACE}, l.freeSpaceShown);

    show({IDC_GROUP_CUSTOM_LIST, IDC_COMBO_CUSTOM_LIST}, l.customList.shown);
    Place(IDC_GROUP_CUSTOM_LIST, kLeft, l.customList.top, kWidth, l.customList.height);
    Place(IDC_COMBO_CUSTOM_LIST, inner, l.customList.top + kGroupContentTop, innerWidth, 160);

    const Band& p = l.components;
    show({IDC_GROUP_COMPONENTS, IDC_LIST_COMPONENTS, IDC_STATIC_COMPONENT_INFO}, p.shown);
    Place(IDC_GROUP_COMPONENTS, kLeft, p.top, kWidth, p.height);
    // In the crowded arrangement the description keeps one line, so that the list shows two rows.
    int infoHeight = l.scopeInColumns ? kLabelHeight : 28;
    Place(IDC_LIST_COMPONENTS, inner, p.top + kGroupContentTop, innerWidth,
          p.height - kGroupContentTop - infoHeight - 6);
    Place(IDC_STATIC_COMPONENT_INFO, inner, p.top + p.height - infoHeight - 4, innerWidth, infoHeight);
    InvalidateRect(Handle(), nullptr, TRUE);
}

// The width of a control's text in its font, in pixels at 96 dots per inch.
int DestinationPage::TextWidth(int id) {
    // Measures in the control's own font and converts the result back to 96 dpi. For example, 150
    // pixels at 144 dpi gives 100.
    HWND control = Item(id);
    std::wstring text = text::Utf8ToWide(ItemText(id));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return MulDiv(extent.cx, 96, Frame().Dpi());
}

void DestinationPage::RefreshRequiredSpace() {
    SetLabel(IDC_STATIC_REQUIRED_SPACE, RequiredSpaceText(state_, state_.totalSize, decimalSeparator_));
}

void DestinationPage::RefreshFreeSpace() {
    // Uses the field's current text rather than state_.installDir, so the label follows a folder
    // chosen by Browse before the state is updated.
    std::string folder = text::Trim(ItemText(IDC_EDIT_DESTINATION));
    SetLabel(IDC_STATIC_FREE_SPACE, FreeSpaceText(state_, FreeBytesOn(folder), decimalSeparator_));
}

void DestinationPage::ChooseScope(int item) {
    // The folder field is rewritten from the state after the choice, replacing whatever the user
    // had typed there.
    checks::ChooseScopeItem(state_, item);
    SetItemText(IDC_EDIT_DESTINATION, state_.installDir);
    RefreshFreeSpace();
}

void DestinationPage::Browse() {
    std::string current = text::Trim(ItemText(IDC_EDIT_DESTINATION));
    std::wstring start = text::Utf8ToWide(BrowseStartFolder(current, FolderExists));
    std::wstring title = text::Utf8ToWide(state_.Expand(state_.language.Text("DestinationFolder", 0)) + ":");
    BROWSEINFOW info{};
    info.hwndOwner = Frame().Handle();
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    // An empty start folder passes 0, so the callback selects nothing.
    info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen) return;
    wchar_t path[MAX_PATH] = L"";
    bool ok = SHGetPathFromIDListW(chosen, path);
    // The item list is freed before the result is checked, so it is not leaked when no path can be
    // had.
    CoTaskMemFree(chosen);
    if (!ok) return;
    auto mode = static_cast<FolderMode>(state_.config.Integer(setupkeys::kSelectFolderMode));
    // BrowseResult combines the typed folder and the chosen one according to "SelectFolderMode".
    // The run state is only updated when the page is left.
    SetItemText(IDC_EDIT_DESTINATION, BrowseResult(current, text::WideToUtf8(path), mode));
    RefreshFreeSpace();
    Frame().FocusButton(WizardFrame::Button::Next);
}

bool DestinationPage::Leave() {
    LeaveResult result = CheckLeave();
    // An ending result is handed to onEnd, when one is set, with its exit code. The page reports
    // success only for Next.
    if (result.kind == LeaveResult::Kind::End && onEnd) onEnd(result.exitCode);
    return result.kind == LeaveResult::Kind::Next;
}

LeaveResult DestinationPage::CheckLeave() {
    // Taken from the field untrimmed. LeaveDestination trims it, and the trimmed folder is written
    // back into the field below.
    state_.installDir = ItemText(IDC_EDIT_DESTINATION);
    // The check system and the destination system live only for this call and use the frame as the
    // owner of their message boxes.
    checks::WindowsCheckSystem checks(state_, Frame().Handle());
    WindowsDestinationSystem system(state_, checks);
    LeaveResult result = LeaveDestination(state_, checks, system, decimalSeparator_);
    SetItemText(IDC_EDIT_DESTINATION, state_.installDir);
    if (result.kind == LeaveResult::Kind::Stay) {
        RefreshFreeSpace();
        // Maps the checks' focus choice to a control. LeaveFocus::None moves no focus.
        int focus = result.focus == LeaveFocus::Folder       ? IDC_EDIT_DESTINATION
                    : result.focus == LeaveFocus::CustomList ? IDC_COMBO_CUSTOM_LIST
                    : result.focus == LeaveFocus::Components ? IDC_LIST_COMPONENTS
                                                             : 0;
        if (focus) SetFocus(Item(focus));
    }
    return result;
}

// Going back runs no checks and only keeps the trimmed folder.
void DestinationPage::LeaveBack() { state_.installDir = text::Trim(ItemText(IDC_EDIT_DESTINATION)); }

bool DestinationPage::OnCommand(int id, int code, HWND control) {
    // These controls' other notification codes are consumed here without effect.
    switch (id) {
        case IDC_BUTTON_BROWSE:
            if (code == BN_CLICKED) Browse();
            return true;
        case IDC_RADIO_SCOPE_CURRENT_USER:
        case IDC_RADIO_SCOPE_ALL_USERS:
            if (code == BN_CLICKED) ChooseScope(id == IDC_RADIO_SCOPE_CURRENT_USER ? 0 : 1);
            return true;
        case IDC_COMBO_CUSTOM_LIST:
            if (code == CBN_SELCHANGE)
                state_.controls.customList.selected = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
            return true;
    }
    return Page::OnCommand(id, code, control);
}

// A component's tick follows the user unless its entry cannot be changed; a click shows its
// description and size.
bool DestinationPage::OnNotify(int id, NMHDR* header, LRESULT& result) {
    // Notifications from other controls are not handled. Custom drawing is answered even while
    // filling.
    if (id != IDC_LIST_COMPONENTS) return false;
    if (header->code == NM_CUSTOMDRAW) return DrawComponent(*reinterpret_cast<NMLVCUSTOMDRAW*>(header), result);
    if (filling_) return false;
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    std::vector<engine::ComponentEntry>& entries = state_.controls.components.entries;
    // Notifications for an index outside the entries are ignored.
    if (change->iItem < 0 || static_cast<size_t>(change->iItem) >= entries.size()) return false;
    engine::ComponentEntry& entry = entries[static_cast<size_t>(change->iItem)];
    bool tickChanges = (change->uChanged & LVIF_STATE) &&
                       ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) && change->uOldState != 0;
    // Returning TRUE to LVN_ITEMCHANGING cancels the change, so a locked entry keeps its tick.
    if (header->code == LVN_ITEMCHANGING && tickChanges && !entry.enabled) {
        result = TRUE;
        return true;
    }
    if (header->code != LVN_ITEMCHANGED) return false;
    if (tickChanges) {
        entry.ticked = ListView_GetCheckState(header->hwndFrom, change->iItem) != 0;
        // The required-space label is only redrawn when FollowComponents reports a change.
        if (FollowComponents(state_)) RefreshRequiredSpace();
    }
    // Only a newly selected item updates the description line. Deselecting leaves the last
    // description in place.
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        SetLabel(IDC_STATIC_COMPONENT_INFO, ComponentInfo(entry, FiguresOf(state_), decimalSeparator_));
    return false;
}

// An entry the user cannot change is drawn in the disabled text colour.
bool DestinationPage::DrawComponent(NMLVCUSTOMDRAW& draw, LRESULT& result) {
    // The whole-control stage asks for per-item notifications, without which the item stage never
    // comes.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        result = CDRF_NOTIFYITEMDRAW;
        return true;
    }
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return false;
    const std::vector<engine::ComponentEntry>& entries = state_.controls.components.entries;
    size_t index = draw.nmcd.dwItemSpec;
    // An index outside the entries is drawn normally.
    if (index < entries.size() && !entries[index].enabled) draw.clrText = GetSysColor(COLOR_GRAYTEXT);
    result = CDRF_DODEFAULT;
    return true;
}

}  // namespace wizard
