#include "engine/wizard/WelcomePage_win.h"

#include <shellapi.h>

#include "engine/core/RunState.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/WelcomePageRes.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/text/Text.h"

namespace wizard {

WelcomePage::WelcomePage(WizardRun& run) : FullPage(run, engine::kPageWelcome, IDD_PAGE_WELCOME) {}

bool WelcomePage::Enter(Direction) {
    engine::RunState& state = Run().State();
    bool accelerators = state.Option(engine::options::kAccelKey);
    SetTexts(Run().Text("Welcome", 0),
             WelcomeText(Run().Text("Welcome", 1), state.ConfigText(setupkeys::kAppDescription)), accelerators);
    UseAccelerators(IDC_STATIC_WELCOME_COMPANY, accelerators);
    if (state.config.Flag(setupkeys::kShowPublisher)) {
        webSite_ = state.ConfigText(setupkeys::kWebSite);
        SetPublisher(CopyrightLine(Run().Text("Welcome", 2), state.config.Text(setupkeys::kBuildDate)),
                     state.Expand("<CompanyName>"));
    }
    return true;
}

// The company name starts where the copyright text ends.
void WelcomePage::SetPublisher(const std::string& copyright, const std::string& company) {
    SetLabel(IDC_STATIC_WELCOME_COPYRIGHT, copyright);
    SetLabel(IDC_STATIC_WELCOME_COMPANY, company);
    HWND line = Item(IDC_STATIC_WELCOME_COPYRIGHT);
    RECT box{};
    GetWindowRect(line, &box);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&box), 2);
    std::wstring wide = text::Utf8ToWide(copyright);
    SIZE extent{};
    HDC dc = GetDC(line);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(line, dc);
    MoveWindow(Item(IDC_STATIC_WELCOME_COMPANY), box.left + extent.cx, box.top, box.right - box.left - extent.cx,
               box.bottom - box.top, FALSE);
    ShowItem(IDC_STATIC_WELCOME_COPYRIGHT, true);
    ShowItem(IDC_STATIC_WELCOME_COMPANY, true);
}

bool WelcomePage::OnCommand(int id, int code, HWND) {
    if (id != IDC_STATIC_WELCOME_COMPANY || code != STN_CLICKED || webSite_.empty()) return false;
    ShellExecuteW(Frame().Handle(), L"open", text::Utf8ToWide(webSite_).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

// The company name is drawn as a link (link colour, hand cursor) only when there is a web site.
bool WelcomePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    bool overCompany = message == WM_CTLCOLORSTATIC ? reinterpret_cast<HWND>(lParam) == Item(IDC_STATIC_WELCOME_COMPANY)
                                                    : message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) ==
                                                                                     Item(IDC_STATIC_WELCOME_COMPANY);
    if (!overCompany || webSite_.empty()) return FullPage::OnMessage(message, wParam, lParam, result);
    if (message == WM_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
        result = TRUE;
        return true;
    }
    FullPage::OnMessage(message, wParam, lParam, result);
    SetTextColor(reinterpret_cast<HDC>(wParam), WizardFrame::kLinkColor);
    return true;
}

}  // namespace wizard
