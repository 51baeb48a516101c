/*
 * Keeps the Interface page's boxes consistent with each other and derives which controls are
 * enabled. SetDialogWelcome, SetDialogLicense and SetDialogUserInfo apply a box's rule only when
 * it goes from ticked to unticked. The Switch functions are the author's actions, and
 * SwitchLicensePage builds on SetDialogLicense. ApplyTheme and ChangeTheme rewrite the whole
 * dialog set for the chosen interface. InterfaceControlsOf only reads the project: it takes
 * per-theme defaults from kThemeRows through pointers to members, then narrows them by the boxes
 * the project has ticked.
 */
#include "builder/project/InterfaceSwitches.h"

#include <array>

namespace project {

namespace {

using C = InterfaceControls;

// The controls whose state the interface decides: enabled (shown) for silent, Classic, Modern.
struct ThemeRow {
    // Points at the InterfaceControls flag this row sets.
    bool C::*control;
    // InterfaceControlsOf indexes this array directly by the theme number.
    std::array<bool, 3> byTheme;
};
constexpr ThemeRow kThemeRows[] = {
    {&C::welcome, {false, true, false}},
    {&C::license, {false, true, true}},
    {&C::readme, {false, true, false}},
    {&C::userInfo, {false, true, true}},
    {&C::destination, {false, true, false}},
    {&C::tasks, {false, true, false}},
    {&C::ready, {false, true, false}},
    {&C::finish, {false, true, false}},
    {&C::publisher, {false, true, true}},
    {&C::hideFileNames, {false, true, false}},
    {&C::beep, {false, true, true}},
    {&C::font, {false, true, true}},
    {&C::restart, {false, true, true}},
    {&C::launchFile, {false, true, true}},
    {&C::customAction, {false, true, true}},
    {&C::classicBitmapsShown, {false, true, false}},
    {&C::logoShown, {false, false, true}},
    {&C::defaultBitmapsShown, {false, true, true}},
    {&C::templateEditorShown, {false, false, true}},
};

}  // namespace

void SetDialogWelcome(Project& p, bool on) {
    // Only a change from on to off clears the publisher box; ticking Welcome again does not
    // restore it.
    if (p.dialogWelcome && !on) p.showPublisher = false;
    p.dialogWelcome = on;
}

void SetDialogLicense(Project& p, bool on) {
    if (p.dialogLicense && !on && p.theme == kThemeModern) p.acceptAgreement = false;
    p.dialogLicense = on;
}

void SetDialogUserInfo(Project& p, bool on) {
    if (p.dialogUserInfo && !on) {
        p.infoUserName = false;
        p.infoCompany = false;
        p.infoCustom = false;
    }
    p.dialogUserInfo = on;
}

void SwitchLicensePage(Project& p, bool on) {
    SetDialogLicense(p, on);
    if (p.theme == kThemeClassic) p.acceptAgreement = on;
    if (p.theme == kThemeModern) p.acceptAgreement = false;
}

void SwitchCustomField(Project& p, bool on) {
    p.infoCustom = on;
    p.infoCustomReq = on;
}

void SwitchLaunchFile(Project& p, bool on) {
    p.launchFile = on;
    p.launchFileChecked = on;
}

void SwitchCustomAction(Project& p, bool on) {
    p.customAction = on;
    p.customActionChecked = on;
}

void SwitchRestartComputer(Project& p, bool on) {
    p.restartComputer = on;
    // Turning Restart off restores neither finish action.
    if (!on) return;
    // Going through the Switch functions also clears each action's "Checked by Default".
    if (p.launchFile) SwitchLaunchFile(p, false);
    if (p.customAction) SwitchCustomAction(p, false);
}

void ApplyTheme(Project& p) {
    const bool silent = p.theme == kThemeSilent;
    const bool modern = p.theme == kThemeModern;
    // This call runs before showPublisher is assigned below, so the publisher box ends as !silent
    // whatever SetDialogWelcome cleared.
    SetDialogWelcome(p, !silent);
    SetDialogLicense(p, false);
    p.dialogReadme = false;
    SetDialogUserInfo(p, false);
    p.dialogDestinationFolder = !silent;
    // Under Classic, the tasks page is shown only when the project has shortcuts; under silent,
    // never.
    p.dialogAdditionalTasks = modern || (p.theme == kThemeClassic && !p.shortcuts.empty());
    p.dialogReady = p.theme == kThemeClassic;
    p.dialogFinish = !silent;
    p.showPublisher = !silent;
    p.hideFileNames = modern;
    p.beep = modern;
    // These three are set directly rather than through their Switch functions, so
    // launchFileChecked and customActionChecked keep their values.
    p.restartComputer = false;
    p.launchFile = false;
    p.customAction = false;
    p.SetModified();
}

void ChangeTheme(Project& p, int theme) {
    // The theme is stored first because ApplyTheme reads it.
    p.theme = theme;
    ApplyTheme(p);
    // This runs after ApplyTheme, which has already marked the project modified.
    if (theme == kThemeModern) p.runAsAdmin = false;
}

InterfaceControls InterfaceControlsOf(const Project& p) {
    InterfaceControls c;
    // A theme outside the silent to Modern range is treated as Classic, which also keeps the
    // byTheme index in bounds; for example, theme 7 gets the Classic column.
    const int theme = p.theme >= kThemeSilent && p.theme <= kThemeModern ? p.theme : kThemeClassic;
    // Each row writes its flag through its member pointer, using this theme's column.
    for (const ThemeRow& row : kThemeRows) c.*row.control = row.byTheme[theme];
    c.publisher = c.publisher && p.dialogWelcome;
    c.licenseFile = p.dialogLicense;
    c.acceptAgreement = p.dialogLicense && theme == kThemeClassic;
    c.readmeFile = p.dialogReadme;

    c.infoBoxes = p.dialogUserInfo;
    c.userNameRequired = p.dialogUserInfo && p.infoUserName;
    c.companyRequired = p.dialogUserInfo && p.infoCompany;
    c.customRequired = c.customFieldText = p.dialogUserInfo && p.infoCustom;
    c.customMustExist = c.customFieldText && (p.infoCustomType == 2 || p.infoCustomType == 3);

    c.customBoxFields = p.infoCustomBox;
    c.comboFields = p.customComboBox;
    c.componentFields = p.customComponents;
    c.sizeMethod = p.customComponents && p.calcCompoSize;

    // A ticked Restart Computer disables both finish actions. Their fields below need the action
    // both enabled and ticked.
    c.launchFile = c.launchFile && !p.restartComputer;
    c.customAction = c.customAction && !p.restartComputer;
    c.launchFields = c.launchFile && p.launchFile;
    c.customActionFields = c.customAction && p.customAction;
    return c;
}

}  // namespace project
