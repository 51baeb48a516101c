/*
 * Builds the General page's five tabs, chosen by index in CreateGeneralTab: product information,
 * install parameters, requirements, prerequisites (made elsewhere) and output. Every tab derives
 * from GeneralTab, which sets captions from the "TabInfo" section of the builder texts and marks
 * the project modified when an edit, check box or combo box changes outside loading. Load copies
 * project fields into the controls inside WhileLoading so those notices are ignored; Store copies
 * them back. Changes that affect other fields, such as install level and package type, go through
 * Host().ChangeProject instead of only marking the project modified. The pickers and the icon
 * preview store the tab first so that they read the values being edited.
 */
#include "builder/window/GeneralPage_win.h"

#include <commctrl.h>

#include <array>
#include <initializer_list>
#include <string_view>

#include "builder/project/Expand.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/FilePicker_win.h"
#include "builder/window/FolderPicker_win.h"
#include "builder/window/GeneralPageRes.h"
#include "builder/window/GeneralRules.h"
#include "builder/window/MainWindowRes.h"
#include "builder/window/PrerequisitesTab_win.h"
#include "builder/window/RelativeFile_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace window {

namespace {

// The caption of every message box these tabs show.
constexpr const wchar_t* kTitle = L"Velmar Installer";

// A control's caption from the builder texts; fallback: the designed caption stands in for a
// missing text.
struct ControlText {
    // The control whose text is set.
    int id;
    // The text's number; the same number can serve several controls, as 38 and 39 do in
    // Requirements.
    int number;  // in section "TabInfo"
    std::string_view english;
    // Only entries marked true pass the English caption to BuilderTexts::Get; the others call Get
    // with the number alone.
    bool fallback = false;
};

// The control of a named project field in a tab's table of them; 0 when the tab has none.
int ControlOf(std::initializer_list<std::pair<std::string_view, int>> fields, const std::string& field) {
    // Linear search in table order; the first matching name wins, so with duplicate names only the
    // first counts.
    for (const auto& [name, id] : fields) {
        if (name == field) return id;
    }
    return 0;
}

// A General tab: the shared plumbing of its captions and of its fields' change notices.
class GeneralTab : public BuilderPage {
public:
    GeneralTab(PageHost& host, int templateId, std::vector<ControlText> texts)
        : BuilderPage(host, templateId), texts_(std::move(texts)) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        for (const ControlText& t : texts_) {
            // Runs over the tab's whole table each time a language is applied; the subclasses then
            // add the captions that need more than one text or a combo box list.
            SetItemText(t.id, t.fallback ? texts.Get("TabInfo", t.number, t.english) : texts.Get("TabInfo", t.number));
        }
    }

    bool HasField(const std::string& field) const override { return FieldControl(field) != 0; }
    // With no matching field, Item(0) is passed to SetFocus.
    void FocusField(const std::string& field) override { SetFocus(Item(FieldControl(field))); }

protected:
    // The control that shows a project field (by its model name), 0 for none on this tab.
    virtual int FieldControl(const std::string& /*field*/) const { return 0; }

    // The English argument is always passed, so the caption never depends on the text existing.
    std::string Text(const project::BuilderTexts& texts, int number, std::string_view english) {
        return texts.Get("TabInfo", number, english);
    }
    // Edits and boxes of this tab mark the project modified when the author changes them.
    bool OnCommand(int id, int code, HWND control) override {
        // Loading() is true while Load fills the controls, so loading a project never marks it
        // modified; the notice runs before the base handler, whatever that handler returns.
        if (!Loading() && (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE)) Host().MarkModified();
        return BuilderPage::OnCommand(id, code, control);
    }

private:
    std::vector<ControlText> texts_;
};

