/*
 * Runs the package build on a worker thread behind a modal dialog and turns the worker's reports
 * into window updates. Run shows the dialog; OnInit posts a start message, so StartBuild launches
 * the worker only once the dialog is up. The worker's observer sends status texts and prompts,
 * which block until the dialog has handled them, and posts progress and the end. BuildEnded joins
 * the worker, then either closes the dialog or offers Test, Open Folder and Close. The atomic
 * cancel flag is read by the build's AbortRequested and written by Cancel and StopWorker;
 * StopWorker runs after DoModal and in the destructor.
 */
#include "builder/window/BuildDialog_win.h"

#include <commctrl.h>

#include <exception>
#include <string>

#include "builder/window/BuildDialogRes.h"
#include "builder/window/BuildShell_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace window {
namespace {

// Worker to dialog. Status and prompts are sent (the worker waits, its data stays valid), progress
// and the end are posted.
constexpr UINT kStatusMessage = WM_APP + 1;    // lParam: const std::string*
constexpr UINT kProgressMessage = WM_APP + 2;  // wParam: percent
constexpr UINT kPromptMessage = WM_APP + 3;    // lParam: PromptCall*
constexpr UINT kEndedMessage = WM_APP + 4;
constexpr UINT kStartMessage = WM_APP + 5;  // posted by OnInit: the build starts once the dialog shows

// Lives on the worker's stack inside Ask; the dialog writes answer into it before SendMessageW
// returns to the worker.
struct PromptCall {
    const build::Prompt* prompt;
    build::Answer answer;
};

void ShowItem(HWND item, bool shown) { ShowWindow(item, shown ? SW_SHOW : SW_HIDE); }

}  // namespace

// The build's observer on the worker thread: everything it shows goes through the dialog.
class BuildDialog::WorkerObserver : public build::BuildObserver {
public:
    // cancel refers to the dialog's own flag; the observer exists only inside the worker lambda,
    // which the dialog joins before it goes away.
    WorkerObserver(HWND dialog, const std::atomic<bool>& cancel) : dialog_(dialog), cancel_(cancel) {}

    void Status(const std::string& text) override {
        // Passing the string's address works only because SendMessageW waits until the dialog has
        // copied the text into the status control.
        SendMessageW(dialog_, kStatusMessage, 0, reinterpret_cast<LPARAM>(&text));
    }
    // The percent travels in wParam by value, so posting needs no data that must outlive the call.
    void Progress(int percent) override { PostMessageW(dialog_, kProgressMessage, static_cast<WPARAM>(percent), 0); }
    void Warning(const build::Prompt& prompt) override { Ask(prompt); }
    void Error(const build::Prompt& prompt) override { Ask(prompt); }
    build::Answer Question(const build::Prompt& prompt) override { return Ask(prompt); }
    // The build polls this at its cancel points; a confirmed Cancel or StopWorker makes it true.
    bool AbortRequested() override { return cancel_.load(); }

private:
    build::Answer Ask(const build::Prompt& prompt) {
        PromptCall call{&prompt, prompt.safeAnswer};
        // A dialog that is already gone answers 0: the call keeps the safe answer.
        SendMessageW(dialog_, kPromptMessage, 0, reinterpret_cast<LPARAM>(&call));
        return call.answer;
    }

    HWND dialog_;
    const std::atomic<bool>& cancel_;
};

BuildDialog::BuildDialog(project::Project& project, const project::BuilderContext& context,
                         const build::CheckOutcome& checks, const build::BuildSettings& settings)
    : project_(project), context_(context), checks_(checks), settings_(settings) {}

BuildDialog::~BuildDialog() { StopWorker(); }

build::BuildResult BuildDialog::Run(HWND owner) {
    // Registers the progress-bar class before the dialog template creates its progress control.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The worker refers to this dialog's members and window, so it is stopped and joined before an
    // exception from the dialog leaves Run.
    try {
        DoModal(GetModuleHandleW(nullptr), IDD_BUILD, owner);
    } catch (...) {
        StopWorker();
        throw;
    }
    StopWorker();  // normally ended already; after a failure of the dialog itself it is stopped here
    return result_;
}

std::string BuildDialog::Text(int number, const char* fallback) const {
    return context_.texts.Get("Build", number, fallback);
}

bool BuildDialog::OnInit() {
    SetTitle(Text(0, "Build"));
    SetItemText(IDC_BUTTON_BUILD_OPEN_FOLDER, Text(1, "Open Folder"));
    // The Test button's caption comes from the Menu section's entry 21 rather than the Build
    // section.
    SetItemText(IDC_BUTTON_BUILD_TEST, context_.texts.Get("Menu", 21, "&Test"));
    SetItemText(IDCANCEL, Text(7, "Cancel"));
    SetItemText(IDC_STATIC_BUILD_STATUS, Text(8, ""));
    // A range of 0 to 100 matches the percent values the build reports through Progress.
    SendMessageW(Item(IDC_PROGRESS_BUILD), PBM_SETRANGE32, 0, 100);
    SendMessageW(Item(IDC_PROGRESS_BUILD), PBM_SETPOS, 0, 0);
    PostMessageW(Handle(), kStartMessage, 0, 0);
    return true;
}

