// A header-panel page that shows only its band: the header title and text, keys "0" and "1" of
// its language section. Base of the header pages, and the whole page where a page has no body yet.
#pragma once

#include <string>

#include "engine/wizard/Page_win.h"

namespace wizard {

class WizardRun;

class HeaderPage : public Page {
public:
    HeaderPage(WizardRun& run, int number, std::string section, int templateId = 0);

    bool Create() override;
    bool Enter(Direction direction) override;

protected:
    WizardRun& Run() { return run_; }
    // Key of this page's language section, expanded.
    std::string Text(int key);

private:
    WizardRun& run_;
    std::string section_;
    int templateId_;
};

}  // namespace wizard