// Information: the product's name, version, description, company and addresses.
class InformationTab : public GeneralTab {
public:
    explicit InformationTab(PageHost& host)
        : GeneralTab(host, IDD_GENERAL_INFORMATION,
                     {{IDC_GROUP_INFO_PRODUCT, 11, "Product Information"},
                      {IDC_STATIC_INFO_NAME, 5, "Product Name:"},
                      {IDC_STATIC_INFO_VERSION, 6, "Product Version:"},
                      {IDC_STATIC_INFO_DESCRIPTION, 7, "Description:"},
                      {IDC_STATIC_INFO_COMPANY, 8, "Company Name:"},
                      {IDC_STATIC_INFO_WEBSITE, 9, "Web Site:"},
                      {IDC_STATIC_INFO_SUPPORT, 10, "Support Link:"}}) {}

    void Load(const project::Project& p) override {
        WhileLoading([&] {
            // Each entry pairs an edit with a project string, so Load and Store walk the same six
            // fields in the same order.
            for (const auto& [id, field] : Fields(p)) SetItemText(id, *field);
        });
    }
    void Store(project::Project& p) override {
        // Fields takes a const project so one table serves Load too; the project passed to Store
        // is non-const, so writing through the cast pointers changes it.
        for (const auto& [id, field] : Fields(p)) const_cast<std::string&>(*field) = ItemText(id);
    }

protected:
    int FieldControl(const std::string& field) const override {
        return ControlOf({{"appName", IDC_EDIT_INFO_NAME},
                          {"appVersion", IDC_EDIT_INFO_VERSION},
                          {"appDescription", IDC_EDIT_INFO_DESCRIPTION},
                          {"companyName", IDC_EDIT_INFO_COMPANY},
                          {"webSite", IDC_EDIT_INFO_WEBSITE},
                          {"supportLink", IDC_EDIT_INFO_SUPPORT}},
                         field);
    }

    bool OnInit() override {
        // A double-click on the version shows it expanded when it holds a variable.
        SetWindowSubclass(Item(IDC_EDIT_INFO_VERSION), VersionProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
        return true;
    }

private:
    static std::array<std::pair<int, const std::string*>, 6> Fields(const project::Project& p) {
        return {{{IDC_EDIT_INFO_NAME, &p.appName},
                 {IDC_EDIT_INFO_VERSION, &p.appVersion},
                 {IDC_EDIT_INFO_DESCRIPTION, &p.appDescription},
                 {IDC_EDIT_INFO_COMPANY, &p.companyName},
                 {IDC_EDIT_INFO_WEBSITE, &p.webSite},
                 {IDC_EDIT_INFO_SUPPORT, &p.supportLink}}};
    }

    static LRESULT CALLBACK VersionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
        // The double-click is still passed on, so the edit keeps its own handling of it after the
        // message box closes.
        if (message == WM_LBUTTONDBLCLK) reinterpret_cast<InformationTab*>(data)->ShowExpandedVersion();
        // Removing the subclass when the edit is destroyed keeps the procedure from running on a
        // window that no longer exists.
        if (message == WM_NCDESTROY) RemoveWindowSubclass(window, VersionProcedure, 0);
        return DefSubclassProc(window, message, wParam, lParam);
    }

    void ShowExpandedVersion() {
        const std::string version = ItemText(IDC_EDIT_INFO_VERSION);
        // Versions without a '%' are left alone, so plain versions show no box; one with a
        // variable is expanded against the current project and the builder context.
        if (version.find('%') == std::string::npos) return;
        const std::string expanded = project::GetFullStr(version, Host().CurrentProject(), Host().Context());
        MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(expanded).c_str(), kTitle, MB_OK | MB_ICONINFORMATION);
    }
};

