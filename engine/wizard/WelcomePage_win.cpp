#include "engine/wizard/WelcomePage_win.h"

#include "engine/wizard/WelcomePageRes.h"

namespace wizard {

bool WelcomePage::Create(HINSTANCE instance, int titlePointSize) {
    if (!Page::Create(instance, IDD_PAGE_WELCOME)) return false;
    UseTitleFont(IDC_STATIC_WELCOME_TITLE, titlePointSize);
    return true;
}

void WelcomePage::SetTexts(const std::string& title, const std::string& text) {
    SetLabel(IDC_STATIC_WELCOME_TITLE, title);
    SetLabel(IDC_STATIC_WELCOME_TEXT, text);
}

void WelcomePage::SetCopyright(const std::string& line) {
    SetLabel(IDC_STATIC_WELCOME_COPYRIGHT, line);
    ShowWindow(Item(IDC_STATIC_WELCOME_COPYRIGHT), line.empty() ? SW_HIDE : SW_SHOW);
}

}  // namespace wizard
