// vwizardpreview: shows the wizard frame with one page filled with sample texts, for screenshots of
// the pages at the screen's resolution (set the prefix's DPI before starting it). Runs until the
// window is closed.
//   vwizardpreview welcome|installing [<font name> [<point size>]]
// Exit code 0 after the window closed, 2 on a usage error, 3 when a window cannot be created.
#include <windows.h>

#include <memory>
#include <string>

#include "engine/wizard/InstallingPage_win.h"
#include "engine/wizard/WelcomePage_win.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/text/Text.h"

using wizard::WizardFrame;

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::wstring which = argv[1];
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WizardFrame frame;
    if (!frame.Create(instance)) return 3;
    if (argc >= 3) frame.SetFont(text::WideToUtf8(argv[2]), argc >= 4 ? _wtoi(argv[3]) : 8);
    frame.SetTitle("Sample Application 1.0 Setup");
    frame.SetButtonText(WizardFrame::Button::Back, "< Back");
    frame.SetButtonText(WizardFrame::Button::Next, "Next >");
    frame.SetButtonText(WizardFrame::Button::Cancel, "Cancel");
    frame.onCloseRequest = [&] { frame.Close(0); };

    std::unique_ptr<wizard::Page> page;
    if (which == L"welcome") {
        auto welcome = std::make_unique<wizard::WelcomePage>(frame);
        if (!welcome->Create(instance, 10)) return 3;
        welcome->SetTexts("Welcome to the Sample Application Setup Wizard",
                          "This will install Sample Application 1.0 on your computer.\r\n\r\n"
                          "It is recommended that you close all other applications before continuing.");
        welcome->SetCopyright("Copyright \xC2\xA9 2026 Sample Company");
        frame.ShowButton(WizardFrame::Button::Back, false);
        page = std::move(welcome);
    } else if (which == L"installing") {
        auto installing = std::make_unique<wizard::InstallingPage>(frame);
        if (!installing->Create(instance)) return 3;
        installing->SetHeader("Installing", "Please wait while Sample Application is installed.");
        installing->SetTask("Extracting files...");
        installing->SetFile("C:\\Program Files\\Sample\\..\\sample.dll");
        installing->SetProgress(40);
        frame.ShowButton(WizardFrame::Button::Back, false);
        frame.ShowButton(WizardFrame::Button::Next, false);
        page = std::move(installing);
    } else {
        return 2;
    }
    page->Show();
    frame.Show();
    frame.FocusButton(which == L"installing" ? WizardFrame::Button::Cancel : WizardFrame::Button::Next);
    return frame.RunMessageLoop();
}
