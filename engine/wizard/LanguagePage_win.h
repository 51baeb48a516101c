// The Language page (full panel, shown when the package has more than one language): [Language]
// "0" and "1" and the list of languages. Picking another entry switches the whole wizard to that
// language at once (WizardRun::ChangeLanguage); Enter in the list is Next.
#pragma once

#include "engine/wizard/FullPage_win.h"

namespace wizard {

class LanguagePage : public FullPage {
public:
    explicit LanguagePage(WizardRun& run);

    bool Enter(Direction direction) override;
    void Focus() override;

private:
    void FillTexts();
    bool OnCommand(int id, int code, HWND control) override;
};

}  // namespace wizard
