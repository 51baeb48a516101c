/*
 * Holds the shared helpers of the builder's tabs. Create makes the hidden child dialog and asks
 * the theme library for a tab-textured background; the other helpers wrap check boxes, showing and
 * enabling controls, and drop-down lists; and WhileLoading sets the flag that lets edit
 * notifications be ignored while a tab fills its controls.
 */
#include "builder/window/BuilderPage_win.h"

#include "shared/text/Text.h"

namespace window {

bool BuilderPage::Create(HWND parent) {
    if (!ui::Dialog::Create(host_.Instance(), templateId_, parent)) return false;
    // Under visual styles the tab draws the page's background, as on the system's own property
    // pages; looked up at run time because the themes library is optional on older systems.
    using EnableTexture = HRESULT(WINAPI*)(HWND, DWORD);
    // If uxtheme.dll or its function cannot be found, the page is still created, only without the
    // textured background.
    if (HMODULE themes = LoadLibraryW(L"uxtheme.dll")) {
        auto enable = reinterpret_cast<EnableTexture>(
            reinterpret_cast<void*>(GetProcAddress(themes, "EnableThemeDialogTexture")));
        if (enable) enable(Handle(), 6 /* ETDT_ENABLETAB */);
    }
    return true;
}

bool BuilderPage::IsChecked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }

void BuilderPage::SetChecked(int id, bool checked) {
    CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void BuilderPage::EnableItem(int id, bool enabled) { EnableWindow(Item(id), enabled ? TRUE : FALSE); }

// SW_SHOWNA shows the control without activating it.
void BuilderPage::ShowItem(int id, bool shown) { ShowWindow(Item(id), shown ? SW_SHOWNA : SW_HIDE); }

void BuilderPage::SetChoices(int id, const std::vector<std::string>& entries) {
    // The position is read before CB_RESETCONTENT clears it. For example, position 3 with three
    // new entries stays unselected, because 3 is not below 3; position -1 also stays -1.
    const int selected = Choice(id);
    SendDlgItemMessageW(Handle(), id, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) {
        SendDlgItemMessageW(Handle(), id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(entry).c_str()));
    }
    if (selected >= 0 && selected < static_cast<int>(entries.size())) SetChoice(id, selected);
}

int BuilderPage::Choice(int id) const {
    return static_cast<int>(SendDlgItemMessageW(Handle(), id, CB_GETCURSEL, 0, 0));
}

void BuilderPage::SetChoice(int id, int position) { SendDlgItemMessageW(Handle(), id, CB_SETCURSEL, position, 0); }

void BuilderPage::WhileLoading(const std::function<void()>& fill) {
    // Restoring the earlier value instead of false keeps Loading() true through the rest of an
    // outer WhileLoading when calls are nested.
    const bool before = loading_;
    loading_ = true;
    fill();
    loading_ = before;
}

}  // namespace window
