/*
 * Builds the wizard's default controls from the Setup configuration, the language texts and the
 * author's variables. BuildWizardControls clears state.controls and decides the two shortcut boxes
 * from [Shortcuts]. It then calls RebuildWizardControls, which alone fills the captions, the
 * association, startup and custom boxes, the custom list and the component list. A language change
 * calls RebuildWizardControls by itself, so the shortcut boxes keep their states. ChoicesOf reads
 * the finished controls into the install run's choices, counting only shown boxes.
 */
#include "engine/actions/WizardDefaults.h"

#include <algorithm>
#include <optional>

#include "engine/actions/ExpandText.h"
#include "engine/actions/ShortcutActions.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

namespace keys = setupkeys;
// Language section whose numbered entries RebuildWizardControls uses as captions: 3 Start menu, 4
// desktop, 6 associations, 9 startup.
constexpr char kTasks[] = "AdditionalTasks";

// The value of the author's variable `name` (compared without regard to case, the first definition
// wins); nullopt when no definition made it.
std::optional<std::string> DefinedVariable(const VariableState& vars, std::string_view name) {
    // Scans in list order and returns at the first match, so a later definition of the same name
    // never overrides an earlier one.
    for (const std::string& entry : vars.list) {
        AuthorVariable variable = SplitAuthorVariable(entry);
        if (text::EqualsNoCase(variable.name, name)) return variable.value;
    }
    return std::nullopt;
}

std::string FirstField(std::string_view record) {
    std::vector<std::string> fields = text::SplitRecord(record);
    // When splitting yields no fields, the result is the empty string.
    return fields.empty() ? std::string() : fields.front();
}

std::string TaskCaption(engine::RunState& state, int key) { return state.Expand(state.language.Text(kTasks, key)); }

void ShowTicked(engine::CheckBoxControl& box, std::string caption) {
    box = engine::CheckBoxControl{true, true, true, std::move(caption)};
}

// " .txt .log": the first field of every [Extensions] entry, each after a space and a full stop.
std::string ExtensionList(const engine::RunState& state) {
    std::string list;
    // Without an [Extensions] section the list is empty. Entries whose first fields are "txt" and
    // "log" give " .txt .log", which replaces "%s" in the association caption.
    if (const ini::Section* extensions = state.config.Document().FindSection(keys::kExtensions.name))
        for (const ini::Entry& e : extensions->entries) list += " ." + FirstField(e.value);
    return list;
}

engine::CheckBoxControl CustomBox(engine::RunState& state, const VariableState& vars) {
    engine::CheckBoxControl box{true, state.config.Flag(keys::kInfoCustomBoxReq), true,
                                state.ConfigText(keys::kInfoCustomBoxName)};
    // A tick state carried in vars.checkBoxInitial wins over <SetCustomCheckBox>. That variable
    // ticks the box only for the exact value "YES", and it leaves the configured state when
    // undefined.
    if (!vars.checkBoxInitial) {
        if (std::optional<std::string> set = DefinedVariable(vars, "<SetCustomCheckBox>")) box.ticked = *set == "YES";
    } else {
        // With kInverseCheckBox the stored value 0 means ticked, otherwise 1 does. For example,
        // initial 1 with the option set gives an unticked box.
        box.ticked = *vars.checkBoxInitial == (state.Option(engine::options::kInverseCheckBox) ? 0 : 1);
    }
    // Defining <ENABLECHECKBOX> with any non-empty value disables the box. The two options after
    // it override that, tying enabled to the tick or to its opposite; kEnableCheckBox2 wins when
    // both are set.
    if (std::optional<std::string> enable = DefinedVariable(vars, "<ENABLECHECKBOX>")) box.enabled = enable->empty();
    if (state.Option(engine::options::kEnableCheckBox1)) box.enabled = box.ticked;
    if (state.Option(engine::options::kEnableCheckBox2)) box.enabled = !box.ticked;
    return box;
}

// Items are the configured text with "##" as line separator, expanded, one per line, each then
// through per-language selection.
engine::CustomListControl CustomList(engine::RunState& state, const VariableState& vars) {
    engine::CustomListControl list;
    list.shown = true;
    list.caption = state.ConfigText(keys::kCustomComboBoxName);
    // The "##" separators become CR LF before expansion, so line breaks that expansion brings in
    // split items too.
    std::string items = state.Expand(text::ReplaceAll(state.config.Text(keys::kCustomComboBoxItems), "##", "\r\n"));
    // Walks the text up to and including its end. A piece left empty after the last newline is
    // dropped, so "A##B##" gives two items, while "A####B" keeps an empty middle item; an empty
    // text gives none.
    for (size_t start = 0; start <= items.size();) {
        size_t end = items.find('\n', start);
        if (end == std::string::npos) end = items.size();
        std::string line = items.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!(line.empty() && end == items.size())) list.items.push_back(state.SelectLanguage(line));
        start = end + 1;
    }
    // A selection carried in vars.comboBoxInitial overrides the configured default index. An
    // unparsable default becomes -1, and any index outside the items leaves list.selected
    // untouched.
    int64_t selected = vars.comboBoxInitial
                           ? *vars.comboBoxInitial
                           : ini::ParseInteger(text::Trim(state.ConfigText(keys::kCustomComboDefItem))).value_or(-1);
    if (selected >= 0 && static_cast<size_t>(selected) < list.items.size()) list.selected = static_cast<int>(selected);
    // Upgrading over an installed copy can lock the list. <ENABLECOMBOBOX> decides after that,
    // enabling it again only when it is defined with an empty value.
    if (state.overwriteMode && state.config.Flag(keys::kComboBoxDisableOnUpgrade)) list.enabled = false;
    if (std::optional<std::string> enable = DefinedVariable(vars, "<ENABLECOMBOBOX>")) list.enabled = enable->empty();
    return list;
}

