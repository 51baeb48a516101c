/*
 * Creates a full-panel page from its dialog template and sets its title and text labels.
 */
#include "engine/wizard/FullPage_win.h"

#include "engine/wizard/PageRes.h"
#include "engine/wizard/WizardRun_win.h"

namespace wizard {

FullPage::FullPage(WizardRun& run, int number, int templateId)
    : Page(run.Frame(), number, Panel::Full), run_(run), templateId_(templateId) {}

bool FullPage::Create() {
    if (!CreateFromTemplate(templateId_)) return false;
    // The title font can only be applied once the template has created the title control.
    UseTitleFont(IDC_STATIC_FULL_TITLE, Frame().TitlePointSize());
    return true;
}

void FullPage::SetTexts(const std::string& title, const std::string& text, bool accelerators) {
    // The title and the text always use the same accelerator setting.
    UseAccelerators(IDC_STATIC_FULL_TITLE, accelerators);
    UseAccelerators(IDC_STATIC_FULL_TEXT, accelerators);
    SetLabel(IDC_STATIC_FULL_TITLE, title);
    SetLabel(IDC_STATIC_FULL_TEXT, text);
}

}  // namespace wizard
