// The page table: the page object for each page number 1..10 (engine::Page), made when the wizard
// first shows a page. A page number without its page (nullptr) is skipped like a page switched off.
#pragma once

#include <memory>

namespace wizard {

class Page;
class WizardRun;

std::unique_ptr<Page> MakePage(WizardRun& run, int number);
// The pages between the Welcome and the Finish page (License to Installing), which every wizard
// shares; nullptr for the others. A program with its own Language, Welcome and Finish pages makes
// the rest with this and links none of the Classic ones.
std::unique_ptr<Page> MakeInnerPage(WizardRun& run, int number);

// Makes a wizard's page objects: MakePage, or a program's own table that replaces some of its pages.
using PageMaker = std::unique_ptr<Page> (*)(WizardRun& run, int number);

}  // namespace wizard
