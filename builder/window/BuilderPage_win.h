// A tab of the builder's main window: one class plus one dialog resource (DLG_PAGE_STYLE), created
// hidden as a child of the main window and shown in its page area below the tab strip. Each of
// the five pages (General ... Register) is a row of such tabs (PageTable.h); PageFactory_win.cpp
// says which class serves which tab, and a tab without a class shows an empty area.
//
// How the main window drives every tab the same way:
//   Create(parent)   once, when the window starts: the hidden child window from the resource.
//   Retranslate(t)   after Create and whenever the user-interface language is applied: every
//                    caption from the builder texts (a choice list keeps its selected position).
//   Load(project)    after a project was created or loaded, and after ChangeProject: fills the
//                    controls from the model.
//   Store(project)   before the model is used (save, build, ChangeProject, tab switch): copies
//                    the controls into the model. Store never validates and never asks.
//   Layout(w, h)     the page area's size in pixels whenever it changes (the tab is placed at its
//                    top-left corner); controls that stretch follow it.
//   HasField(name)   whether the tab shows a project field (named as in the model: "appName"), for
//   FocusField(name) the checks that point the author at a field; FocusField focuses its control.
// A control change that only edits its own field calls PageHost::MarkModified; a change that touches
// fields another tab shows (a change rule) goes through PageHost::ChangeProject, so that every tab
// is stored before the rule runs and loaded after it.
//
// Resource ids: the main window and the General page use 3000-3499, the Installation Files tab and
// the build dialog 3500-3999, further tabs 4000 and up (a range per page).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/BuilderSettings.h"
#include "builder/project/Project.h"
#include "shared/win/Dialog.h"

namespace window {

class BuilderPage;

// What a tab may ask of the main window.
class PageHost {
public:
    virtual ~PageHost() = default;
    virtual HINSTANCE Instance() const = 0;
    virtual HWND OwnerWindow() const = 0;  // the main window, owner of message boxes and dialogs
    virtual project::Project& CurrentProject() = 0;
    // The builder's folder, Documents folder, texts and command-line switches.
    virtual project::BuilderContext& Context() = 0;
    // The builder settings in force (the Options dialog's options, the start-up choices).
    virtual const project::BuilderSettings& Settings() const = 0;
    // Sets the project's modified flag.
    virtual void MarkModified() = 0;
    // Stores every tab, runs change on the project, marks it modified and loads every tab again.
    virtual void ChangeProject(const std::function<void(project::Project&)>& change) = 0;
    // Stores every tab into the project.
    virtual void StorePages() = 0;
    // The Test command (F8 and the Project menu): enabled after a build succeeded.
    virtual void EnableTest(bool enabled) = 0;
    // For the Build command: selects a page and tab as the pre-build checks name them ("General/
    // Output": the page's and the tab's English captions) and focuses a field by its project model
    // name ("appName"); loads every tab from the project without storing them first (the checks
    // completed fields); the run's build working folder; whether the builder started without saved
    // settings.
    virtual void ShowPageTab(const std::string& pageAndTab) { (void)pageAndTab; }
    virtual void FocusField(const std::string& field) { (void)field; }
    virtual void LoadPages() {}
    virtual std::string BuildWorkFolder() const { return {}; }
    virtual bool FirstRun() const { return false; }
    // For the Files and Folders tab: the Options dialog on its "File Options" tab (the options may
    // change: the tabs are loaded again), and the installer-variables help topic.
    virtual void ShowFileOptions() {}
    // For the Prerequisites tab's "View && edit links...": the Options dialog on its "Prerequisite
    // Links" tab; the tabs are loaded again afterwards.
    virtual void ShowPrerequisiteLinks() {}
    virtual void ShowVariablesHelp() {}
    // A tab by page number (PageTable.h) and position, for a command that continues on another tab;
    // nullptr for a tab without controls.
    virtual BuilderPage* Tab(int page, int tab) {
        (void)page;
        (void)tab;
        return nullptr;
    }
};

class BuilderPage : public ui::Dialog {
public:
    BuilderPage(PageHost& host, int templateId) : host_(host), templateId_(templateId) {}

    // Creates the hidden child window; false when the template is missing.
    virtual bool Create(HWND parent);
    virtual void Retranslate(const project::BuilderTexts&) {}
    virtual void Load(const project::Project&) {}
    virtual void Store(project::Project&) {}
    virtual void Layout(int /*width*/, int /*height*/) {}
    // Whether the tab shows the project field of this model name ("appName"), and giving its
    // control the keyboard focus.
    virtual bool HasField(const std::string& /*field*/) const { return false; }
    virtual void FocusField(const std::string& /*field*/) {}

protected:
    PageHost& Host() { return host_; }

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enabled);
    void ShowItem(int id, bool shown);
    // A drop-down list: its entries (the selected position is kept when it is still inside), the
    // selected position (-1 none) and selecting one.
    void SetChoices(int id, const std::vector<std::string>& entries);
    int Choice(int id) const;
    void SetChoice(int id, int position);
    // The change notifications of edit fields are ignored while a tab loads its controls.
    bool Loading() const { return loading_; }
    // Runs fill with Loading() true.
    void WhileLoading(const std::function<void()>& fill);

private:
    PageHost& host_;
    int templateId_;
    bool loading_ = false;
};

// The tab class of page (1..5) and tab (from 0); nullptr for a tab whose controls are not built.
std::unique_ptr<BuilderPage> CreateTabPage(PageHost& host, int page, int tab);

}  // namespace window
