// The Readme and License pages (header panel): the caption above the text (key "2" of their
// section) and the document, "R" or "L" + language + ".rtf" from the setup temporary folder
// (PageTexts.h DocumentFile), loaded each time the page is shown; links open with the shell.
// The License page adds: the Print link (unless "-hideprint"), and either the acceptance box
// ([Setup] "AcceptAgreement": Next only while it is ticked) or the caption below the text with
// Next reading [Buttons] "11".
#pragma once

#include <string>

#include "engine/wizard/HeaderPage_win.h"

namespace wizard {

class DocumentPage : public HeaderPage {
public:
    DocumentPage(WizardRun& run, int number, std::string section, int templateId, std::string filePrefix);

    bool Create() override;
    bool Enter(Direction direction) override;

protected:
    std::string DocumentPath();
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;

private:
    std::string filePrefix_;
};

class ReadmePage : public DocumentPage {
public:
    explicit ReadmePage(WizardRun& run);
};

class LicensePage : public DocumentPage {
public:
    explicit LicensePage(WizardRun& run);

    bool Enter(Direction direction) override;
    void Focus() override;
    bool NextAllowed() override;

private:
    bool UsesAcceptance();
    bool OnCommand(int id, int code, HWND control) override;
    void Print();
};

}  // namespace wizard
