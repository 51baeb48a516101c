/*
 * Builds the Modern engine's page for a page number: the Language, Welcome and Finish pages get
 * Modern versions, and every other number goes to the wizard's inner pages.
 */
#include "engine/modern/ModernPages_win.h"

#include "engine/core/RunState.h"
#include "engine/modern/ModernFullPage_win.h"
#include "engine/modern/ModernWelcomePage_win.h"
#include "engine/wizard/FinishPage_win.h"
#include "engine/wizard/LanguagePage_win.h"

namespace modern {

std::unique_ptr<wizard::Page> MakePage(wizard::WizardRun& run, int number) {
    switch (number) {
        case engine::kPageLanguage: return std::make_unique<ModernFullPage<wizard::LanguagePage>>(run);
        case engine::kPageWelcome: return std::make_unique<ModernWelcomePage>(run);
        case engine::kPageFinish: return std::make_unique<ModernFullPage<wizard::FinishPage>>(run);
    }
    // Any number not listed above, including the License and Installing pages, is built by the
    // wizard's own table.
    return wizard::MakeInnerPage(run, number);
}

}  // namespace modern
