// The controls through which the end user shapes the installation besides the destination: the task
// boxes of the Additional Tasks page, and the custom list and component list of the Destination page.
// Built from the configuration at the first activation (actions::BuildWizardControls), changed by
// the pages, read by the variables they expose ("<CHECKBOX>", "<COMBOBOX>", "<COMPONENTn>") and by
// the install run. A silent run installs with them as built.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct CheckBoxControl {
    bool shown = false;
    bool ticked = false;
    bool enabled = true;
    std::string caption;
};

// One [Components] entry as its record gives it.
struct ComponentEntry {
    std::string name;         // field 0, expanded
    std::string description;  // field 1, expanded
    std::string contents;     // field 2: a designator such as "$SOURCEDIR" or the author's item list
    std::string size;         // field 3: "$SIZE", a number of bytes, or empty
    bool enabled = true;
    bool ticked = false;
};

// The author's list: "<COMBOBOX>" is the selected item, "<COMBOBOXINDEX>" its position.
struct CustomListControl {
    bool shown = false;
    bool enabled = true;
    std::string caption;
    std::vector<std::string> items;
    int selected = -1;  // -1: none
};

struct ComponentListControl {
    bool shown = false;
    std::string caption;
    std::string descriptionCaption;  // the label below the list before an entry is clicked
    std::vector<ComponentEntry> entries;
};

struct WizardControls {
    CheckBoxControl startMenu;     // Start-menu shortcuts
    CheckBoxControl desktop;       // desktop shortcuts
    CheckBoxControl associations;  // file associations
    CheckBoxControl startup;       // run the program on Windows startup
    CheckBoxControl customBox;     // the author's check box: "<CHECKBOX>"
    CustomListControl customList;
    ComponentListControl components;
};

}  // namespace engine
