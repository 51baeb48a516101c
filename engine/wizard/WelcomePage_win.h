// The Welcome page (full panel): the title in the bold title font, the welcome text and an optional
// copyright line. Its texts are composed by the caller from the language file and configuration.
#pragma once

#include <string>

#include "engine/wizard/Page_win.h"

namespace wizard {

class WelcomePage : public Page {
public:
    explicit WelcomePage(WizardFrame& frame) : Page(frame, Panel::Full) {}

    // titlePointSize: the title font's size (10 unless "vifont.ini" says otherwise).
    bool Create(HINSTANCE instance, int titlePointSize);
    void SetTexts(const std::string& title, const std::string& text);
    // An empty line hides it.
    void SetCopyright(const std::string& line);
};

}  // namespace wizard
