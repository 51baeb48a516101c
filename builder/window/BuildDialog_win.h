// The Build dialog: shows the build's status line and progress while the package build runs on a
// worker thread, asks the build's questions over itself, and ends with Test and Open Folder.
//
// The worker never touches a window: it hands status texts and message boxes to the dialog with
// SendMessage (so it waits for the answer) and progress with PostMessage; the cancel flag is the
// only state both threads write. Cancel asks first; a confirmed Cancel stops the build at its next
// cancel point, and the dialog closes once the worker has ended, so the project is never touched by
// two threads. A build that fails or is cancelled closes the dialog; one that succeeds leaves it
// open with "Test", "Open Folder" and "Close".
#pragma once

#include <atomic>
#include <thread>

#include "builder/package/PackageBuild.h"
#include "builder/package/PrebuildChecks.h"
#include "shared/win/Dialog.h"

namespace window {

class BuildDialog : public ui::Dialog {
public:
    BuildDialog(project::Project& project, const project::BuilderContext& context, const build::CheckOutcome& checks,
                const build::BuildSettings& settings);
    ~BuildDialog() override;

    // Shows the dialog modally over owner and returns when it is closed, with the build's outcome.
    build::BuildResult Run(HWND owner);

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnClose() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    class WorkerObserver;

    std::string Text(int number, const char* fallback) const;
    void StartBuild();
    void BuildEnded();
    void CancelOrClose();
    void Test();
    void OpenFolder();
    void StopWorker();

    project::Project& project_;
    const project::BuilderContext& context_;
    const build::CheckOutcome& checks_;
    const build::BuildSettings& settings_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool ended_ = false;  // the worker has reported its end (on the window's thread)
    build::BuildResult result_;
};

}  // namespace window
