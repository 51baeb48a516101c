// The Modern welcome window, the wizard's Welcome page in the Modern-interface engine: a white
// panel over the whole frame (its Back, Next and Cancel buttons hidden) with the logo, the welcome
// and description lines, the "Install" button, the "Options" link and, at the bottom, the license
// line with its "License Agreement" link (when the license page is on) and the copyright line
// (with "ShowPublisher"). Places and logo sizing come from ModernLayout.h, texts from
// ModernRules.h. Escape asks the same cancel question as the close box.
//
//   Install            every page the project switched on between this one and the Installing
//                      page is entered and left as it stands (their checks and [Commands] run);
//                      the first that refuses is shown, otherwise the installation starts.
//   Options            the pages the project switched on, from the one after this, as in the
//                      Classic wizard.
//   License Agreement  the License page (with Back to this window), or a web address opened with
//                      the shell. The License page is otherwise left out of the page flow:
//                      installing from this window accepts the license.
#pragma once

#include <memory>
#include <string>

#include "engine/modern/ModernRules.h"
#include "engine/wizard/Page_win.h"

namespace wizard {
class WizardRun;
}

namespace modern {

class ModernWelcomePage : public wizard::Page {
public:
    explicit ModernWelcomePage(wizard::WizardRun& run);
    ~ModernWelcomePage() override;

    bool Create() override;
    bool Enter(wizard::Direction direction) override;
    void Focus() override;

private:
    void LayOut();
    void InstallWithDefaults();
    void OpenLicense();
    void PaintPanel(HDC dc);
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    wizard::WizardRun& run_;
    struct Resources;  // the logo picture and the fonts of the lines
    std::unique_ptr<Resources> resources_;
    LicenseTarget license_;
    bool licensePage_ = false;  // the project switched the License page on
    std::string webSite_;
};

}  // namespace modern
