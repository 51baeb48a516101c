// The part of the run that variables read and write besides engine::RunState: the author's
// variable list, the initial states special definitions give the wizard's custom controls (whose
// states are engine::WizardControls) and the fields built-in variables report.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace actions {

struct VariableState {
    // Author variables as "<Name>?value", in definition order; the first definition of a name wins.
    std::vector<std::string> list;

    // Initial states from the definitions "<CheckBox>" (custom check box) and "<ComboBoxIndex>"
    // (position in the custom list).
    std::optional<int> checkBoxInitial;
    std::optional<int> comboBoxInitial;

    std::string programGroup;    // the program-group field of the destination page
    std::string customUserInfo;  // the custom field of the User Information page

    std::string regAsmExe;  // "<REGASMEXE>" once found
};

}  // namespace actions