// Parameters: install level, product GUID, administrator rights, update mode and the previous
// version.
class ParametersTab : public GeneralTab {
public:
    explicit ParametersTab(PageHost& host)
        : GeneralTab(host, IDD_GENERAL_PARAMETERS,
                     {{IDC_STATIC_PARAM_LEVEL, 12, "Install Product for:"},
                      {IDC_STATIC_PARAM_GUID, 13, "Product GUID:"},
                      {IDC_BUTTON_PARAM_GUID, 14, "Change..."},
                      {IDC_CHECK_PARAM_ADMIN, 26, "Run as Administrator"},
                      {IDC_CHECK_PARAM_UPDATE_MODE, 27, "Update Mode (update the currently installed version)"},
                      {IDC_STATIC_PARAM_IF_INSTALLED, 21, "If Previous Version is Installed:"},
                      {IDC_CHECK_PARAM_VERSIONS, 24, "Check the version of the installed application"},
                      {IDC_STATIC_PARAM_MIN, 80, "Min. Version:", true},
                      {IDC_STATIC_PARAM_MAX, 81, "Max. Version:", true},
                      {IDC_CHECK_PARAM_NO_UPDATE, 25, "Do not change app name and version"},
                      {IDC_STATIC_PARAM_UPDATE_NOTE, 83, kUpdateNote, true}}) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        GeneralTab::Retranslate(texts);
        // The level strings take no English fallback, unlike the if-installed list, which uses
        // kIfInstalled when text 82 is missing.
        SetChoices(IDC_COMBO_PARAM_LEVEL, {texts.Get("TabInfo", 17), texts.Get("TabInfo", 18), texts.Get("TabInfo", 19),
                                           texts.Get("TabInfo", 20)});
        SetChoices(IDC_COMBO_PARAM_IF_INSTALLED, SplitChoices(Text(texts, 82, kIfInstalled)));
    }

    void Load(const project::Project& p) override {
        WhileLoading([&] {
            SetChoice(IDC_COMBO_PARAM_LEVEL, p.installLevel);
            SetItemText(IDC_EDIT_PARAM_GUID, p.guid);
            SetChecked(IDC_CHECK_PARAM_ADMIN, p.runAsAdmin);
            SetChecked(IDC_CHECK_PARAM_UPDATE_MODE, p.upgradeMode);
            SetChoice(IDC_COMBO_PARAM_IF_INSTALLED, p.ifInstalled);
            SetChecked(IDC_CHECK_PARAM_VERSIONS, p.checkVersions);
            SetItemText(IDC_EDIT_PARAM_MIN, p.checkMinVer);
            SetItemText(IDC_EDIT_PARAM_MAX, p.checkMaxVer);
            SetChecked(IDC_CHECK_PARAM_NO_UPDATE, p.checkNoUpdate);
            // Runs after the check boxes are set, because it reads the version check box to enable
            // or disable the bounds.
            ApplyUpdateModeLayout(p.upgradeMode);
        });
    }

    void Store(project::Project& p) override {
        // A combo box with no selection returns a negative choice, and the project keeps its
        // previous value.
        if (Choice(IDC_COMBO_PARAM_LEVEL) >= 0) p.installLevel = Choice(IDC_COMBO_PARAM_LEVEL);
        p.guid = ItemText(IDC_EDIT_PARAM_GUID);
        p.runAsAdmin = IsChecked(IDC_CHECK_PARAM_ADMIN);
        p.upgradeMode = IsChecked(IDC_CHECK_PARAM_UPDATE_MODE);
        if (Choice(IDC_COMBO_PARAM_IF_INSTALLED) >= 0) p.ifInstalled = Choice(IDC_COMBO_PARAM_IF_INSTALLED);
        p.checkVersions = IsChecked(IDC_CHECK_PARAM_VERSIONS);
        p.checkMinVer = ItemText(IDC_EDIT_PARAM_MIN);
        p.checkMaxVer = ItemText(IDC_EDIT_PARAM_MAX);
        p.checkNoUpdate = IsChecked(IDC_CHECK_PARAM_NO_UPDATE);
    }

