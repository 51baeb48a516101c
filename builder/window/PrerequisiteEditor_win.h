// The prerequisite editor ("Add Prerequisite", PrerequisiteEditor.rc): name with its presets,
// command with "...", Windows platform, condition match, "Skip if failed to install", and the
// conditions: a type, an object and a value edited through "Add to list", "Change" and "Remove"
// over the list of conditions. The rules without a window live in PrerequisiteRules.h.
//
// The Prerequisites tab keeps one editor for the builder's run: the fields it does not reset for
// Add (name, command, platform, match, skip, and the condition fields) show what the previous use
// left in them.
#pragma once

#include <functional>
#include <string>

#include "builder/project/BuilderText.h"
#include "builder/project/PrerequisiteRules.h"
#include "shared/win/Dialog.h"

namespace window {

class PrerequisiteEditor : public ui::Dialog {
public:
    struct Hooks {
        // "...": a file or link for the command, given the current command; empty when cancelled.
        std::function<std::string(HWND owner, const std::string& command)> chooseCommand;
        std::function<void()> help;
    };
    explicit PrerequisiteEditor(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Add: no conditions and the first condition type, the other fields as the last use left them.
    void ResetForAdd();
    // Edit: the editor shows this prerequisite.
    void Fill(const project::PrerequisiteEdit& edit);

    // Shows the editor modally (adding selects the title); true on OK, with Result() holding the
    // checked prerequisite.
    bool Run(HINSTANCE instance, HWND owner, const project::BuilderTexts& texts, bool adding);
    const project::PrerequisiteEdit& Result() const { return edit_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;

private:
    void ApplyTexts();
    void ShowEdit();
    void ReadFields();
    void ShowConditions(int selected);
    int SelectedCondition() const;
    void ShowConditionType(int position);
    void ConditionTypeChanged();
    void ConditionClicked(int row);
    bool ReadConditionFields(project::PrerequisiteCondition& condition);
    void AddCondition();
    void ChangeCondition();
    void RemoveCondition();
    void NameChosen();
    void ChooseCommand();
    void Accept();

    Hooks hooks_;
    project::PrerequisiteEdit edit_;
    int typePosition_ = 0;
    std::string object_, value_;
    const project::BuilderTexts* texts_ = nullptr;  // during Run
    bool adding_ = true;
};

}  // namespace window
