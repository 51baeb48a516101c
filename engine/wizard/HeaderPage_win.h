// The base of the header-panel pages that read their texts from one language section: the band's
// header title and text are its keys "0" and "1".
#pragma once

#include <string>

#include "engine/wizard/Page_win.h"

namespace wizard {

class WizardRun;

class HeaderPage : public Page {
public:
    HeaderPage(WizardRun& run, int number, std::string section, int templateId);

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