protected:
    bool OnInit() override {
        SetChoices(IDC_COMBO_PARAM_LEVEL, {"Current User only", "All Users on computer (admin privileges required)",
                                           "Ask User (All Users by default)", "Ask User (Current User by default)"});
        SetChoices(IDC_COMBO_PARAM_IF_INSTALLED, SplitChoices(kIfInstalled));
        SetItemText(IDC_STATIC_PARAM_UPDATE_NOTE, std::string(kUpdateNote));
        return true;
    }

    bool OnCommand(int id, int code, HWND control) override {
        // While loading, none of these handlers run and the base is not called either, so nothing
        // is marked modified.
        if (Loading()) return false;
        if (id == IDC_COMBO_PARAM_LEVEL && code == CBN_SELCHANGE) {
            const int level = Choice(IDC_COMBO_PARAM_LEVEL);
            // The change runs through the host rather than only updating this tab, because
            // ChangeInstallLevel may rewrite other project fields that other tabs show.
            Host().ChangeProject([level](project::Project& p) { ChangeInstallLevel(p, level); });
            return true;
        }
        if (id == IDC_CHECK_PARAM_UPDATE_MODE && code == BN_CLICKED) {
            const bool on = IsChecked(id);
            // Turning update mode on also clears the version check, which then does not mark the
            // project modified by itself since this branch returns before the base handler.
            if (on) SetChecked(IDC_CHECK_PARAM_VERSIONS, false);
            ApplyUpdateModeLayout(on);
            Host().MarkModified();
            return true;
        }
        // No return here: the click falls through to GeneralTab::OnCommand, which marks the
        // project modified.
        if (id == IDC_CHECK_PARAM_VERSIONS && code == BN_CLICKED) EnableVersionFields();
        if (id == IDC_BUTTON_PARAM_GUID && code == BN_CLICKED) {
            ChangeGuid();
            return true;
        }
        return GeneralTab::OnCommand(id, code, control);
    }

private:
    // Entries are separated by '#' and are shown in this order; the stored ifInstalled is the
    // index into this list.
    static constexpr std::string_view kIfInstalled =
        "Uninstall#Uninstall Silently#Overwrite#Allow Multiple Versions#Ask User#Do nothing";
    static constexpr std::string_view kUpdateNote =
        "In the Update Mode, the setup program detects the currently installed version of the app and use its "
        "install directory to copy new files (changing this directory is disabled). If the app is not installed, the "
        "update will fail.";

    // Update mode shows the version bounds and the note instead of the previous-version choice;
    // either way the GUID field is locked again.
    void ApplyUpdateModeLayout(bool on) {
        // Runs on every load and on every update-mode toggle, so a GUID unlocked through
        // ChangeGuid is locked again.
        SendDlgItemMessageW(Handle(), IDC_EDIT_PARAM_GUID, EM_SETREADONLY, TRUE, 0);
        ShowItem(IDC_STATIC_PARAM_IF_INSTALLED, !on);
        ShowItem(IDC_COMBO_PARAM_IF_INSTALLED, !on);
        // These controls are visible only in update mode, the two if-installed controls only
        // outside it.
        for (int id : {IDC_CHECK_PARAM_VERSIONS, IDC_STATIC_PARAM_MIN, IDC_EDIT_PARAM_MIN, IDC_STATIC_PARAM_MAX,
                       IDC_EDIT_PARAM_MAX, IDC_CHECK_PARAM_NO_UPDATE, IDC_STATIC_PARAM_UPDATE_NOTE}) {
            ShowItem(id, on);
        }
        // Outside update mode the hidden no-update box is cleared, so Store then saves false.
        if (!on) SetChecked(IDC_CHECK_PARAM_NO_UPDATE, false);
        EnableVersionFields();
    }

    void EnableVersionFields() {
        const bool bounds = IsChecked(IDC_CHECK_PARAM_VERSIONS);
        EnableItem(IDC_EDIT_PARAM_MIN, bounds);
        EnableItem(IDC_EDIT_PARAM_MAX, bounds);
    }

    // A locked GUID unlocks after a warning; an unlocked one takes a new GUID.
    void ChangeGuid() {
        // The lock is read from the edit's own read-only style, not kept in a separate flag.
        const bool locked = (GetWindowLongW(Item(IDC_EDIT_PARAM_GUID), GWL_STYLE) & ES_READONLY) != 0;
        if (!locked) {
            // A second click, after the GUID was unlocked, writes a new GUID; only this branch
            // marks the project modified.
            SetItemText(IDC_EDIT_PARAM_GUID, project::NewGuidString());
            Host().MarkModified();
            return;
        }
        const std::string warning = Host().Context().texts.Get("Messages", 1);
        if (MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(warning).c_str(), kTitle, MB_YESNO | MB_ICONWARNING) ==
            IDYES) {
            // Only unlocks; no GUID is generated until the button is clicked again.
            SendDlgItemMessageW(Handle(), IDC_EDIT_PARAM_GUID, EM_SETREADONLY, FALSE, 0);
        }
    }
};

