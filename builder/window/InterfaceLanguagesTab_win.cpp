// The Interface page's Languages tab: the setup languages offered by the builder's "Languages"
// folder with check marks, the default language rebuilt from the ticked ones, language detection,
// and the list's context menu.
#include <windows.h>

#include <commctrl.h>

#include "builder/project/InterfaceRules.h"
#include "builder/window/InterfaceLanguagesRes.h"
#include "builder/window/InterfacePage_win.h"
#include "builder/window/ShellCommands_win.h"
#include "shared/text/Text.h"

namespace window {

namespace {

class LanguagesTab : public InterfaceTab {
public:
    // There are no control rules, so ApplyControls changes nothing here. The field names let
    // FocusField reach the list and the default combo.
    explicit LanguagesTab(PageHost& host)
        : InterfaceTab(host, IDD_INTERFACE_LANGUAGES,
                       {{IDC_STATIC_LANG_LIST, 31, "Setup Languages"},
                        {IDC_STATIC_LANG_DEFAULT, 33, "Default Language:"},
                        {IDC_CHECK_LANG_AUTO, 34, "Auto Detect"}},
                       {}, {{"languages", IDC_LIST_LANG}, {"defaultLanguage", IDC_COMBO_LANG_DEFAULT}}) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        InterfaceTab::Retranslate(texts);
        // SetColumnCaption falls back to "Language" when key 35 has no text.
        SetColumnCaption(texts.Get("TabInterface", 35));
    }

    void Load(const project::Project& p) override {
        // Inserting rows and setting checks sends LVN_ITEMCHANGED. While loading, OnNotify ignores
        // those messages, so the default choices are not rebuilt and nothing is marked modified.
        WhileLoading([&] {
            ListView_DeleteAllItems(List());
            const std::vector<std::string>& offered = Host().Context().setupLanguages;
            for (size_t i = 0; i < offered.size(); ++i) {
                std::wstring name = text::Utf8ToWide(offered[i]);
                LVITEMW item = {};
                item.mask = LVIF_TEXT;
                item.iItem = static_cast<int>(i);
                item.pszText = name.data();
                const int at = ListView_InsertItem(List(), &item);
                bool ticked = false;
                // The match is case-sensitive. A project language "German" ticks the row "German"
                // but not a row "german".
                for (const std::string& language : p.languages) ticked = ticked || language == offered[i];
                ListView_SetCheckState(List(), at, ticked);
            }
            // The choices come from the project's languages, not from the ticks, so a project
            // language that is not offered still appears in the combo.
            FillDefaultChoices(p.languages);
            int selected = -1;
            // The index of the last project language that equals the default, ignoring case; -1
            // when none matches.
            for (size_t i = 0; i < p.languages.size(); ++i) {
                if (text::EqualsNoCase(p.languages[i], p.defaultLanguage)) selected = static_cast<int>(i);
            }
            SetChoice(IDC_COMBO_LANG_DEFAULT, selected);
            SetChecked(IDC_CHECK_LANG_AUTO, p.autoDetectLanguage);
        });
    }

    void Store(project::Project& p) override {
        // Suppose German and French are ticked and the combo shows index 1. Then languages becomes
        // {German, French} and the default becomes French. An index of -1 or one past the end
        // gives an empty default.
        p.languages = Ticked();
        const int selected = Choice(IDC_COMBO_LANG_DEFAULT);
        p.defaultLanguage =
            selected >= 0 && selected < static_cast<int>(p.languages.size()) ? p.languages[selected] : std::string();
        p.autoDetectLanguage = IsChecked(IDC_CHECK_LANG_AUTO);
    }

protected:
    bool OnInit() override {
        ListView_SetExtendedListViewStyle(List(), LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        wchar_t caption[] = L"Language";
        column.pszText = caption;
        RECT area{};
        GetClientRect(List(), &area);
        // The scrollbar width is subtracted so the column still fits when a vertical scrollbar
        // appears. A 300-pixel client area with a 17-pixel scrollbar gives a column 283 pixels
        // wide.
        column.cx = area.right - GetSystemMetrics(SM_CXVSCROLL);
        ListView_InsertColumn(List(), 0, &column);
        return true;
    }

    bool OnCommand(int id, int code, HWND control) override {
        // The popup menu from ShowMenu is tracked with Handle() as owner, so the chosen item
        // arrives here as WM_COMMAND.
        switch (id) {
            case IDM_LANG_SELECT_ALL: TickAll(true); return true;
            case IDM_LANG_SELECT_NONE: TickAll(false); return true;
            case IDM_LANG_EDIT: EditSelected(); return true;
            case IDM_LANG_REFRESH: Refresh(); return true;
            case IDM_LANG_OPEN_FOLDER: OpenWithShell(Host().OwnerWindow(), LanguagesFolder()); return true;
            default: return InterfaceTab::OnCommand(id, code, control);
        }
    }

    bool OnNotify(int id, NMHDR* header, LRESULT& result) override {
        if (id == IDC_LINK_LANG_MORE && (header->code == NM_CLICK || header->code == NM_RETURN)) {
            OpenWithShell(Host().OwnerWindow(), std::string(project::kMoreLanguagesAddress));
            result = 0;
            return true;
        }
        if (id == IDC_LIST_LANG && header->code == LVN_ITEMCHANGED && !Loading()) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
            // List-view check boxes live in the state-image bits. Selection or focus changes leave
            // those bits alone and are ignored.
            if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK)) {
                TicksChanged();
            }
            // Returns false without passing the notification to the base class.
            return false;
        }
        if (id == IDC_LIST_LANG && header->code == NM_DBLCLK) {
            EditSelected();
            return false;
        }
        return InterfaceTab::OnNotify(id, header, result);
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        // wParam is the window that was right-clicked; only the list gets this menu.
        if (message != WM_CONTEXTMENU || reinterpret_cast<HWND>(wParam) != List()) {
            return InterfaceTab::OnMessage(message, wParam, lParam, result);
        }
        // The coordinates are cast to short so that positions on monitors left of or above the
        // primary one stay negative.
        POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (at.x == -1 && at.y == -1) {  // from the keyboard: the list's corner
            at = {0, 0};
            ClientToScreen(List(), &at);
        }
        ShowMenu(at);
        // TRUE tells the dialog procedure the message was handled.
        result = TRUE;
        return true;
    }

