#include "engine/wizard/LanguagePage_win.h"

#include "engine/core/RunState.h"
#include "engine/wizard/LanguagePageRes.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/text/Text.h"

namespace wizard {

LanguagePage::LanguagePage(WizardRun& run) : FullPage(run, engine::kPageLanguage, IDD_PAGE_LANGUAGE) {}

bool LanguagePage::Enter(Direction) {
    const engine::RunState& state = Run().State();
    HWND list = Item(IDC_LIST_LANGUAGE);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : state.languages)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Utf8ToWide(name).c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(state.selectedLanguage), 0);
    FillTexts();
    return true;
}

// The list has no label of its own: its window text (which a list box does not show) is the name a
// screen reader reads, the page's title.
void LanguagePage::FillTexts() {
    SetTexts(Run().Text("Language", 0), Run().Text("Language", 1));
    SetItemText(IDC_LIST_LANGUAGE, Run().Text("Language", 0));
}

void LanguagePage::Focus() { FocusItem(IDC_LIST_LANGUAGE); }

bool LanguagePage::OnCommand(int id, int code, HWND) {
    if (id != IDC_LIST_LANGUAGE || code != LBN_SELCHANGE) return false;
    int index = static_cast<int>(SendMessageW(Item(IDC_LIST_LANGUAGE), LB_GETCURSEL, 0, 0));
    if (index < 0 || index == Run().State().selectedLanguage) return true;
    Run().ChangeLanguage(index);
    FillTexts();
    Focus();
    return true;
}

}  // namespace wizard
