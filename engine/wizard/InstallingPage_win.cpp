/*
 * Shows the install run's task, file and progress on a header page, and starts the run through a
 * posted message.
 */
#include "engine/wizard/InstallingPage_win.h"

#include <commctrl.h>

#include <algorithm>

#include "engine/actions/InstallRunDialogs_win.h"
#include "engine/core/RunState.h"
#include "engine/wizard/InstallingPageRes.h"
#include "engine/wizard/WizardRun_win.h"

namespace wizard {
namespace {

// A message private to this page; receiving it is what starts the install.
constexpr UINT kStartInstallMessage = WM_APP + 10;

}  // namespace

InstallingPage::InstallingPage(WizardRun& run)
    : HeaderPage(run, engine::kPageInstalling, "Install", IDD_PAGE_INSTALLING) {}

bool InstallingPage::Create() {
    // The progress-bar class has to be registered before the template creates the bar.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    if (!HeaderPage::Create()) return false;
    // The range 0..100 matches the values SetProgress clamps to.
    SendMessageW(Item(IDC_PROGRESS_INSTALL), PBM_SETRANGE32, 0, 100);
    return true;
}

// The run starts after the page has been painted, not inside the click on Next.
bool InstallingPage::Enter(Direction direction) {
    HeaderPage::Enter(direction);
    SetTask(Text(2));
    SetFile("");
    SetProgress(0);
    // Before the wizard has been activated the install is not started here; Start must be called
    // later.
    if (Run().Activated()) Start();
    return true;
}

void InstallingPage::Start() {
    // started_ makes sure that entering the page again, or calling Start again, never posts a
    // second start.
    if (!started_) PostMessageW(Handle(), kStartInstallMessage, 0, 0);
    started_ = true;
}

void InstallingPage::Focus() { Frame().FocusButton(WizardFrame::Button::Cancel); }

void InstallingPage::SetTask(const std::string& text) { SetLabel(IDC_STATIC_INSTALL_TASK, text); }
void InstallingPage::SetFile(const std::string& text) { SetLabel(IDC_STATIC_INSTALL_FILE, text); }

void InstallingPage::SetProgress(int percent) {
    SendMessageW(Item(IDC_PROGRESS_INSTALL), PBM_SETPOS, static_cast<WPARAM>(std::clamp(percent, 0, 100)), 0);
}

void InstallingPage::Connect(actions::DialogInstallUi& ui) {
    // The callbacks capture this page, so the page must outlive every use of the ui callbacks.
    ui.onTask = [this](const std::string& text) { SetTask(text); };
    ui.onFile = [this](const std::string& text) { SetFile(text); };
    ui.onProgress = [this](int percent) { SetProgress(percent); };
}

bool InstallingPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // Every other message goes to the base page.
    if (message != kStartInstallMessage) return HeaderPage::OnMessage(message, wParam, lParam, result);
    Run().Install(*this);
    result = TRUE;
    return true;
}

}  // namespace wizard
