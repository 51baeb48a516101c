// The builder's main window: the page tree with the five pages and their tabs, the menu, toolbar,
// shortcuts and status bar; the project commands (new, open, save, recent projects); the start-up
// and shut-down sequences with the builder settings, the window's remembered geometry and the
// user-interface language.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/package/UnattendedBuild.h"
#include "builder/project/BuildWorkFolder.h"
#include "builder/window/BuilderPage_win.h"
#include "builder/window/OptionsRules.h"
#include "builder/window/PageTable.h"
#include "builder/window/RecentProjects.h"
#include "builder/window/ScanStatus_win.h"
#include "builder/window/WindowSettings.h"

namespace window {

class MainWindow : public ui::Dialog, public PageHost {
public:
    MainWindow(HINSTANCE instance, std::string builderDir, build::BuilderArguments arguments);
    ~MainWindow() override;

    // Creates and shows the window, runs the first showing (settings, language, command line) and
    // the message loop; returns the program's exit code.
    int Run();

    // PageHost
    HINSTANCE Instance() const override { return instance_; }
    HWND OwnerWindow() const override { return Handle(); }
    project::Project& CurrentProject() override { return project_; }
    project::BuilderContext& Context() override { return context_; }
    const project::BuilderSettings& Settings() const override { return settings_; }
    void MarkModified() override;
    void ChangeProject(const std::function<void(project::Project&)>& change) override;
    void StorePages() override;
    void EnableTest(bool enabled) override;
    void ShowPageTab(const std::string& pageAndTab) override;
    BuilderPage* Tab(int page, int tab) override;
    void FocusField(const std::string& field) override;
    void LoadPages() override;
    void ShowVariablesHelp() override { HelpCommand("Description/2.html"); }
    void ShowFileOptions() override { OptionsCommand(OptionsTab::FileOptions); }
    void ShowPrerequisiteLinks() override { OptionsCommand(OptionsTab::PrerequisiteLinks); }
    std::string BuildWorkFolder() const override { return workFolder_ ? workFolder_->Path() : std::string(); }
    bool FirstRun() const override { return firstRun_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;
    void OnClose() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    struct PageSlot {
        std::vector<std::unique_ptr<BuilderPage>> tabs;  // one per tab; nullptr: an empty tab
        HTREEITEM node = nullptr;
        int activeTab = 0;
    };

    // Start-up and shut-down.
    void FirstShowing();
    void RestoreGeometry();
    void SaveSettingsAtClose();
    void ApplyLanguage(bool force);
    std::string Caption(const TextKey& key, bool fallback = false) const;

    // The window's parts.
    void CreateToolbar();
    void CreateStatusBar();
    void FillPageTree();
    void CreatePages();
    void BuildMenu();
    void BuildRecentMenu();
    void LayoutChildren();
    RECT PageArea() const;
    int SplitterX() const;

    // Pages.
    void ShowPage(int page);
    void ShowTab(int tab);
    void ResetTabs();
    BuilderPage* ActiveTabPage();
    void StoreActiveTab();  // before another tab or page is shown

    // Project commands.
    bool QuerySave();
    void NewProjectCommand();
    void StartNewProject();
    void OpenProjectCommand();
    bool OpenProject(const std::string& path);
    bool SaveCommand();
    bool SaveAsCommand();
    void AfterLoadOrSave(const std::string& path);
    void UpdateCaption();

    // Other commands.
    void HelpCommand(const std::string& topic);
    void OpenFolderCommand(bool projectFolder);
    void OptionsCommand(OptionsTab tab);
    void AboutCommand();
    void StartUpdater(const char* parameter);
    void RecentButtonDropDown(const NMTOOLBARW& toolbar);

    HINSTANCE instance_;
    build::BuilderArguments arguments_;
    project::BuilderContext context_;
    project::BuilderSettings settings_;
    project::Project project_;
    std::optional<project::BuildWorkFolder> workFolder_;
    RecentProjects recent_;
    WindowGeometry geometry_;
    std::array<PageSlot, kPageCount> pages_;
    int currentPage_ = kGeneralPage;
    bool firstShowing_ = true;
    bool firstRun_ = false;    // no builder settings were stored when the builder started
    bool translated_ = false;  // the texts come from the language file, not the designed captions
    bool testEnabled_ = false;
    bool pagesLoaded_ = false;  // the tabs show the project (Store may copy them back)
    bool showingPage_ = false;
    int treeWidth_ = 0;
    bool draggingSplitter_ = false;
    HWND toolbar_ = nullptr;
    HWND statusBar_ = nullptr;
    ScanStatus scanStatus_{context_.texts};  // the folder scans' hourglass and count
    HMENU menu_ = nullptr;
    HMENU recentMenu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

}  // namespace window
