/*
 * Holds the code shared by the Interface tabs and picks a tab by its position. Each tab passes its
 * captions, control rules and field names to InterfaceTab. Retranslate writes the captions from
 * the builder texts, and ApplyControls enables or shows controls from InterfaceControlsOf. Change
 * applies a project rule in a fixed order: the tab's controls are stored, the rule runs, the
 * project is marked modified and the tab is loaded again, or the host does this for every tab.
 * ChooseFile turns a picked file into the form the project keeps.
 */
#include "builder/window/InterfacePage_win.h"

#include "builder/project/InterfaceRules.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/FilePicker_win.h"
#include "builder/window/RelativeFile_win.h"
#include "shared/fs/FileIo.h"

namespace window {

// Positions 0 to 4 give Main, Languages, User Information, Custom and Finish; any other position
// gives nullptr.
std::unique_ptr<BuilderPage> CreateInterfaceTab(PageHost& host, int tab) {
    switch (tab) {
        case 0: return CreateInterfaceMainTab(host);
        case 1: return CreateInterfaceLanguagesTab(host);
        case 2: return CreateInterfaceUserTab(host);
        case 3: return CreateInterfaceCustomTab(host);
        case 4: return CreateInterfaceFinishTab(host);
        default: return nullptr;
    }
}

// A negative number gives the English caption without its suffix. Only the listed keys pass the
// English text to Get as a default. For example {IDC_STATIC_MAIN_THEME, 3, "Interface",
// "TreeView", ":"} gives the TreeView text for 3, or "Interface" when it is missing, followed by
// ":". TabInterface 81 is not in the list, while 75 is.
std::string InterfaceTab::Caption(const project::BuilderTexts& texts, const InterfaceCaption& c) {
    if (c.number < 0) return std::string(c.english);
    // The keys whose missing text falls back to the designed caption.
    const bool fallback = (c.section == "TabInterface" && (c.number == 32 || (c.number >= 70 && c.number != 81))) ||
                          (c.section == "TabSystem" && c.number == 37) || c.section == "TreeView" ||
                          c.section == "Buttons";
    std::string text = fallback ? texts.Get(c.section, c.number, c.english) : texts.Get(c.section, c.number);
    return text + std::string(c.suffix);
}

void InterfaceTab::Retranslate(const project::BuilderTexts& texts) {
    // Kept for Texts(), which stays null until the first call. Captions with a negative number are
    // skipped, so their designed text stays.
    texts_ = &texts;
    for (const InterfaceCaption& c : captions_) {
        if (c.number >= 0) SetItemText(c.id, Caption(texts, c));
    }
}

bool InterfaceTab::HasField(const std::string& field) const {
    // A linear search over the tab's field names.
    for (const auto& [name, id] : fields_) {
        if (name == field) return true;
    }
    return false;
}

void InterfaceTab::FocusField(const std::string& field) {
    // Every matching entry takes focus in turn, so the last match keeps it.
    for (const auto& [name, id] : fields_) {
        if (name == field) SetFocus(Item(id));
    }
}

// One InterfaceControls member can drive several controls. For example, classicBitmapsShown shows
// or hides the wizard and header label, edit and button together.
void InterfaceTab::ApplyControls(const project::Project& project) {
    const project::InterfaceControls allowed = project::InterfaceControlsOf(project);
    for (const ControlRule& rule : rules_) {
        if (rule.shows) {
            ShowItem(rule.id, allowed.*rule.allowed);
        } else {
            EnableItem(rule.id, allowed.*rule.allowed);
        }
    }
}

void InterfaceTab::Change(const std::function<void(project::Project&)>& rule, bool otherTabs) {
    // The host stores and reloads every tab around the rule.
    if (otherTabs) {
        Host().ChangeProject(rule);
        return;
    }
    project::Project& p = Host().CurrentProject();
    // Storing first keeps unsaved edits in this tab, because the Load that follows rewrites every
    // control from the project.
    Store(p);
    rule(p);
    p.SetModified();
    Load(p);
}

void InterfaceTab::SwitchBox(int id, const std::function<void(project::Project&, bool)>& rule, bool otherTabs) {
    // The click has already flipped the box. Suppose the box was off: on is true, and the box is
    // set back to off so that Store writes false. The rule then receives true and switches the
    // project itself.
    const bool on = IsChecked(id);
    SetChecked(id, !on);
    Change([&rule, on](project::Project& p) { rule(p, on); }, otherTabs);
}

bool InterfaceTab::OnCommand(int id, int code, HWND control) {
    // Load runs under WhileLoading, so the notifications sent while controls are filled do not
    // mark the project modified.
    if (!Loading() && (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
        Host().MarkModified();
    }
    return BuilderPage::OnCommand(id, code, control);
}

std::string InterfaceTab::ChooseFile(const wchar_t* filter, const std::string& current,
                                     const std::string& startFolder) {
    project::Project& p = Host().CurrentProject();
    const project::BuilderContext& context = Host().Context();
    FilePick pick;
    pick.filter = filter;
    pick.folder = startFolder;
    // When the current value resolves to a path whose folder exists, that folder replaces
    // startFolder.
    if (!current.empty()) {
        const std::string resolved = project::ResolveProjectPath(current, p, context);
        if (fs::DirectoryExists(project::FolderOf(resolved))) pick.folder = project::FolderOf(resolved);
    }
    std::string chosen = PickFile(Host().OwnerWindow(), pick);
    if (chosen.empty()) return {};
    // With relative paths on, a file outside the project folder leads to a question about copying
    // it.
    if (Host().Settings().options.relativePath) {
        chosen =
            KeepRelativeFile(Host().OwnerWindow(), chosen, project::ProjectFolder(p, context), OutsideFile::kAskToCopy);
    }
    return project::WithBuilderFolderVariable(chosen, context.builderDir);
}

}  // namespace window