private:
    HWND List() const { return Item(IDC_LIST_LANG); }
    std::string LanguagesFolder() { return Host().Context().builderDir + "\\Languages"; }

    void SetColumnCaption(const std::string& caption) {
        std::wstring wide = text::Utf8ToWide(caption.empty() ? std::string("Language") : caption);
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = wide.data();
        ListView_SetColumn(List(), 0, &column);
    }

    std::vector<std::string> Ticked() {
        std::vector<std::string> ticked;
        const std::vector<std::string>& offered = Host().Context().setupLanguages;
        const int count = ListView_GetItemCount(List());
        // Bounded by both counts, so rows beyond the offered list are never read.
        for (int i = 0; i < count && i < static_cast<int>(offered.size()); ++i) {
            if (ListView_GetCheckState(List(), i)) ticked.push_back(offered[i]);
        }
        return ticked;
    }

    void FillDefaultChoices(const std::vector<std::string>& ticked) { SetChoices(IDC_COMBO_LANG_DEFAULT, ticked); }

    // The default language choices follow the ticks; the first is selected.
    void TicksChanged() {
        // The previous default is not kept. If French was the default and Spanish is then ticked,
        // the first ticked language becomes the default.
        const std::vector<std::string> ticked = Ticked();
        // The combo is emptied first, so only the ticked names remain.
        SendDlgItemMessageW(Handle(), IDC_COMBO_LANG_DEFAULT, CB_RESETCONTENT, 0, 0);
        FillDefaultChoices(ticked);
        SetChoice(IDC_COMBO_LANG_DEFAULT, ticked.empty() ? -1 : 0);
        Host().MarkModified();
    }

    void TickAll(bool on) {
        // Suppressing each row's notification means the combo is rebuilt and the project marked
        // modified only once, by TicksChanged afterwards.
        WhileLoading([&] {
            const int count = ListView_GetItemCount(List());
            for (int i = 0; i < count; ++i) ListView_SetCheckState(List(), i, on);
        });
        TicksChanged();
    }

    void EditSelected() {
        // Only the first selected row is used. Nothing happens when no row is selected or the row
        // has no offered name.
        const int selected = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
        const std::vector<std::string>& offered = Host().Context().setupLanguages;
        if (selected < 0 || selected >= static_cast<int>(offered.size())) return;
        // For example, row "German" opens <builder folder>\Languages\German.lng. The path is
        // quoted so folders with spaces reach Notepad as one argument.
        const std::string file = LanguagesFolder() + "\\" + offered[selected] + ".lng";
        ExecCmd(Host().OwnerWindow(), "notepad.exe", "\"" + file + "\"", SW_SHOWNORMAL, false, false);
    }

    // The offered languages read again; only the builder's own language stays ticked.
    void Refresh() {
        project::BuilderContext& context = Host().Context();
        // The offered list is read again before Change, because the Load inside Change rebuilds
        // the rows from context.setupLanguages.
        context.setupLanguages = project::OfferedSetupLanguages(context.builderDir);
        // Change stores the tab first, but the rule then overwrites the stored languages, and the
        // default becomes the first refreshed language.
        Change([&context](project::Project& p) {
            p.languages = project::RefreshedLanguages(context.setupLanguages, context.texts.Language());
            p.defaultLanguage = project::FirstLanguage(p.languages);
        });
    }

    void ShowMenu(POINT at) {
        const project::BuilderTexts* texts = Texts();
        // Translated text is used when a language was applied and the key has text; otherwise the
        // English caption is used.
        auto caption = [&](int number, const char* english) {
            const std::string text = texts ? texts->Get("TabInterface", number) : std::string();
            return text::Utf8ToWide(text.empty() ? std::string(english) : text);
        };
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, IDM_LANG_SELECT_ALL, caption(37, "Select All").c_str());
        AppendMenuW(menu, MF_STRING, IDM_LANG_SELECT_NONE, L"Select None");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, IDM_LANG_EDIT, caption(32, "Edit...").c_str());
        AppendMenuW(menu, MF_STRING, IDM_LANG_REFRESH, L"Refresh");
        AppendMenuW(menu, MF_STRING, IDM_LANG_OPEN_FOLDER, L"Open Language Folder");
        // TrackPopupMenu returns after the command has been sent, so the menu can be destroyed
        // right away.
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
        DestroyMenu(menu);
    }
};

}  // namespace

std::unique_ptr<BuilderPage> CreateInterfaceLanguagesTab(PageHost& host) {
    return std::make_unique<LanguagesTab>(host);
}

}  // namespace window
