// A wizard page: one class plus one dialog resource (DLG_PAGE_STYLE, laid out with PageLayout.rh),
// created as a hidden child of the frame and shown in its page area; its controls keep their places
// relative to the page area whatever the system's dialog font. The page takes the frame's
// font and draws its panel: the full panel (white, the wizard picture filling it) or the header
// panel (a white band with the header picture, its title and text, and a line under it). Which page
// is shown and whether Next may leave it are decided in portable code (PageFlow.h and the page's
// own rules); the page class only moves values between its controls and plain fields.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/wizard/WizardFrame_win.h"
#include "shared/win/Dialog.h"

namespace wizard {

class Page : public ui::Dialog {
public:
    enum class Panel { Full, Header };

    Page(WizardFrame& frame, Panel panel);
    ~Page() override;

    // Creates the page from its resource; false when the template is missing.
    bool Create(HINSTANCE instance, int templateId);
    // Places the page in the frame's page area and shows it.
    void Show() { frame_.ShowPage(Handle()); }

    // Header panel: the band's title and text.
    void SetHeader(const std::string& title, const std::string& text);

protected:
    WizardFrame& Frame() { return frame_; }
    // A label whose text changes over the panel's drawing: set and repainted with what lies below.
    void SetLabel(int id, const std::string& text);
    // Draws a label in the bold title font of this size in points.
    void UseTitleFont(int id, int pointSize);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void FitToPageArea();
    void PaintPanel(HDC dc);
    bool DrawsOverPanel(HWND control) const;

    WizardFrame& frame_;
    Panel panel_;
    struct Fonts;  // the title fonts this page made
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace wizard
