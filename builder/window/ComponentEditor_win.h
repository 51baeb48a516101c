// The component editor (ComponentEditor.rc), the dialog behind the Custom tab's Add and Edit:
// "Name:", "Description:", "Size:", "Link:" (one of the contents designators typed or chosen, or a
// file of the project picked with "..."), "Enabled:" and "Checked:" ("Yes" or "No"). The tab keeps
// one editor for the builder's run, so Add shows the texts the previous use left in it. The rules
// without a window are in InterfaceRules.h.
#pragma once

#include "builder/project/BuilderText.h"
#include "builder/project/Project.h"
#include "builder/window/EditorDialog_win.h"

namespace window {

class ComponentEditor : public EditorDialog {
public:
    explicit ComponentEditor(PageHost& host);

    // Add: enabled "Yes" and checked "No", the texts as the previous use left them; true on OK with
    // the new row.
    bool Add(project::Record& row);
    // Edit: the editor shows row; true on OK with row replaced.
    bool Edit(project::Record& row);
    // The texts the captions come from once a language was applied; null keeps the designed English.
    void SetTexts(const project::BuilderTexts* texts) { texts_ = texts; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    bool Run(project::Record& row);
    void ApplyTexts();
    project::Record Values() const;
    void Accept();
    void ChooseLink();

    project::Record values_;
    const project::BuilderTexts* texts_ = nullptr;
};

}  // namespace window
