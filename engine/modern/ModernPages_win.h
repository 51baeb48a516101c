// The page table of the Modern-interface engine: the Modern welcome window as the Welcome page, the
// Language and Finish pages in the Modern look (ModernFullPage_win.h) and the wizard's inner pages
// (wizard::MakeInnerPage).
#pragma once

#include <memory>

#include "engine/wizard/WizardPages_win.h"

namespace modern {

std::unique_ptr<wizard::Page> MakePage(wizard::WizardRun& run, int number);

}  // namespace modern