// One entry per key "0", "1", ... of [Components]; a record that cannot be parsed keeps the state of
// an entry just added to the list (enabled, not ticked).
engine::ComponentListControl Components(engine::RunState& state) {
    engine::ComponentListControl list;
    list.shown = true;
    list.caption = state.ConfigText(keys::kCustomComponentsText);
    list.descriptionCaption = state.ConfigText(keys::kCustomComponentsDesc);
    const ini::IniDocument& config = state.config.Document();
    // Keys "0" to count-1 are taken by position. A key with no parsed record falls back to its raw
    // entry's first field as the name, with the other members left as constructed.
    size_t count = config.KeyCount(keys::kComponents.name);
    std::vector<engine::Record> records = state.config.List(keys::kComponents);
    for (size_t i = 0; i < count; ++i) {
        std::string key = std::to_string(i);
        engine::ComponentEntry entry;
        auto parsed =
            std::find_if(records.begin(), records.end(), [&](const engine::Record& r) { return r.key == key; });
        if (parsed == records.end()) {
            entry.name = state.Expand(state.SelectLanguage(FirstField(config.ReadString(keys::kComponents.name, key))));
        } else {
            const std::vector<std::string>& f = parsed->fields;
            // Fields 0 to 5 are read by index as name, description, contents, size, enabled and
            // ticked. The last two count only when they expand to YES in any letter case.
            entry.name = state.Expand(state.SelectLanguage(f[0]));
            entry.description = state.Expand(f[1]);
            entry.contents = f[2];
            entry.size = text::Trim(f[3]);
            entry.enabled = text::UpperCase(state.Expand(f[4])) == "YES";
            entry.ticked = text::UpperCase(state.Expand(f[5])) == "YES";
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

std::string ProgramGroupDefault(engine::RunState& state) {
    // The raw setting is tested before expansion, so a value that expands to nothing is still
    // returned.
    if (state.config.Text(keys::kProgramGroup).empty()) return state.Expand("<AppName>");
    return state.ConfigText(keys::kProgramGroup);
}

void BuildWizardControls(engine::RunState& state, const VariableState& vars) {
    engine::WizardControls& controls = state.controls;
    // Every control starts from its default here, so only the shortcut boxes are decided before
    // the rebuild.
    controls = engine::WizardControls{};
    if (const ini::Section* shortcuts = state.config.Document().FindSection(keys::kShortcuts.name)) {
        for (const ini::Entry& e : shortcuts->entries) {
            if (MentionsDesktop(e.value)) controls.desktop.shown = controls.desktop.ticked = true;
            // When an installed copy is overwritten, the Start-menu box stays hidden and unticked
            // even if an entry mentions it.
            if (!state.overwriteMode && MentionsStartMenu(e.value))
                controls.startMenu.shown = controls.startMenu.ticked = true;
        }
    }
    RebuildWizardControls(state, vars);
}

void RebuildWizardControls(engine::RunState& state, const VariableState& vars) {
    engine::WizardControls& controls = state.controls;
    controls.startMenu.caption = TaskCaption(state, 3);
    controls.desktop.caption = TaskCaption(state, 4);

    // Each box is reset before it is filled, so a box whose setting is off disappears on rebuild.
    controls.associations = {};
    if (state.config.Document().FindSection(keys::kExtensions.name))
        ShowTicked(controls.associations,
                   state.Expand(text::ReplaceAll(state.language.Text(kTasks, 6), "%s", ExtensionList(state))));
    controls.startup = {};
    if (state.config.Flag(keys::kLaunchOnStartup)) ShowTicked(controls.startup, TaskCaption(state, 9));
    controls.customBox = {};
    if (state.config.Flag(keys::kInfoCustomBox)) controls.customBox = CustomBox(state, vars);

    // The previous list is kept to carry the selected position across a rebuild, but only while
    // that position still indexes the new items.
    engine::CustomListControl before = controls.customList;
    controls.customList = {};
    if (state.config.Flag(keys::kCustomComboBox)) {
        controls.customList = CustomList(state, vars);
        if (before.shown && before.selected >= 0 &&
            static_cast<size_t>(before.selected) < controls.customList.items.size())
            controls.customList.selected = before.selected;
    }
    controls.components = {};
    if (state.config.Flag(keys::kCustomComponents)) controls.components = Components(state);
}

WizardChoices ChoicesOf(const engine::WizardControls& controls) {
    auto chosen = [](const engine::CheckBoxControl& box) { return box.shown && box.ticked; };
    WizardChoices choices;
    choices.startMenuShortcutsChosen = chosen(controls.startMenu);
    choices.desktopShortcutsChosen = chosen(controls.desktop);
    choices.associationsChosen = chosen(controls.associations);
    choices.runOnStartupChosen = chosen(controls.startup);
    choices.componentListShown = controls.components.shown;
    // Unticked components' contents reach the install run only while the list is shown.
    for (const engine::ComponentEntry& entry : controls.components.entries)
        if (controls.components.shown && !entry.ticked) choices.untickedComponentLinks.push_back(entry.contents);
    return choices;
}

}  // namespace actions
