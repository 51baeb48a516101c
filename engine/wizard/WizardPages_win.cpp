/*
 * Maps page numbers to page objects. MakePage builds the Language, Welcome and Finish pages and
 * passes every other number to MakeInnerPage. MakeInnerPage builds the pages between them, or
 * returns nullptr for a number it does not know.
 */
#include "engine/wizard/WizardPages_win.h"

#include "engine/core/RunState.h"
#include "engine/wizard/DestinationPage_win.h"
#include "engine/wizard/DocumentPages_win.h"
#include "engine/wizard/FinishPage_win.h"
#include "engine/wizard/InstallingPage_win.h"
#include "engine/wizard/LanguagePage_win.h"
#include "engine/wizard/ReadyPage_win.h"
#include "engine/wizard/TasksPage_win.h"
#include "engine/wizard/UserInfoPage_win.h"
#include "engine/wizard/WelcomePage_win.h"
#include "engine/wizard/WizardRun_win.h"

namespace wizard {

std::unique_ptr<Page> MakePage(WizardRun& run, int number) {
    switch (number) {
        case engine::kPageLanguage: return std::make_unique<LanguagePage>(run);
        case engine::kPageWelcome: return std::make_unique<WelcomePage>(run);
        case engine::kPageFinish: return std::make_unique<FinishPage>(run);
    }
    return MakeInnerPage(run, number);
}

std::unique_ptr<Page> MakeInnerPage(WizardRun& run, int number) {
    switch (number) {
        case engine::kPageLicense: return std::make_unique<LicensePage>(run);
        case engine::kPageReadme: return std::make_unique<ReadmePage>(run);
        case engine::kPageUserInfo: return std::make_unique<UserInfoPage>(run);
        case engine::kPageDestination: {
            // The destination and tasks pages take the frame and the run state instead of the run.
            // The destination page reports an end through onEnd, which ends the wizard run with
            // that exit code.
            auto page = std::make_unique<DestinationPage>(run.Frame(), run.State());
            // The lambda keeps a reference to run, so the run must outlive the page.
            page->onEnd = [&run](int exitCode) { run.End(engine::RunEnd{exitCode}); };
            return page;
        }
        case engine::kPageTasks: return std::make_unique<TasksPage>(run.Frame(), run.State());
        case engine::kPageReady: return std::make_unique<ReadyPage>(run);
        case engine::kPageInstalling: return std::make_unique<InstallingPage>(run);
    }
    // Any number that no case names gives nullptr, which the wizard skips like a page switched
    // off.
    return nullptr;
}

}  // namespace wizard
