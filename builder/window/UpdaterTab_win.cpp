/*
 * Shows a project's updater options: check boxes, URL and parameter edits, and two drop-down lists
 * filled from '#'-separated texts. OnInit fills the lists with the designed entries and
 * Retranslate refills them from the translated texts; Load and Store copy the project to and from
 * the controls, storing the list indices. Clicks go through OnCommand, which hands "Include" to
 * SetUpdater through the host, opens the URL, or clears Silent when Auto is toggled, then
 * recomputes the enabled states. The how-to link opens its page through OnNotify.
 */
#include "builder/window/UpdaterTab_win.h"

#include <commctrl.h>

#include "builder/project/Expand.h"
#include "builder/project/ToolSwitches.h"
#include "builder/window/GeneralRules.h"
#include "builder/window/ShellCommands_win.h"
#include "builder/window/UpdaterTabRes.h"

namespace window {

namespace {

// The published page of the update checker's documentation (docs/update-checker.md).
constexpr std::string_view kHowToUsePage = "https://www.example.com/velmar-installer/docs/update-checker.html";

// Entries are separated by '#', and an entry's position in the list is the index kept in the
// project.
constexpr std::string_view kFrequencies = "at Windows startup#Every Day#Every Week#Every Month";
constexpr std::string_view kSmartMethods =
    "1. Prompt to turn off notification for current version#2. Prompt to open Options dialog#3. Prompt 1 and 2#4. "
    "Automatically turn off notification for current version";

// The controls that follow "Include 'Velmar Updater' tool"; a box's own field or list follows the box
// as well.
constexpr int kDependents[] = {
    IDC_STATIC_UPDATER_URL,        IDC_EDIT_UPDATER_URL,           IDC_BUTTON_UPDATER_OPEN,
    IDC_CHECK_UPDATER_BEFORE,      IDC_CHECK_UPDATER_TITLE,        IDC_CHECK_UPDATER_DOWNLOADER,
    IDC_CHECK_UPDATER_NEW_DIALOG,  IDC_CHECK_UPDATER_ALLOW_CHANGE, IDC_CHECK_UPDATER_AUTO,
    IDC_CHECK_UPDATER_ON_LAUNCH,   IDC_CHECK_UPDATER_PASS_PARAM,   IDC_CHECK_UPDATER_SMART,
    IDC_STATIC_UPDATER_PARAMETERS, IDC_EDIT_UPDATER_PARAMETERS};
// Auto governs two controls, the frequency list and Silent, so it appears twice; the other boxes
// govern one each.
constexpr std::pair<int, int> kBoxFields[] = {{IDC_CHECK_UPDATER_AUTO, IDC_COMBO_UPDATER_FREQUENCY},
                                              {IDC_CHECK_UPDATER_AUTO, IDC_CHECK_UPDATER_SILENT},
                                              {IDC_CHECK_UPDATER_PASS_PARAM, IDC_EDIT_UPDATER_PARAM},
                                              {IDC_CHECK_UPDATER_SMART, IDC_COMBO_UPDATER_SMART}};

}  // namespace

UpdaterTab::UpdaterTab(PageHost& host)
    : InstallTab(host, IDD_UPDATER_TAB,
                 {{IDC_CHECK_UPDATER_INCLUDE, 71, "Include 'Velmar Updater' tool"},
                  {IDC_GROUP_UPDATER_FILE, 72, "Update Information File"},
                  {IDC_CHECK_UPDATER_BEFORE, 73, "Check for updates before installation"},
                  {IDC_CHECK_UPDATER_TITLE, 74, "Use Product Name as Updater title"},
                  {IDC_CHECK_UPDATER_DOWNLOADER, 75, "Use Downloader"},
                  {IDC_CHECK_UPDATER_NEW_DIALOG, 76, "Use New Dialog"},
                  {IDC_CHECK_UPDATER_ALLOW_CHANGE, 77, "Allow users to change the updater options"},
                  {IDC_CHECK_UPDATER_AUTO, 78, "Automatically check for updates:"},
                  {IDC_CHECK_UPDATER_SILENT, 79, "Install updates silently (beta)"},
                  {IDC_CHECK_UPDATER_ON_LAUNCH, 80, "Automatically check for updates on Main Executable Launch (beta)"},
                  {IDC_CHECK_UPDATER_SMART, 81, "Use Smart Notification"},
                  {IDC_CHECK_UPDATER_PASS_PARAM, 82, "Pass Parameters to New Version URL:"},
                  {IDC_STATIC_UPDATER_PARAMETERS, 89, "Additional Updater Parameters:"},
                  {IDC_GROUP_UPDATER_ADVANCED, 104, "Advanced Options"},
                  {IDC_STATIC_UPDATER_URL, 91, "URL:"}}) {}

// The update information file tool comes with a later version of the builder: its link is a greyed
// label until then.
bool UpdaterTab::OnInit() {
    SetChoices(IDC_COMBO_UPDATER_FREQUENCY, SplitChoices(kFrequencies));
    SetChoices(IDC_COMBO_UPDATER_SMART, SplitChoices(kSmartMethods));
    return true;
}

void UpdaterTab::Retranslate(const project::BuilderTexts& texts) {
    InstallTab::Retranslate(texts);
    SetItemText(IDC_LINK_UPDATER_CREATE, texts.Get("TabInstall", 102, "Create Update Information File"));
    // Only the how-to text is wrapped in <a>, which makes it a clickable link in the control.
    SetItemText(IDC_LINK_UPDATER_HOW_TO, "<a>" + texts.Get("TabInstall", 101, "How to use updater?") + "</a>");
    // The frequency list falls back to the designed entries through the default given to Get; the
    // method list gets no default and is checked below instead.
    SetChoices(IDC_COMBO_UPDATER_FREQUENCY, SplitChoices(texts.Get("TabInstall", 90, kFrequencies)));
    // A list without "#" is no list: the designed entries stand in.
    const std::string methods = texts.Get("TabInstall", 96);
    SetChoices(IDC_COMBO_UPDATER_SMART,
               SplitChoices(methods.find('#') == std::string::npos ? kSmartMethods : std::string_view(methods)));
}

void UpdaterTab::Load(const project::Project& p) {
    WhileLoading([&] {
        SetChecked(IDC_CHECK_UPDATER_INCLUDE, p.updater);
        SetItemText(IDC_EDIT_UPDATER_URL, p.updateUrl);
        SetChecked(IDC_CHECK_UPDATER_BEFORE, p.checkUpdateBefore);
        SetChecked(IDC_CHECK_UPDATER_TITLE, p.checkUpdaterTitle);
        SetChecked(IDC_CHECK_UPDATER_DOWNLOADER, p.checkUseDownloader);
        SetChecked(IDC_CHECK_UPDATER_NEW_DIALOG, p.updaterNewDialog);
        SetChecked(IDC_CHECK_UPDATER_ALLOW_CHANGE, p.allowChangeUpdate);
        SetChecked(IDC_CHECK_UPDATER_AUTO, p.autoCheckUpdate);
        SetChoice(IDC_COMBO_UPDATER_FREQUENCY, p.updateFrequency);
        SetChecked(IDC_CHECK_UPDATER_SILENT, p.autoSilentUpdate);
        SetChecked(IDC_CHECK_UPDATER_ON_LAUNCH, p.checkUpdateOnLaunch);
        SetChecked(IDC_CHECK_UPDATER_PASS_PARAM, p.checkUpdatePassParam);
        SetItemText(IDC_EDIT_UPDATER_PARAM, p.checkUpdaterParam);
        SetChecked(IDC_CHECK_UPDATER_SMART, p.checkSmartNotification);
        SetChoice(IDC_COMBO_UPDATER_SMART, p.updateSmartMethod);
        SetItemText(IDC_EDIT_UPDATER_PARAMETERS, p.updaterParameters);
        // This runs inside the loading scope after every box has its loaded state, so the enabled
        // states match the project.
        EnableControls();
    });
}

void UpdaterTab::Store(project::Project& p) {
    p.updater = IsChecked(IDC_CHECK_UPDATER_INCLUDE);
    p.updateUrl = ItemText(IDC_EDIT_UPDATER_URL);
    p.checkUpdateBefore = IsChecked(IDC_CHECK_UPDATER_BEFORE);
    p.checkUpdaterTitle = IsChecked(IDC_CHECK_UPDATER_TITLE);
    p.checkUseDownloader = IsChecked(IDC_CHECK_UPDATER_DOWNLOADER);
    p.updaterNewDialog = IsChecked(IDC_CHECK_UPDATER_NEW_DIALOG);
    p.allowChangeUpdate = IsChecked(IDC_CHECK_UPDATER_ALLOW_CHANGE);
    p.autoCheckUpdate = IsChecked(IDC_CHECK_UPDATER_AUTO);
    // When nothing is chosen, Choice is below 0 and the project keeps its previous index instead
    // of taking a negative one.
    if (Choice(IDC_COMBO_UPDATER_FREQUENCY) >= 0) p.updateFrequency = Choice(IDC_COMBO_UPDATER_FREQUENCY);
    p.autoSilentUpdate = IsChecked(IDC_CHECK_UPDATER_SILENT);
    p.checkUpdateOnLaunch = IsChecked(IDC_CHECK_UPDATER_ON_LAUNCH);
    p.checkUpdatePassParam = IsChecked(IDC_CHECK_UPDATER_PASS_PARAM);
    p.checkUpdaterParam = ItemText(IDC_EDIT_UPDATER_PARAM);
    p.checkSmartNotification = IsChecked(IDC_CHECK_UPDATER_SMART);
    if (Choice(IDC_COMBO_UPDATER_SMART) >= 0) p.updateSmartMethod = Choice(IDC_COMBO_UPDATER_SMART);
    p.updaterParameters = ItemText(IDC_EDIT_UPDATER_PARAMETERS);
}

bool UpdaterTab::OnCommand(int id, int code, HWND control) {
    if (Loading() || code != BN_CLICKED) return InstallTab::OnCommand(id, code, control);
    switch (id) {
        case IDC_CHECK_UPDATER_INCLUDE: {
            // As on the Uninstallation tab: the rule must see the change of state.
            const bool on = IsChecked(id);
            SetChecked(id, !on);
            Host().ChangeProject([on](project::Project& p) { project::SetUpdater(p, on); });
            // Returning true skips EnableControls and the base handler; the box shows its old
            // state until the project change brings the new one.
            return true;
        }
        case IDC_BUTTON_UPDATER_OPEN: {
            // The button opens what the edit shows now, expanded against the current project and
            // the host's context, not the value last stored.
            project::Project& p = Host().CurrentProject();
            OpenWithShell(Host().OwnerWindow(),
                          project::GetFullStr(ItemText(IDC_EDIT_UPDATER_URL), p, Host().Context()));
            return true;
        }
        // Whichever way Auto is turned, Silent is cleared, so turning automatic checks back on
        // never brings silent installs back by itself; EnableControls and the base then run as for
        // other boxes.
        case IDC_CHECK_UPDATER_AUTO: SetChecked(IDC_CHECK_UPDATER_SILENT, false); break;
        default: break;
    }
    EnableControls();
    return InstallTab::OnCommand(id, code, control);
}

bool UpdaterTab::OnNotify(int id, NMHDR* header, LRESULT& result) {
    // NM_CLICK is a mouse click on the link, and NM_RETURN is Enter pressed while the link has the
    // focus.
    if (id == IDC_LINK_UPDATER_HOW_TO && (header->code == NM_CLICK || header->code == NM_RETURN)) {
        OpenWithShell(Host().OwnerWindow(), std::string(kHowToUsePage));
        // Setting result to 0 and returning true marks the notification as handled here, so the
        // base never sees it.
        result = 0;
        return true;
    }
    return InstallTab::OnNotify(id, header, result);
}

void UpdaterTab::EnableControls() {
    // For example, with Include and Smart ticked and Auto unticked, every control in kDependents
    // and the method list are enabled, while the frequency list and Silent are not.
    const bool included = IsChecked(IDC_CHECK_UPDATER_INCLUDE);
    for (int id : kDependents) EnableItem(id, included);
    for (const auto& [box, field] : kBoxFields) EnableItem(field, included && IsChecked(box));
}

}  // namespace window
