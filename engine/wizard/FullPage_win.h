// A full-panel page (Language, Welcome, Finish): the title in the bold title font and the text in
// the right-hand column over the wizard picture (FULL_TITLE_AND_TEXT in its resource).
#pragma once

#include <string>

#include "engine/wizard/Page_win.h"

namespace wizard {

class WizardRun;

class FullPage : public Page {
public:
    FullPage(WizardRun& run, int number, int templateId);

    bool Create() override;

protected:
    WizardRun& Run() { return run_; }
    // "&" marks an accelerator when accelerators is true, otherwise it is shown as it is.
    void SetTexts(const std::string& title, const std::string& text, bool accelerators = false);

private:
    WizardRun& run_;
    int templateId_;
};

}  // namespace wizard
