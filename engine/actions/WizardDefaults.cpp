#include "engine/actions/WizardDefaults.h"

#include "engine/actions/ShortcutActions.h"
#include "engine/core/RunState.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

namespace keys = setupkeys;

std::vector<std::string> ComponentFields(const engine::RunState& state, size_t index) {
    return text::SplitRecord(state.config.Document().ReadString(keys::kComponents.name, std::to_string(index)));
}

}  // namespace

std::string ProgramGroupDefault(engine::RunState& state) {
    if (state.config.Text(keys::kProgramGroup).empty()) return state.Expand("<AppName>");
    return state.ConfigText(keys::kProgramGroup);
}

std::vector<bool> ComponentTicksDefault(engine::RunState& state) {
    std::vector<bool> ticks;
    size_t count = state.config.Document().KeyCount(keys::kComponents.name);
    for (size_t i = 0; i < count; ++i) {
        std::vector<std::string> fields = ComponentFields(state, i);
        ticks.push_back(fields.size() >= 6 && text::UpperCase(state.Expand(fields[5])) == "YES");
    }
    return ticks;
}

WizardChoices UntouchedWizardChoices(engine::RunState& state) {
    const ini::IniDocument& config = state.config.Document();
    WizardChoices choices;
    if (const ini::Section* shortcuts = config.FindSection(keys::kShortcuts.name)) {
        for (const ini::Entry& e : shortcuts->entries) {
            if (MentionsDesktop(e.value)) choices.desktopShortcutsChosen = true;
            if (!state.overwriteMode && MentionsStartMenu(e.value)) choices.startMenuShortcutsChosen = true;
        }
    }
    choices.associationsChosen = config.FindSection(keys::kExtensions.name) != nullptr;
    choices.runOnStartupChosen = state.config.Flag(keys::kLaunchOnStartup);
    choices.componentListShown = state.config.Flag(keys::kCustomComponents);
    if (choices.componentListShown) {
        std::vector<bool> ticks = ComponentTicksDefault(state);
        for (size_t i = 0; i < ticks.size(); ++i) {
            if (ticks[i]) continue;
            std::vector<std::string> fields = ComponentFields(state, i);
            choices.untickedComponentLinks.push_back(fields.size() > 2 ? fields[2] : "");
        }
    }
    return choices;
}

}  // namespace actions