void BuildDialog::StartBuild() {
    // The flag is cleared for each start, so a Cancel confirmed during an earlier build does not
    // stop this one.
    cancel_ = false;
    worker_ = std::thread([this, dialog = Handle()] {
        WorkerObserver observer(dialog, cancel_);
        try {
            // While the worker runs, only it writes result_; the window thread reads result_ only
            // after BuildEnded has joined the worker.
            result_ = build::BuildPackage(project_, context_, checks_, observer, settings_);
        } catch (const std::exception& e) {
            // An exception becomes a reset result and is shown through the same Error prompt path
            // as the build's own errors, with OK as its safe answer.
            result_ = {};
            observer.Error({std::string("The build stopped: ") + e.what(), build::kProductTitle, build::Icon::Error,
                            build::Buttons::Ok, false, build::Answer::Ok});
        }
        // Posted last, after result_ is set; if the dialog's window no longer exists the post
        // simply fails.
        PostMessageW(dialog, kEndedMessage, 0, 0);
    });
}

void BuildDialog::StopWorker() {
    // Setting the flag first lets a running build stop at its next cancel point, so the join does
    // not wait for the whole build.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// On the window's thread, after the worker's last message: the worker has ended or is ending.
void BuildDialog::BuildEnded() {
    if (worker_.joinable()) worker_.join();
    ended_ = true;
    // A failed or cancelled build closes the dialog at once, and Run returns result_ without
    // succeeded.
    if (!result_.succeeded) {
        End(IDCANCEL);
        return;
    }
    SendMessageW(Item(IDC_PROGRESS_BUILD), PBM_SETPOS, 100, 0);
    ShowItem(Item(IDC_BUTTON_BUILD_TEST), true);
    ShowItem(Item(IDC_BUTTON_BUILD_OPEN_FOLDER), true);
    SetItemText(IDCANCEL, Text(26, "Close"));
    // Close becomes the default button and takes the focus, so Enter closes the finished dialog.
    SendMessageW(Handle(), DM_SETDEFID, IDCANCEL, 0);
    SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
}

void BuildDialog::CancelOrClose() {
    // After the end, the Cancel button reads Close and ends the dialog with IDOK.
    if (ended_) {
        End(IDOK);
        return;
    }
    if (cancel_) return;  // confirmed already; the dialog closes when the worker stops
    build::Prompt question{Text(2, "Do you want to cancel the build?"), build::kProductTitle, build::Icon::Question,
                           build::Buttons::YesNo};
    // The message box runs its own message loop, so the worker's status, progress and end messages
    // are still handled while the question is open.
    const bool yes = ShowPrompt(Handle(), question) == build::Answer::Yes;
    // The build may have ended while the question was open: a finished build is not undone.
    if (ended_) return;
    cancel_ = yes;
    // Disabling Cancel keeps the question from being asked again; the dialog then closes through
    // BuildEnded once the worker reports its end.
    if (yes) EnableWindow(Item(IDCANCEL), FALSE);
}

void BuildDialog::Test() {
    EnableWindow(Item(IDC_BUTTON_BUILD_TEST), FALSE);
    const std::string& setupFile = result_.setupFile;
    // A missing package ends the dialog without starting anything, and a failed start is not
    // reported.
    if (fs::FileExists(setupFile)) StartPackage(setupFile);
    End(IDOK);
}

void BuildDialog::OpenFolder() {
    const std::string& setupFile = result_.setupFile;
    if (!fs::FileExists(setupFile)) {
        // Information entry 7 is shown instead of opening the file manager when the package is
        // missing.
        ShowPrompt(Handle(), {context_.texts.Get("Information", 7), build::kProductTitle});
        return;
    }
    ShowInFolder(setupFile);
}

bool BuildDialog::OnCommand(int id, int code, HWND) {
    // Only button clicks are handled here; other notifications get the default handling.
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDCANCEL: CancelOrClose(); return true;
        case IDC_BUTTON_BUILD_TEST: Test(); return true;
        case IDC_BUTTON_BUILD_OPEN_FOLDER: OpenFolder(); return true;
        default: return false;
    }
}

// Closing the window from its title bar takes the same path as Cancel, so it asks first and never
// leaves the worker running.
void BuildDialog::OnClose() { CancelOrClose(); }

bool BuildDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case kStartMessage: StartBuild(); break;
        // lParam points at the worker's string, which is still valid because the worker is blocked
        // in SendMessageW.
        case kStatusMessage: SetItemText(IDC_STATIC_BUILD_STATUS, *reinterpret_cast<const std::string*>(lParam)); break;
        case kProgressMessage: SendMessageW(Item(IDC_PROGRESS_BUILD), PBM_SETPOS, wParam, 0); break;
        case kPromptMessage: {
            auto* call = reinterpret_cast<PromptCall*>(lParam);
            // The answer is written into the worker's PromptCall before the send returns, and Ask
            // then reads it.
            call->answer = ShowPrompt(Handle(), *call->prompt);
            break;
        }
        case kEndedMessage: BuildEnded(); break;
        default: return false;
    }
    result = TRUE;
    return true;
}

}  // namespace window
