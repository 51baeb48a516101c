#include "engine/wizard/WelcomePage_win.h"

#include <shellapi.h>

#include "engine/core/RunState.h"
#include "engine/wizard/LinkButton_win.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/WelcomePageRes.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/text/Text.h"

namespace wizard {

WelcomePage::WelcomePage(WizardRun& run) : FullPage(run, engine::kPageWelcome, IDD_PAGE_WELCOME) {}

bool WelcomePage::Create() {
    if (!FullPage::Create()) return false;
    // The base page must be created first, since the company button is one of its controls.
    MakeLinkButton(Item(IDC_BUTTON_WELCOME_COMPANY));
    return true;
}

bool WelcomePage::Enter(Direction) {
    engine::RunState& state = Run().State();
    // Kept for OnMessage, which draws the company name with or without accelerator marks.
    accelerators_ = state.Option(engine::options::kAccelKey);
    SetTexts(Run().Text("Welcome", 0),
             WelcomeText(Run().Text("Welcome", 1), state.ConfigText(setupkeys::kAppDescription)), accelerators_);
    if (state.config.Flag(setupkeys::kShowPublisher)) {
        // Read before SetPublisher, which uses it to decide the tab stop.
        webSite_ = state.ConfigText(setupkeys::kWebSite);
        SetPublisher(CopyrightLine(Run().Text("Welcome", 2), state.config.Text(setupkeys::kBuildDate)),
                     state.Expand("<CompanyName>"));
    }
    return true;
}

// The company name starts where the copyright text ends.
void WelcomePage::SetPublisher(const std::string& copyright, const std::string& company) {
    SetLabel(IDC_STATIC_WELCOME_COPYRIGHT, copyright);
    SetLabel(IDC_BUTTON_WELCOME_COMPANY, company);
    HWND line = Item(IDC_STATIC_WELCOME_COPYRIGHT);
    RECT box{};
    GetWindowRect(line, &box);
    // Converts screen coordinates to the page's client coordinates; the RECT is passed as its two
    // corner points.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&box), 2);
    std::wstring wide = text::Utf8ToWide(copyright);
    SIZE extent{};
    HDC dc = GetDC(line);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(line, dc);
    MoveWindow(Item(IDC_BUTTON_WELCOME_COMPANY), box.left + extent.cx, box.top, box.right - box.left - extent.cx,
               box.bottom - box.top, FALSE);
    ShowItem(IDC_STATIC_WELCOME_COPYRIGHT, true);
    // Without a web site the company name is plain text, which Tab passes by.
    HWND link = Item(IDC_BUTTON_WELCOME_COMPANY);
    LONG_PTR style = GetWindowLongPtrW(link, GWL_STYLE);
    SetWindowLongPtrW(link, GWL_STYLE, webSite_.empty() ? style & ~WS_TABSTOP : style | WS_TABSTOP);
    ShowItem(IDC_BUTTON_WELCOME_COMPANY, true);
}

bool WelcomePage::OnCommand(int id, int code, HWND) {
    // Clicks when there is no web site fall through as unhandled.
    if (id != IDC_BUTTON_WELCOME_COMPANY || code != BN_CLICKED || webSite_.empty()) return false;
    ShellExecuteW(Frame().Handle(), L"open", text::Utf8ToWide(webSite_).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

// The company name is drawn as a link (link colour, hand cursor) only when there is a web site,
// otherwise in the colour of the copyright text.
bool WelcomePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_DRAWITEM && wParam == IDC_BUTTON_WELCOME_COMPANY) {
        DrawLinkButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam),
                       webSite_.empty() ? GetSysColor(COLOR_WINDOWTEXT) : WizardFrame::kLinkColor, accelerators_);
        result = TRUE;
        return true;
    }
    if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == Item(IDC_BUTTON_WELCOME_COMPANY) &&
        !webSite_.empty()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        // A dialog procedure reports that it handled the cursor through DWLP_MSGRESULT, so TRUE
        // stops the system from resetting it to the default arrow.
        SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
        result = TRUE;
        return true;
    }
    return FullPage::OnMessage(message, wParam, lParam, result);
}

}  // namespace wizard
