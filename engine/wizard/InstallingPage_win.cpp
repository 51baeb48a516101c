#include "engine/wizard/InstallingPage_win.h"

#include <commctrl.h>

#include <algorithm>

#include "engine/actions/InstallRunDialogs_win.h"
#include "engine/wizard/InstallingPageRes.h"

namespace wizard {

bool InstallingPage::Create(HINSTANCE instance) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    if (!Page::Create(instance, IDD_PAGE_INSTALLING)) return false;
    SendMessageW(Item(IDC_PROGRESS_INSTALL), PBM_SETRANGE32, 0, 100);
    return true;
}

void InstallingPage::SetTask(const std::string& text) { SetLabel(IDC_STATIC_INSTALL_TASK, text); }
void InstallingPage::SetFile(const std::string& text) { SetLabel(IDC_STATIC_INSTALL_FILE, text); }

void InstallingPage::SetProgress(int percent) {
    SendMessageW(Item(IDC_PROGRESS_INSTALL), PBM_SETPOS, static_cast<WPARAM>(std::clamp(percent, 0, 100)), 0);
}

void InstallingPage::Connect(actions::DialogInstallUi& ui) {
    ui.onTask = [this](const std::string& text) { SetTask(text); };
    ui.onFile = [this](const std::string& text) { SetFile(text); };
    ui.onProgress = [this](int percent) { SetProgress(percent); };
}

}  // namespace wizard
