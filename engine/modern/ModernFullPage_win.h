// The Modern-interface engine's full-panel pages (Language, Finish): a Modern package carries a logo,
// not the Classic wizard picture that fills the left of these pages, so they take the inner pages'
// look instead. The logo band runs across the top with the page's title in it, and the text and the
// page's controls move from the right-hand column to the body's width below the band, on white.
//
//   +--------------------------------------------------+
//   |  Completing the Demo Setup Wizard   (logo band)  |  title in the band (bold title font)
//   +--------------------------------------------------+
//   |      Setup has finished installing Demo ...      |  text and controls 40 pixels in from
//   |      [x] Launch Demo                             |  both sides (at 96 dots per inch)
//   +--------------------------------------------------+
#pragma once

#include <windows.h>

#include "engine/wizard/Page_win.h"

namespace modern {

// Moves a full page's title into the band and its other controls from the right-hand column to
// the body's width; each control keeps its distance from the column's edges.
void SpreadOverBody(wizard::WizardFrame& frame, HWND page);

// A Classic full page (wizard::FinishPage, wizard::LanguagePage) in that look.
template <class ClassicPage>
class ModernFullPage : public ClassicPage {
public:
    using ClassicPage::ClassicPage;

    bool Create() override {
        if (!ClassicPage::Create()) return false;
        SpreadOverBody(this->Frame(), this->Handle());
        return true;
    }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        if (message != WM_ERASEBKGND) return ClassicPage::OnMessage(message, wParam, lParam, result);
        auto dc = reinterpret_cast<HDC>(wParam);
        RECT client{};
        GetClientRect(this->Handle(), &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        this->PaintHeaderBand(dc);
        result = TRUE;
        return true;
    }
};

}  // namespace modern