// Requirements: supported systems, system type, Internet connection and applications to close.
class RequirementsTab : public GeneralTab {
public:
    explicit RequirementsTab(PageHost& host)
        : GeneralTab(host, IDD_GENERAL_REQUIREMENTS,
                     {{IDC_GROUP_REQ_SYSTEMS, 30, "Supported Operating Systems"},
                      {IDC_STATIC_REQ_TYPE, 34, "System Type:"},
                      {IDC_CHECK_REQ_INTERNET, 36, "Internet Connection"},
                      {IDC_STATIC_REQ_FILE1, 38, "File:"},
                      {IDC_STATIC_REQ_NAME1, 39, "Name:"},
                      {IDC_STATIC_REQ_FILE2, 38, "File:"},
                      {IDC_STATIC_REQ_NAME2, 39, "Name:"}}) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        GeneralTab::Retranslate(texts);
        // The same text 37 serves both close-application boxes, told apart by the appended " #1"
        // and " #2".
        SetItemText(IDC_CHECK_REQ_CLOSE1, texts.Get("TabInfo", 37) + " #1");
        SetItemText(IDC_CHECK_REQ_CLOSE2, texts.Get("TabInfo", 37) + " #2");
        SetChoices(IDC_COMBO_REQ_TYPE,
                   {Text(texts, 31, "32 & 64 bit"), Text(texts, 32, "64-bit only"), Text(texts, 33, "32-bit only")});
    }

    void Load(const project::Project& p) override {
        WhileLoading([&] {
            for (size_t i = 0; i < p.operatingSystems.size(); ++i) {
                // The system check boxes have consecutive ids, one per entry; entry 2, for
                // example, maps to IDC_CHECK_REQ_SYSTEM_FIRST + 2.
                SetChecked(IDC_CHECK_REQ_SYSTEM_FIRST + static_cast<int>(i), p.operatingSystems[i]);
            }
            SetChoice(IDC_COMBO_REQ_TYPE, p.systemType);
            SetChecked(IDC_CHECK_REQ_INTERNET, p.internet);
            SetChecked(IDC_CHECK_REQ_CLOSE1, p.closeApp);
            SetItemText(IDC_EDIT_REQ_FILE1, p.closeAppFile);
            SetItemText(IDC_EDIT_REQ_NAME1, p.closeAppText);
            SetChecked(IDC_CHECK_REQ_CLOSE2, p.closeApp2);
            SetItemText(IDC_EDIT_REQ_FILE2, p.closeAppFile2);
            SetItemText(IDC_EDIT_REQ_NAME2, p.closeAppText2);
            // Runs inside loading so the file and name edits match the loaded check boxes before
            // the author touches them.
            EnableCloseFields();
        });
    }

    void Store(project::Project& p) override {
        for (size_t i = 0; i < p.operatingSystems.size(); ++i) {
            p.operatingSystems[i] = IsChecked(IDC_CHECK_REQ_SYSTEM_FIRST + static_cast<int>(i));
        }
        if (Choice(IDC_COMBO_REQ_TYPE) >= 0) p.systemType = Choice(IDC_COMBO_REQ_TYPE);
        p.internet = IsChecked(IDC_CHECK_REQ_INTERNET);
        p.closeApp = IsChecked(IDC_CHECK_REQ_CLOSE1);
        p.closeAppFile = ItemText(IDC_EDIT_REQ_FILE1);
        p.closeAppText = ItemText(IDC_EDIT_REQ_NAME1);
        p.closeApp2 = IsChecked(IDC_CHECK_REQ_CLOSE2);
        p.closeAppFile2 = ItemText(IDC_EDIT_REQ_FILE2);
        p.closeAppText2 = ItemText(IDC_EDIT_REQ_NAME2);
    }

