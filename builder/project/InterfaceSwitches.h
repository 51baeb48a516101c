// The Interface page's boxes and what switching them does to the boxes that depend on them, whether
// the author, ApplyTheme or a new project switches them. A rule runs only when its box changes
// state. Which of the page's controls are enabled or shown follows from the project's fields
// (InterfaceControlsOf); the window reads it from there.
#pragma once

#include "builder/project/Project.h"

namespace project {

// "Welcome" going off clears the publisher box.
void SetDialogWelcome(Project& project, bool on);
// "License Agreement" going off under the Modern interface clears the "I accept" box.
void SetDialogLicense(Project& project, bool on);
// "User Information" going off clears the "User Name", "Company Name" and "Custom Field" boxes.
void SetDialogUserInfo(Project& project, bool on);

// The author ticking "License Agreement": the change rule above; then under the Classic interface
// the "I accept" box follows the page, under the Modern one it is cleared.
void SwitchLicensePage(Project& project, bool on);
// The custom user-information field: "Required" follows the box.
void SwitchCustomField(Project& project, bool on);
// The finish actions: "Checked by Default" follows the action's box.
void SwitchLaunchFile(Project& project, bool on);
void SwitchCustomAction(Project& project, bool on);
// "Restart Computer" on clears both finish actions (through their rules).
void SwitchRestartComputer(Project& project, bool on);

// Sets the Interface page's dialog boxes for the selected interface (project.theme), with each
// box's change rule, and sets the modified flag.
void ApplyTheme(Project& project);
// The author picking an interface: ApplyTheme for it; the Modern interface also clears "Run as
// Administrator" (the Modern engine asks for rights itself).
void ChangeTheme(Project& project, int theme);

// What the Interface page's controls allow for a project: enabled (or shown) when true.
struct InterfaceControls {
    // Main tab: the eight "Dialogs to Show" boxes in page order.
    bool welcome = false, license = false, readme = false, userInfo = false;
    bool destination = false, tasks = false, ready = false, finish = false;
    bool publisher = false, hideFileNames = false, beep = false;
    bool font = false;
    bool licenseFile = false, readmeFile = false, acceptAgreement = false;
    bool classicBitmapsShown = false, logoShown = false, defaultBitmapsShown = false, templateEditorShown = false;
    // User Information tab.
    bool infoBoxes = false;  // the three field boxes
    bool userNameRequired = false, companyRequired = false, customRequired = false;
    bool customFieldText = false;  // the field's text and type
    bool customMustExist = false;
    // Custom tab.
    bool customBoxFields = false;  // "Checked" and the text
    bool comboFields = false;      // text, items, default index, "Disable on Upgrade"
    bool componentFields = false;  // name, description, list, buttons, the two boxes
    bool sizeMethod = false;
    // Finish tab.
    bool restart = false, launchFile = false, customAction = false;
    bool launchFields = false, customActionFields = false;
};
InterfaceControls InterfaceControlsOf(const Project& project);

}  // namespace project
