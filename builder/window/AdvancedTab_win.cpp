/*
 * Binds the Advanced tab's controls to the project. The constructor pairs each label and box with
 * a text number and its default English text, and OnInit and Retranslate fill the three combo
 * boxes. Load copies fields into the controls inside WhileLoading, and Store copies them back.
 * Store leaves out the uninstaller name; a new selection there goes through OnCommand and
 * ChangeUninstallerFileName, so the uninstaller's switch rule applies.
 */
#include "builder/window/AdvancedTab_win.h"

#include <algorithm>

#include "builder/project/ToolSwitches.h"
#include "builder/window/AdvancedTabRes.h"
#include "builder/window/GeneralRules.h"
#include "shared/text/Text.h"

namespace window {

namespace {

// The language choices joined by '#', the same form as the translated text TabInstall 97 that
// replaces them in Retranslate.
constexpr std::string_view kLanguageMethods =
    "UserDefaultUILanguage - Default#SystemDefaultLangID#SystemDefaultUILanguage";

// The text fields by their project model names, for the checks that point at a field.
constexpr std::pair<std::string_view, int> kFields[] = {{"altInstallDir", IDC_EDIT_ADV_ALT_DIR},
                                                        {"dataExtractParam", IDC_EDIT_ADV_EXTRACT},
                                                        {"setupParameters", IDC_EDIT_ADV_SETUP_PARAMS}};

// Maps a stored name to its combo position, ignoring case. A name not in the list shows as
// position 0, "Uninstall.exe".
int UninstallerPosition(const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        if (text::EqualsNoCase(name, project::kUninstallerFileNames[i])) return i;
    }
    return 0;
}

}  // namespace

AdvancedTab::AdvancedTab(PageHost& host)
    : InstallTab(host, IDD_ADVANCED_TAB,
                 {{IDC_CHECK_ADV_LAUNCH, 87, "Launch Main Executable at Windows Startup"},
                  {IDC_STATIC_ADV_FOLDER_MODE, 14, "Mode 'Select Destination Folder':", "Options"},
                  {IDC_STATIC_ADV_ALT_DIR, 88, "Alternative Installation Directory:"},
                  {IDC_STATIC_ADV_UNINSTALLER, 70, "Uninstaller File Name:"},
                  {IDC_STATIC_ADV_LANGUAGE, 92, "Language Detection:"},
                  {IDC_STATIC_ADV_EXTRACT, 100, "Data Extract Parameters:"},
                  {IDC_STATIC_ADV_SETUP_PARAMS, 93, "Setup Parameters:"},
                  {IDC_CHECK_ADV_NO_SPACE, 94, "Allow installation if there is not enough disk space"},
                  {IDC_CHECK_ADV_PREREQ_FAILED, 95, "Allow installation if a prerequisite failed"}}) {}

bool AdvancedTab::OnInit() {
    SetChoices(IDC_COMBO_ADV_FOLDER_MODE,
               {"Append last folder name", "Return selected folder", "Return drive only", "Disable folder changing"});
    // These choices are the file names themselves, and Retranslate does not refill this combo.
    SetChoices(IDC_COMBO_ADV_UNINSTALLER, std::vector<std::string>(std::begin(project::kUninstallerFileNames),
                                                                   std::end(project::kUninstallerFileNames)));
    SetChoices(IDC_COMBO_ADV_LANGUAGE, SplitChoices(kLanguageMethods));
    return true;
}

void AdvancedTab::Retranslate(const project::BuilderTexts& texts) {
    InstallTab::Retranslate(texts);
    SetChoices(IDC_COMBO_ADV_FOLDER_MODE,
               {texts.Get("Options", 15, "Append last folder name"), texts.Get("Options", 16, "Return selected folder"),
                texts.Get("Options", 17, "Return drive only"), texts.Get("Options", 34, "Disable folder changing")});
    SetChoices(IDC_COMBO_ADV_LANGUAGE, SplitChoices(texts.Get("TabInstall", 97, kLanguageMethods)));
}

