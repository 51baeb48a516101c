/*
 * Shows a project's uninstaller options as check boxes and edits. Load copies the project into the
 * controls under WhileLoading, and Store copies them back field by field. Clicks pass through
 * OnCommand, which hands "Include Uninstaller" to SetUninstaller through the host and, for every
 * other box, recomputes the enabled states. EnableControls applies two levels from the tables:
 * each listed box follows Include, and each field follows both Include and its own box.
 */
#include "builder/window/UninstallationTab_win.h"

#include "builder/project/ToolSwitches.h"
#include "builder/window/UninstallationTabRes.h"

namespace window {

namespace {

// The boxes that follow "Include Uninstaller", and the fields that follow a box of them.
constexpr int kDependentBoxes[] = {IDC_CHECK_UNINST_ADD_REMOVE, IDC_CHECK_UNINST_SILENT,     IDC_CHECK_UNINST_COMPLETE,
                                   IDC_CHECK_UNINST_RESTART,    IDC_CHECK_UNINST_CLOSE_MAIN, IDC_CHECK_UNINST_CLOSE_APP,
                                   IDC_CHECK_UNINST_SETTINGS,   IDC_CHECK_UNINST_FEEDBACK};
// Up to four fields per box; shorter lists are padded with 0 by aggregate initialisation, and
// EnableControls skips the 0s.
struct BoxFields {
    int box;
    int fields[4];
};
constexpr BoxFields kBoxFields[] = {
    {IDC_CHECK_UNINST_CLOSE_APP,
     {IDC_STATIC_UNINST_CLOSE_FILE, IDC_EDIT_UNINST_CLOSE_FILE, IDC_STATIC_UNINST_CLOSE_NAME,
      IDC_EDIT_UNINST_CLOSE_NAME}},
    {IDC_CHECK_UNINST_SETTINGS, {IDC_STATIC_UNINST_COMMAND, IDC_EDIT_UNINST_COMMAND}},
    {IDC_CHECK_UNINST_FEEDBACK, {IDC_STATIC_UNINST_URL, IDC_EDIT_UNINST_URL}},
};

}  // namespace

// The last three entries give "TabInfo" as a fourth value; the others give none.
UninstallationTab::UninstallationTab(PageHost& host)
    : InstallTab(host, IDD_UNINSTALLATION_TAB,
                 {{IDC_CHECK_UNINST_INCLUDE, 60, "Include Uninstaller"},
                  {IDC_CHECK_UNINST_ADD_REMOVE, 61, "Add to the \"Programs and Features\" list (Control Panel)"},
                  {IDC_CHECK_UNINST_SILENT, 62, "Silent Mode"},
                  {IDC_CHECK_UNINST_COMPLETE, 63, "Complete Uninstallation"},
                  {IDC_CHECK_UNINST_RESTART, 64, "Restart Computer after Uninstall"},
                  {IDC_CHECK_UNINST_SETTINGS, 65, "Prompt to remove product setting data"},
                  {IDC_STATIC_UNINST_COMMAND, 66, "Command:"},
                  {IDC_CHECK_UNINST_FEEDBACK, 67, "Prompt to visit product feedback page"},
                  {IDC_STATIC_UNINST_URL, 68, "URL:"},
                  {IDC_CHECK_UNINST_CLOSE_MAIN, 69, "Close Main Executable"},
                  {IDC_CHECK_UNINST_CLOSE_APP, 37, "Close Running Application", "TabInfo"},
                  {IDC_STATIC_UNINST_CLOSE_FILE, 38, "File:", "TabInfo"},
                  {IDC_STATIC_UNINST_CLOSE_NAME, 39, "Name:", "TabInfo"}}) {}

void UninstallationTab::Load(const project::Project& p) {
    WhileLoading([&] {
        SetChecked(IDC_CHECK_UNINST_INCLUDE, p.uninstall);
        SetChecked(IDC_CHECK_UNINST_ADD_REMOVE, p.showAddRemove);
        SetChecked(IDC_CHECK_UNINST_SILENT, p.silentUninstall);
        SetChecked(IDC_CHECK_UNINST_COMPLETE, p.uninstallForce);
        SetChecked(IDC_CHECK_UNINST_RESTART, p.uninstallRestart);
        SetChecked(IDC_CHECK_UNINST_CLOSE_MAIN, p.uninstallCloseMainExe);
        SetChecked(IDC_CHECK_UNINST_CLOSE_APP, p.uninstallCloseApp);
        SetItemText(IDC_EDIT_UNINST_CLOSE_FILE, p.uninstallCloseAppFile);
        SetItemText(IDC_EDIT_UNINST_CLOSE_NAME, p.uninstallCloseAppText);
        SetChecked(IDC_CHECK_UNINST_SETTINGS, p.uninstallSettings);
        SetItemText(IDC_EDIT_UNINST_COMMAND, p.uninstallSettingsCommand);
        SetChecked(IDC_CHECK_UNINST_FEEDBACK, p.visitUninstallPage);
        SetItemText(IDC_EDIT_UNINST_URL, p.uninstallUrl);
        // This runs inside the loading scope after every box is set, so the enabled states match
        // the loaded project.
        EnableControls();
    });
}

void UninstallationTab::Store(project::Project& p) {
    // Every value is stored whether its control is enabled or not, so a field greyed out by an
    // unticked box keeps what was typed.
    p.uninstall = IsChecked(IDC_CHECK_UNINST_INCLUDE);
    p.showAddRemove = IsChecked(IDC_CHECK_UNINST_ADD_REMOVE);
    p.silentUninstall = IsChecked(IDC_CHECK_UNINST_SILENT);
    p.uninstallForce = IsChecked(IDC_CHECK_UNINST_COMPLETE);
    p.uninstallRestart = IsChecked(IDC_CHECK_UNINST_RESTART);
    p.uninstallCloseMainExe = IsChecked(IDC_CHECK_UNINST_CLOSE_MAIN);
    p.uninstallCloseApp = IsChecked(IDC_CHECK_UNINST_CLOSE_APP);
    p.uninstallCloseAppFile = ItemText(IDC_EDIT_UNINST_CLOSE_FILE);
    p.uninstallCloseAppText = ItemText(IDC_EDIT_UNINST_CLOSE_NAME);
    p.uninstallSettings = IsChecked(IDC_CHECK_UNINST_SETTINGS);
    p.uninstallSettingsCommand = ItemText(IDC_EDIT_UNINST_COMMAND);
    p.visitUninstallPage = IsChecked(IDC_CHECK_UNINST_FEEDBACK);
    p.uninstallUrl = ItemText(IDC_EDIT_UNINST_URL);
}

bool UninstallationTab::OnCommand(int id, int code, HWND control) {
    // While loading, and for any notification other than a click, nothing here acts and the base
    // class decides.
    if (Loading() || code != BN_CLICKED) return InstallTab::OnCommand(id, code, control);
    if (id == IDC_CHECK_UNINST_INCLUDE) {
        // The box shows the new state already: it goes back for the store before the rule, so that
        // SetUninstaller sees a change.
        const bool on = IsChecked(id);
        SetChecked(id, !on);
        Host().ChangeProject([on](project::Project& p) { project::SetUninstaller(p, on); });
        // Returning here skips EnableControls and the base handler: the box shows its old state
        // again, and the new one reaches the tab only through the project change.
        return true;
    }
    // Any other click recomputes the enabled states, since the clicked box may govern fields in
    // kBoxFields.
    EnableControls();
    return InstallTab::OnCommand(id, code, control);
}

void UninstallationTab::EnableControls() {
    // For example, with Include ticked and Feedback unticked, the eight boxes are enabled but the
    // URL label and edit are not; with Include unticked, every control in both tables is disabled
    // whatever its box says.
    const bool included = IsChecked(IDC_CHECK_UNINST_INCLUDE);
    for (int box : kDependentBoxes) EnableItem(box, included);
    for (const BoxFields& b : kBoxFields) {
        for (int field : b.fields) {
            if (field) EnableItem(field, included && IsChecked(b.box));
        }
    }
}

}  // namespace window
