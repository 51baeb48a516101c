#include "engine/wizard/ReadyPage_win.h"

#include "engine/actions/VariableState.h"
#include "engine/core/RunState.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/ReadyPageRes.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/text/Text.h"

namespace wizard {

ReadyPage::ReadyPage(WizardRun& run) : HeaderPage(run, engine::kPageReady, "ReadyToInstall", IDD_PAGE_READY) {}

// In the order Start menu, desktop, custom task, startup, association.
std::vector<std::string> ReadyPage::TickedTasks() {
    engine::RunState& state = Run().State();
    const actions::WizardChoices& choices = Run().Choices();
    std::vector<std::string> tasks;
    if (choices.startMenuShortcutsChosen) tasks.push_back(Run().Text("AdditionalTasks", 3));
    if (choices.desktopShortcutsChosen) tasks.push_back(Run().Text("AdditionalTasks", 4));
    if (state.config.Flag(setupkeys::kInfoCustomBox) && Run().Variables().checkBoxTicked)
        tasks.push_back(state.ConfigText(setupkeys::kInfoCustomBoxName));
    if (choices.runOnStartupChosen) tasks.push_back(Run().Text("AdditionalTasks", 9));
    if (choices.associationsChosen) {
        std::vector<std::string> extensions;
        if (const ini::Section* section = state.config.Document().FindSection(setupkeys::kExtensions.name))
            for (const ini::Entry& entry : section->entries)
                if (std::vector<std::string> fields = text::SplitRecord(entry.value); !fields.empty())
                    extensions.push_back(fields[0]);
        tasks.push_back(AssociationCaption(Run().Text("AdditionalTasks", 6), extensions));
    }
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

}  // namespace wizard