protected:
    bool OnInit() override {
        SetChoices(IDC_COMBO_REQ_TYPE, {"32 & 64 bit", "64-bit only", "32-bit only"});
        return true;
    }

    bool OnCommand(int id, int code, HWND control) override {
        // Re-enables the pairs, then still lets the base mark the project modified.
        if ((id == IDC_CHECK_REQ_CLOSE1 || id == IDC_CHECK_REQ_CLOSE2) && code == BN_CLICKED) EnableCloseFields();
        return GeneralTab::OnCommand(id, code, control);
    }

private:
    void EnableCloseFields() {
        const bool first = IsChecked(IDC_CHECK_REQ_CLOSE1), second = IsChecked(IDC_CHECK_REQ_CLOSE2);
        EnableItem(IDC_EDIT_REQ_FILE1, first);
        EnableItem(IDC_EDIT_REQ_NAME1, first);
        EnableItem(IDC_EDIT_REQ_FILE2, second);
        EnableItem(IDC_EDIT_REQ_NAME2, second);
    }
};

// Output: package type and data file, output folder and file name, setup icon.
class OutputTab : public GeneralTab {
public:
    explicit OutputTab(PageHost& host)
        : GeneralTab(host, IDD_GENERAL_OUTPUT,
                     {{IDC_GROUP_OUTPUT, 60, "Setup Output"},
                      {IDC_STATIC_OUTPUT_TYPE, 61, "Package Type:"},
                      {IDC_STATIC_OUTPUT_FOLDER, 66, "Folder:"},
                      {IDC_STATIC_OUTPUT_FILE, 67, "File Name:"},
                      {IDC_STATIC_OUTPUT_ICON, 68, "Setup Icon:"}}) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        GeneralTab::Retranslate(texts);
        // Kept so that ShowDataLabel, called from Load too, uses the current language; the
        // BuilderTexts object must outlive this tab.
        texts_ = &texts;
        SetItemText(IDC_LINK_OUTPUT_DEFAULT_ICON, "<a>" + texts.Get("TabInfo", 69) + "</a>");
        SetChoices(IDC_COMBO_OUTPUT_TYPE,
                   {texts.Get("TabInfo", 63), texts.Get("TabInfo", 64), texts.Get("TabInfo", 65)});
        // Relabels the data field for the type now selected, since Retranslate can run without a
        // following Load.
        ShowDataLabel(Choice(IDC_COMBO_OUTPUT_TYPE));
    }

    void Load(const project::Project& p) override {
        WhileLoading([&] {
            SetChoice(IDC_COMBO_OUTPUT_TYPE, p.packageType);
            SetItemText(IDC_EDIT_OUTPUT_DATA, p.dataFileName);
            // With the data inside the setup file there is no separate data file, so its name
            // can't be edited; after a type change the host reloads the tab and this runs again.
            EnableItem(IDC_EDIT_OUTPUT_DATA, p.packageType != project::kDataInside);
            ShowDataLabel(p.packageType);
            SetItemText(IDC_EDIT_OUTPUT_FOLDER, p.setupFolder);
            SetItemText(IDC_EDIT_OUTPUT_FILE, p.setupFileName);
            SetItemText(IDC_EDIT_OUTPUT_ICON, p.iconFile);
            ShowIcon(p);
        });
    }

    void Store(project::Project& p) override {
        if (Choice(IDC_COMBO_OUTPUT_TYPE) >= 0) p.packageType = Choice(IDC_COMBO_OUTPUT_TYPE);
        p.dataFileName = ItemText(IDC_EDIT_OUTPUT_DATA);
        p.setupFolder = ItemText(IDC_EDIT_OUTPUT_FOLDER);
        p.setupFileName = ItemText(IDC_EDIT_OUTPUT_FILE);
        p.iconFile = ItemText(IDC_EDIT_OUTPUT_ICON);
    }

