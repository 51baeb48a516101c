// A wizard page: one class plus one dialog resource (DLG_PAGE_STYLE, laid out with PageLayout.rh),
// created hidden as a child of the frame and shown in its page area; its controls keep their places
// relative to the page area whatever the system's dialog font. The page takes the frame's font and
// draws its panel: the full panel (white, the wizard picture filling it) or the header panel (a
// white band with the header picture, its title and text, and a line under it).
//
// How the interactive run (WizardRun) drives every page the same way:
//   Create()         once, when the wizard first shows a page: the window from the resource.
//   Enter(direction) each time the page is about to be shown, after the run has set the buttons
//                    for this page (Back/Next shown, Next enabled with its caption "Next >" or
//                    "Install"): fills the controls from the run state and the language file
//                    (texts through WizardRun::Text, i.e. `ExpandText`) and may change the buttons.
//                    Returning false skips the page: the run shows the next page in the direction
//                    of travel, as for a page switched off.
//   Focus()          after the page is visible: gives the keyboard focus (default: Next).
//   Leave()          Next: validates and copies the controls into the run state. False keeps the
//                    page (the page has focused the offending control, or ended the run through
//                    WizardRun::End).
//   LeaveBack()      Back: copies the controls into the run state without validating.
//   NextAllowed()    whether Next may be enabled on the page as it stands (the first activation
//                    disables Next while its checks run and asks again afterwards).
// Pages that read the run state take the WizardRun (WizardRun_win.h) besides the frame. Which page
// is shown (the page switches) is decided by PageFlow; what a page validates belongs in
// portable code the page calls, so that native tests can drive it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/wizard/PageFlow.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/win/Dialog.h"

namespace wizard {

// Draws a picture in its place as the look says (PictureFit.h), clipped to the place; a picture
// with transparency leaves out the colour of its bottom-left pixel.
void DrawPicture(HDC dc, HBITMAP picture, const RECT& to, const PictureLook& look);

class Page : public ui::Dialog {
public:
    enum class Panel { Full, Header };
    // The header band's height in pixels at 96 dots per inch.
    static constexpr int kBandHeight = 58;

    // number: the page's number 1..10 (engine::Page).
    Page(WizardFrame& frame, int number, Panel panel);
    ~Page() override;

    int Number() const { return number_; }
    Panel PanelKind() const { return panel_; }

    virtual bool Create() = 0;
    virtual bool Enter(Direction) { return true; }
    virtual void Focus();
    virtual bool Leave() { return true; }
    virtual void LeaveBack() {}
    virtual bool NextAllowed() { return true; }

    // Places the page in the frame's page area and shows it (hiding the page before).
    void Show();

    // Header panel: the band's title and text.
    void SetHeader(const std::string& title, const std::string& text);

protected:
    // Creates the window from its resource; false when the template is missing.
    bool CreateFromTemplate(int templateId);
    WizardFrame& Frame() { return frame_; }
    // A label whose text changes over the panel's drawing: set and repainted with what lies below.
    void SetLabel(int id, const std::string& text);
    // Whether "&" in a label marks an accelerator (the "-accelkey" option) or is shown as it is.
    void UseAccelerators(int id, bool accelerators);
    // Shows or hides a control.
    void ShowItem(int id, bool shown);
    // Draws a label in the bold title font of this size in points (0: the frame font's size).
    void UseTitleFont(int id, int pointSize);
    // Gives a control of this page the keyboard focus.
    void FocusItem(int id);
    // Draws the header band across the page's top: the window colour, the frame's header picture
    // and the etched line under it.
    void PaintHeaderBand(HDC dc);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void FitToPageArea();
    void PaintPanel(HDC dc);
    bool DrawsOverPanel(HWND control) const;

    WizardFrame& frame_;
    int number_;
    Panel panel_;
    struct Fonts;  // the title fonts this page made
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace wizard
