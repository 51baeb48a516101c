// The Interface page's five tabs: Main, Languages, User Information, Custom and Finish. Each tab
// fills its controls from the project, enables them from InterfaceControlsOf (InterfaceSwitches.h)
// and runs a box's change rule on the project when the author switches it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/project/InterfaceSwitches.h"
#include "builder/window/BuilderPage_win.h"

namespace window {

// The tab of the Interface page at position tab (0 Main ... 4 Finish).
std::unique_ptr<BuilderPage> CreateInterfaceTab(PageHost& host, int tab);

std::unique_ptr<BuilderPage> CreateInterfaceMainTab(PageHost& host);
std::unique_ptr<BuilderPage> CreateInterfaceLanguagesTab(PageHost& host);
std::unique_ptr<BuilderPage> CreateInterfaceUserTab(PageHost& host);
std::unique_ptr<BuilderPage> CreateInterfaceCustomTab(PageHost& host);
std::unique_ptr<BuilderPage> CreateInterfaceFinishTab(PageHost& host);

// A control's caption as a builder text: section/number with the designed English caption (number
// -1: the designed caption always) and a suffix (":") added to the text.
struct InterfaceCaption {
    int id;
    int number;
    std::string_view english;
    std::string_view section = "TabInterface";
    std::string_view suffix = {};
};

// A control and the InterfaceControls member that enables it (or shows it, for shown rows).
struct ControlRule {
    int id;
    bool project::InterfaceControls::*allowed;
    bool shows = false;  // shows or hides instead of enabling
};

// The shared part of the Interface tabs: captions, the modified mark for plain edits, and the
// change rules.
class InterfaceTab : public BuilderPage {
public:
    InterfaceTab(PageHost& host, int templateId, std::vector<InterfaceCaption> captions, std::vector<ControlRule> rules,
                 std::vector<std::pair<std::string_view, int>> fields = {})
        : BuilderPage(host, templateId),
          captions_(std::move(captions)),
          rules_(std::move(rules)),
          fields_(std::move(fields)) {}

    void Retranslate(const project::BuilderTexts& texts) override;
    bool HasField(const std::string& field) const override;
    void FocusField(const std::string& field) override;

    // The builder text of section/number, with the designed English text for the keys that fall
    // back to it.
    static std::string Caption(const project::BuilderTexts& texts, const InterfaceCaption& caption);

protected:
    // Enables and shows the controls of the rules for project.
    void ApplyControls(const project::Project& project);
    // Runs a change rule: this tab is stored, rule changes the project, the project is marked
    // modified and the tab is loaded again. A rule that changes fields of other tabs goes through
    // the main window (every tab stored before and loaded after).
    void Change(const std::function<void(project::Project&)>& rule, bool otherTabs = false);
    // The author switched box id: the box is put back and rule switches it on the project, so that
    // the rule sees the state before the click.
    void SwitchBox(int id, const std::function<void(project::Project&, bool)>& rule, bool otherTabs = false);
    // Edits, boxes and choices without a rule of their own mark the project modified.
    bool OnCommand(int id, int code, HWND control) override;
    // A file chosen for a field: the builder's folder as "<VIDir>" and, when the project keeps
    // relative paths, the relative-path question (RelativeFile_win.h). Empty when cancelled.
    std::string ChooseFile(const wchar_t* filter, const std::string& current, const std::string& startFolder);
    const project::BuilderTexts* Texts() const { return texts_; }

private:
    std::vector<InterfaceCaption> captions_;
    std::vector<ControlRule> rules_;
    std::vector<std::pair<std::string_view, int>> fields_;  // project field name -> control
    const project::BuilderTexts* texts_ = nullptr;          // set once a language was applied
};

}  // namespace window