protected:
    int FieldControl(const std::string& field) const override {
        return ControlOf({{"dataFileName", IDC_EDIT_OUTPUT_DATA},
                          {"setupFolder", IDC_EDIT_OUTPUT_FOLDER},
                          {"setupFileName", IDC_EDIT_OUTPUT_FILE},
                          {"iconFile", IDC_EDIT_OUTPUT_ICON}},
                         field);
    }

    bool OnInit() override {
        SetChoices(IDC_COMBO_OUTPUT_TYPE, {"Setup EXE (data inside)", "Setup EXE + Data (next to it)",
                                           "Setup EXE + Data (download from Web)"});
        return true;
    }

    bool OnCommand(int id, int code, HWND control) override {
        if (Loading()) return false;
        if (id == IDC_COMBO_OUTPUT_TYPE && code == CBN_SELCHANGE) {
            const int type = Choice(IDC_COMBO_OUTPUT_TYPE);
            // Goes through the host because ChangePackageType may touch other fields; the reload
            // then updates the data field and its label.
            Host().ChangeProject([type](project::Project& p) { ChangePackageType(p, type); });
            return true;
        }
        if (id == IDC_BUTTON_OUTPUT_FOLDER && code == BN_CLICKED) {
            ChooseOutputFolder();
            return true;
        }
        if (id == IDC_BUTTON_OUTPUT_ICON && code == BN_CLICKED) {
            ChooseIcon();
            return true;
        }
        return GeneralTab::OnCommand(id, code, control);
    }

    bool OnNotify(int id, NMHDR* header, LRESULT& result) override {
        if (id == IDC_LINK_OUTPUT_DEFAULT_ICON && (header->code == NM_CLICK || header->code == NM_RETURN)) {
            // The model is stored from all fields of the tab, not only the icon, because ShowIcon
            // reads the project, not the edit.
            SetItemText(IDC_EDIT_OUTPUT_ICON, "Default");
            Host().MarkModified();
            Store(Host().CurrentProject());
            ShowIcon(Host().CurrentProject());
            result = 0;
            return true;
        }
        return GeneralTab::OnNotify(id, header, result);
    }

