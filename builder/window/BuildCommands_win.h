// The main window's Build (F9) and Test (F8) commands. Build runs the pre-build checks on the
// window's thread and, when they pass, the Build dialog, whose build runs the same pipeline as the
// unattended builders on a worker thread while the main window is disabled. Test starts the built
// package, or offers to build it first.
#pragma once

#include <windows.h>

#include <string>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"
#include "builder/window/BuilderPage_win.h"

namespace window {

// What the commands ask of the main window around them. Every call comes on the window's thread.
class BuildHost {
public:
    virtual ~BuildHost() = default;
    // A check points the author at a page and tab ("General/Output") and at a field (the project
    // model's field name, e.g. "appName").
    virtual void ShowPage(const std::string& pageAndTab) { (void)pageAndTab; }
    virtual void FocusField(const std::string& field) { (void)field; }
    // The checks completed or changed project fields (output file name, program group, an added
    // product icon, ...): the pages show the project again.
    virtual void ProjectChanged() {}
    // The Test command's state: off from the start of a build until a build succeeds.
    virtual void EnableTest(bool enabled) { (void)enabled; }
};

struct BuildCommandSettings {
    std::string workDir;    // the run's build working folder (project::BuildWorkFolder)
    bool firstRun = false;  // the builder has no saved settings yet
};

// Checks, then the Build dialog over owner. True when a package was built.
bool RunBuildCommand(HWND owner, project::Project& project, const project::BuilderContext& context,
                     const BuildCommandSettings& settings, BuildHost& host);

// Opens the package GetSetupFile names in its folder; when it does not exist yet, asks (builder
// message Messages/6) and on Yes runs the Build command. True when a package was started or built.
bool RunTestCommand(HWND owner, project::Project& project, const project::BuilderContext& context,
                    const BuildCommandSettings& settings, BuildHost& host);

// The main window's commands: store every tab, then run the commands above with the main window
// as their host.
void BuildCommand(PageHost& host);
void TestCommand(PageHost& host);

}  // namespace window
