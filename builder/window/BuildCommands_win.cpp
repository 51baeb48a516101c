/*
 * Runs the Build and Test commands from the main window. BuildCommand and TestCommand store the
 * pages into the project, wrap the PageHost in a BuildHost adapter and call RunBuildCommand or
 * RunTestCommand. A build runs the pre-build checks with CheckObserver showing their prompts and
 * moving to pages and fields, reloads the pages, then opens the build dialog. Test starts the
 * existing setup file or offers to build it first.
 */
#include "builder/window/BuildCommands_win.h"

#include "builder/package/OutputPaths.h"
#include "builder/package/PrebuildChecks.h"
#include "builder/window/BuildDialog_win.h"
#include "builder/window/BuildShell_win.h"
#include "shared/fs/FileIo.h"
#include "shared/win/Process.h"

namespace window {
namespace {

// The pre-build checks' observer on the window's thread: message boxes over the main window, pages
// and fields through the host.
class CheckObserver : public build::BuildObserver {
public:
    CheckObserver(HWND owner, BuildHost& host) : owner_(owner), host_(host) {}

    void Warning(const build::Prompt& prompt) override { ShowPrompt(owner_, prompt); }
    void Error(const build::Prompt& prompt) override { ShowPrompt(owner_, prompt); }
    build::Answer Question(const build::Prompt& prompt) override { return ShowPrompt(owner_, prompt); }
    void ShowPage(const std::string& pageAndTab) override { host_.ShowPage(pageAndTab); }
    void FocusField(const std::string& field) override { host_.FocusField(field); }
    // Starts the target as a program launch with only its file set.
    void OpenExternal(const std::string& target) override {
        sys::Launch launch;
        launch.file = target;
        sys::StartProgram(launch);
    }

private:
    HWND owner_;
    BuildHost& host_;
};

// The main window as the commands' host.
class PageHostAdapter : public BuildHost {
public:
    explicit PageHostAdapter(PageHost& host) : host_(host) {}
    void ShowPage(const std::string& pageAndTab) override { host_.ShowPageTab(pageAndTab); }
    void FocusField(const std::string& field) override { host_.FocusField(field); }
    void ProjectChanged() override { host_.LoadPages(); }
    void EnableTest(bool enabled) override { host_.EnableTest(enabled); }

private:
    PageHost& host_;
};

// Copies the host's build work folder and first-run flag into the command settings.
BuildCommandSettings SettingsOf(const PageHost& host) {
    BuildCommandSettings settings;
    settings.workDir = host.BuildWorkFolder();
    settings.firstRun = host.FirstRun();
    return settings;
}

}  // namespace

bool RunBuildCommand(HWND owner, project::Project& project, const project::BuilderContext& context,
                     const BuildCommandSettings& settings, BuildHost& host) {
    build::CheckOutcome checks;
    {
        WaitCursor wait;
        CheckObserver observer(owner, host);
        build::CheckOptions options;
        options.firstRun = settings.firstRun;
        checks = build::RunPrebuildChecks(project, context, observer, options);
    }
    // Pages reload from the project whether or not the checks passed.
    host.ProjectChanged();
    if (!checks.passed) return false;

    // Test stays disabled while building and is enabled again only on success.
    host.EnableTest(false);
    build::BuildSettings buildSettings;
    buildSettings.workDir = settings.workDir;
    BuildDialog dialog(project, context, checks, buildSettings);
    const build::BuildResult result = dialog.Run(owner);
    if (result.succeeded) host.EnableTest(true);
    return result.succeeded;
}

bool RunTestCommand(HWND owner, project::Project& project, const project::BuilderContext& context,
                    const BuildCommandSettings& settings, BuildHost& host) {
    // An existing setup file is started at once. Otherwise the author is asked whether to build,
    // and Yes runs the full build with its checks and returns its result.
    const std::string setupFile = build::GetSetupFile(project, context);
    if (fs::FileExists(setupFile)) return StartPackage(setupFile);
    build::Prompt question{context.texts.Get("Messages", 6), build::kProductTitle, build::Icon::Warning,
                           build::Buttons::YesNo};
    if (ShowPrompt(owner, question) != build::Answer::Yes) return false;
    return RunBuildCommand(owner, project, context, settings, host);
}

void BuildCommand(PageHost& host) {
    // Stores the pages first, so the checks and the build see the values still held in the
    // controls.
    host.StorePages();
    PageHostAdapter adapter(host);
    RunBuildCommand(host.OwnerWindow(), host.CurrentProject(), host.Context(), SettingsOf(host), adapter);
}

void TestCommand(PageHost& host) {
    host.StorePages();
    PageHostAdapter adapter(host);
    RunTestCommand(host.OwnerWindow(), host.CurrentProject(), host.Context(), SettingsOf(host), adapter);
}

}  // namespace window
