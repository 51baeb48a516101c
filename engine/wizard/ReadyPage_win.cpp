#include "engine/wizard/ReadyPage_win.h"

#include "engine/core/RunState.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/ReadyPageRes.h"
#include "engine/wizard/WizardRun_win.h"

namespace wizard {

ReadyPage::ReadyPage(WizardRun& run) : HeaderPage(run, engine::kPageReady, "ReadyToInstall", IDD_PAGE_READY) {}

// In the order Start menu, desktop, custom task, startup, association; the shortcut boxes by their
// language texts, the others by their own captions.
std::vector<std::string> ReadyPage::TickedTasks() {
    const engine::WizardControls& c = Run().State().controls;
    std::vector<std::string> tasks;
    auto add = [&](const engine::CheckBoxControl& box, const std::string& text) {
        if (box.shown && box.ticked) tasks.push_back(text);
    };
    add(c.startMenu, Run().Text("AdditionalTasks", 3));
    add(c.desktop, Run().Text("AdditionalTasks", 4));
    add(c.customBox, c.customBox.caption);
    add(c.startup, c.startup.caption);
    add(c.associations, c.associations.caption);
    return tasks;
}

bool ReadyPage::Enter(Direction direction) {
    HeaderPage::Enter(direction);
    engine::RunState& state = Run().State();
    SetLabel(IDC_STATIC_READY_CAPTION, Text(2));
    ReadyFacts facts;
    facts.folderCaption = Run().Text("DestinationFolder", 4);
    facts.destination = state.installDir;
    facts.scopeShown = state.scopeChoiceShown;
    facts.scopeCaption = Run().Text("AdditionalTasks", 10);
    facts.scopeItem = Run().Text("AdditionalTasks", state.scopeChoiceItem == 0 ? 12 : 11);
    facts.tasksHeading = Run().Text("AdditionalTasks", 8);
    facts.tickedTasks = TickedTasks();
    SetItemText(IDC_EDIT_READY_SUMMARY, ReadySummary(facts));
    return true;
}

// A read-only edit asks for the static colours (the grey of the dialog); the summary takes the
// window's.
bool ReadyPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != Item(IDC_EDIT_READY_SUMMARY))
        return HeaderPage::OnMessage(message, wParam, lParam, result);
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    return true;
}

}  // namespace wizard