private:
    void ShowDataLabel(int type) {
        const bool download = type == project::kDataDownload;
        // The English text is used only before any language was applied.
        const std::string_view english = download ? "Data File URL:" : "Data File Name:";
        // Text 59 labels a download URL; text 62 labels a data file name for the other two types.
        SetItemText(IDC_STATIC_OUTPUT_DATA, texts_ ? texts_->Get("TabInfo", download ? 59 : 62) : std::string(english));
    }

    // The preview: the builder's own icon for "Default", else the icon file, else the picture
    // "Data\IconNA.bmp"; the "Use Default Icon" link only for a file of the author's.
    void ShowIcon(const project::Project& p) {
        HWND preview = Item(IDC_STATIC_OUTPUT_PREVIEW);
        const bool isDefault = text::EqualsNoCase(p.iconFile, "Default");
        // The link is hidden when the icon is already "Default", compared without regard to case.
        ShowItem(IDC_LINK_OUTPUT_DEFAULT_ICON, !isDefault);
        // The static must have the SS_ICON style for STM_SETICON to show; the bitmap branch below
        // switches it to SS_BITMAP.
        SetWindowLongW(preview, GWL_STYLE, (GetWindowLongW(preview, GWL_STYLE) & ~(SS_BITMAP | SS_ICON)) | SS_ICON);
        HICON icon = nullptr;
        if (isDefault) {
            icon = LoadIconW(Host().Instance(), MAKEINTRESOURCEW(IDI_BUILDER));
        } else {
            const std::string file = project::ResolveProjectPath(p.iconFile, p, Host().Context());
            // A file that is missing or not an icon yields nullptr and falls through to the
            // bitmap.
            icon = static_cast<HICON>(
                LoadImageW(nullptr, text::Utf8ToWide(file).c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
        }
        if (icon) {
            SendMessageW(preview, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            return;
        }
        // The picture comes from the builder's own folder, not the project's, so it is found
        // whatever the project is.
        const std::string missing = Host().Context().builderDir + "\\Data\\IconNA.bmp";
        HANDLE picture = LoadImageW(nullptr, text::Utf8ToWide(missing).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        SetWindowLongW(preview, GWL_STYLE, (GetWindowLongW(preview, GWL_STYLE) & ~SS_ICON) | SS_BITMAP);
        SendMessageW(preview, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    }

    void ChooseOutputFolder() {
        project::Project& p = Host().CurrentProject();
        // Stored first so that setupFolder holds what the author typed, not the last loaded value.
        Store(p);
        const project::BuilderContext& context = Host().Context();
        if (Host().Settings().options.relativePath) {
            const std::string question =
                "The option \"Use Relative Path\" is selected in the File Options dialog.\r\n\r\nIn this case, it is "
                "recommended to leave this field empty to use the project folder:\r\n\"" +
                project::ProjectFolder(p, context) +
                "\"\r\n\r\nDo you want to save the setup file in this project folder?";
            // Answering Yes empties the field, which then means the project folder, and no picker
            // opens; No goes on to the picker.
            if (MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(question).c_str(), kTitle,
                            MB_YESNO | MB_ICONQUESTION) == IDYES) {
                SetItemText(IDC_EDIT_OUTPUT_FOLDER, "");
                Host().MarkModified();
                return;
            }
        }
        std::string start = project::ResolveProjectPath(p.setupFolder, p, context);
        // A folder that doesn't exist yet is replaced by its parent, so the picker opens near it.
        if (!fs::DirectoryExists(start)) start = project::FolderOf(start);
        const std::string chosen = PickFolder(Host().OwnerWindow(), start);
        // Cancelling leaves the field and the modified state as they were.
        if (chosen.empty()) return;
        SetItemText(IDC_EDIT_OUTPUT_FOLDER, chosen);
        Host().MarkModified();
    }

    void ChooseIcon() {
        project::Project& p = Host().CurrentProject();
        Store(p);
        const project::BuilderContext& context = Host().Context();
        FilePick pick;
        // The literal's own terminating null after the last "\0" gives the filter its double-null
        // end.
        pick.filter = L"Icon Files (*.ico)\0*.ico\0";
        // The current file is preselected only when it is a real file; "Default" and missing files
        // open the picker wherever it chooses.
        if (!text::EqualsNoCase(p.iconFile, "Default")) {
            const std::string current = project::ResolveProjectPath(p.iconFile, p, context);
            if (fs::FileExists(current)) {
                pick.name = project::FileNameOf(current);
                pick.folder = project::FolderOf(current);
            }
        }
        std::string chosen = PickFile(Host().OwnerWindow(), pick);
        if (chosen.empty()) return;
        if (Host().Settings().options.relativePath) {
            // With relative paths on, a file outside the project folder goes through
            // KeepRelativeFile, which may copy it there after a note and returns the path to keep.
            chosen = KeepRelativeFile(Host().OwnerWindow(), chosen, project::ProjectFolder(p, context),
                                      OutsideFile::kCopyAfterNote);
        }
        SetItemText(IDC_EDIT_OUTPUT_ICON, chosen);
        Host().MarkModified();
        // Stored again so that ShowIcon previews the newly chosen file.
        Store(p);
        ShowIcon(p);
    }

    const project::BuilderTexts* texts_ = nullptr;  // set once a language was applied
};

}  // namespace

std::unique_ptr<BuilderPage> CreateGeneralTab(PageHost& host, int tab) {
    // Tabs are created by index in the page's order; an index outside 0 to 4 yields nullptr.
    switch (tab) {
        case 0: return std::make_unique<InformationTab>(host);
        case 1: return std::make_unique<ParametersTab>(host);
        case 2: return std::make_unique<RequirementsTab>(host);
        case 3: return CreatePrerequisitesTab(host);
        case 4: return std::make_unique<OutputTab>(host);
        default: return nullptr;
    }
}

}  // namespace window
