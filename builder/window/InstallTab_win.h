// The common part of the Installation page's Uninstallation, Updater and Advanced tabs: captions
// from the builder texts, and the modified mark for a control that edits only its own field.
#pragma once

#include <string_view>
#include <vector>

#include "builder/window/BuilderPage_win.h"

namespace window {

class InstallTab : public BuilderPage {
public:
    // A control's caption: builder text section/number, or english where the file has none.
    struct Caption {
        int id;
        int number;
        std::string_view english;
        std::string_view section = "TabInstall";
    };

    InstallTab(PageHost& host, int templateId, std::vector<Caption> captions)
        : BuilderPage(host, templateId), captions_(std::move(captions)) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        for (const Caption& c : captions_) SetItemText(c.id, texts.Get(c.section, c.number, c.english));
    }

protected:
    bool OnCommand(int id, int code, HWND control) override {
        if (!Loading() && (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE)) Host().MarkModified();
        return BuilderPage::OnCommand(id, code, control);
    }

private:
    std::vector<Caption> captions_;
};

}  // namespace window
