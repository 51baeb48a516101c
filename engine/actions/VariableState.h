// The part of the run that variables read and write besides engine::RunState: the author's
// variable list and the wizard fields that built-in variables report and special definitions set.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace actions {

struct VariableState {
    // Author variables as "<Name>?value", in definition order; the first definition of a name wins.
    std::vector<std::string> list;

    // Component list of the Additional Tasks page: ticked state of component n at [n - 1].
    std::vector<bool> components;

    // Custom check box: its initial state from a "<CheckBox>" definition, and its state now.
    std::optional<int> checkBoxInitial;
    bool checkBoxTicked = false;
    // Custom combo box: initial index from "<ComboBoxIndex>", its items, and the selection now.
    std::optional<int> comboBoxInitial;
    std::vector<std::string> comboBoxItems;
    int comboBoxIndex = -1;

    std::string programGroup;    // the program-group field of the destination page
    std::string customUserInfo;  // the custom field of the User Information page

    std::string regAsmExe;  // "<REGASMEXE>" once found
};

}  // namespace actions