void AdvancedTab::Load(const project::Project& p) {
    // Wraps the writes in WhileLoading, so OnCommand, which checks Loading(), does not take them
    // as the author's choice.
    WhileLoading([&] {
        SetChecked(IDC_CHECK_ADV_LAUNCH, p.launchOnStartup);
        SetChoice(IDC_COMBO_ADV_FOLDER_MODE, p.selectFolderMode);
        SetItemText(IDC_EDIT_ADV_ALT_DIR, p.altInstallDir);
        SetChoice(IDC_COMBO_ADV_UNINSTALLER, UninstallerPosition(p.uninstallFileName));
        SetChoice(IDC_COMBO_ADV_LANGUAGE, p.langIdMethod);
        SetItemText(IDC_EDIT_ADV_EXTRACT, p.dataExtractParam);
        SetItemText(IDC_EDIT_ADV_SETUP_PARAMS, p.setupParameters);
        SetChecked(IDC_CHECK_ADV_NO_SPACE, p.allowInstallIfNoSpace);
        SetChecked(IDC_CHECK_ADV_PREREQ_FAILED, p.allowInstallIfPrereqFailed);
    });
}

void AdvancedTab::Store(project::Project& p) {
    p.launchOnStartup = IsChecked(IDC_CHECK_ADV_LAUNCH);
    // A negative Choice means no selection, and the stored value is kept then.
    if (Choice(IDC_COMBO_ADV_FOLDER_MODE) >= 0) p.selectFolderMode = Choice(IDC_COMBO_ADV_FOLDER_MODE);
    p.altInstallDir = ItemText(IDC_EDIT_ADV_ALT_DIR);
    if (Choice(IDC_COMBO_ADV_LANGUAGE) >= 0) p.langIdMethod = Choice(IDC_COMBO_ADV_LANGUAGE);
    p.dataExtractParam = ItemText(IDC_EDIT_ADV_EXTRACT);
    p.setupParameters = ItemText(IDC_EDIT_ADV_SETUP_PARAMS);
    p.allowInstallIfNoSpace = IsChecked(IDC_CHECK_ADV_NO_SPACE);
    p.allowInstallIfPrereqFailed = IsChecked(IDC_CHECK_ADV_PREREQ_FAILED);
    // The uninstaller's file name changes only through its rule (OnCommand).
}

// True just for the three model names in kFields, the ones FocusField can reach.
bool AdvancedTab::HasField(const std::string& field) const {
    for (const auto& [name, id] : kFields) {
        if (name == field) return true;
    }
    return false;
}

// Gives focus to the control of each entry whose model name matches; an unknown name does nothing.
void AdvancedTab::FocusField(const std::string& field) {
    for (const auto& [name, id] : kFields) {
        if (name == field) SetFocus(Item(id));
    }
}

bool AdvancedTab::OnCommand(int id, int code, HWND control) {
    // Skipped while loading, so filling the tab from the project cannot itself rename the
    // uninstaller.
    if (!Loading() && id == IDC_COMBO_ADV_UNINSTALLER && code == CBN_SELCHANGE) {
        // With no selection, Choice is negative and the first name is used.
        const std::string name = project::kUninstallerFileNames[std::max(Choice(id), 0)];
        bool switchedOff = false;
        // The rename goes through the host's ChangeProject, and switchedOff is read once that call
        // returns.
        Host().ChangeProject([&](project::Project& p) { switchedOff = project::ChangeUninstallerFileName(p, name); });
        // Appears only when the uninstaller was included and the rename has just switched it off.
        if (switchedOff) {
            MessageBoxW(Host().OwnerWindow(),
                        L"Please remove old Uninstall file from \"Files and Folders\" and \"Shortcuts\" tabs.\r\nThen "
                        L"add Uninstaller.",
                        L"Velmar Installer", MB_OK | MB_ICONINFORMATION);
        }
        return true;
    }
    // Every other command goes to the common tab handling.
    return InstallTab::OnCommand(id, code, control);
}

}  // namespace window
