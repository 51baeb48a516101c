// The Welcome page (full panel): [Welcome] "0" as the title, [Welcome] "1" with the application
// description as the text and, with [Setup] "ShowPublisher", the copyright line followed by the
// company name, a link that opens the web site with the shell (plain text when there is none;
// LinkButton_win.h).
#pragma once

#include <string>

#include "engine/wizard/FullPage_win.h"

namespace wizard {

class WelcomePage : public FullPage {
public:
    explicit WelcomePage(WizardRun& run);

    bool Create() override;
    bool Enter(Direction direction) override;

private:
    void SetPublisher(const std::string& copyright, const std::string& company);
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    std::string webSite_;
    bool accelerators_ = false;
};

}  // namespace wizard
