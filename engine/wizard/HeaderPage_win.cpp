/*
 * Creates a header page from its template and, on each entry, fills the header from its language
 * section.
 */
#include "engine/wizard/HeaderPage_win.h"

#include "engine/core/RunState.h"
#include "engine/wizard/PageRes.h"
#include "engine/wizard/WizardRun_win.h"

namespace wizard {

HeaderPage::HeaderPage(WizardRun& run, int number, std::string section, int templateId)
    : Page(run.Frame(), number, Panel::Header), run_(run), section_(std::move(section)), templateId_(templateId) {}

bool HeaderPage::Create() { return CreateFromTemplate(templateId_); }

bool HeaderPage::Enter(Direction) {
    // The accelerator option is read again on every entry, so both header labels follow the
    // current state.
    bool accelerators = run_.State().Option(engine::options::kAccelKey);
    UseAccelerators(IDC_STATIC_HEADER_TITLE, accelerators);
    UseAccelerators(IDC_STATIC_HEADER_TEXT, accelerators);
    SetHeader(Text(0), Text(1));
    return true;
}

// Every key is looked up in the section the page was built with.
std::string HeaderPage::Text(int key) { return Run().Text(section_, key); }

}  // namespace wizard
