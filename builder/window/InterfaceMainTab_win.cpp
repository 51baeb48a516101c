// The Interface page's Main tab: the interface style with its pictures, the dialogs to show, the
// font, the license and readme files and the wizard's options.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include "builder/project/InterfaceRules.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/InterfaceMainRes.h"
#include "builder/window/InterfacePage_win.h"
#include "builder/window/ShellCommands_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace window {

namespace {

using project::InterfaceControls;
using project::Project;
using C = InterfaceControls;

// Title of every message box on this tab.
constexpr const wchar_t* kTitle = L"Velmar Installer";
// A logo choice that stands for no logo; Load always offers it in the logo combo.
constexpr const char* kNoLogo = "No logo";
constexpr const char* kDefaultWizard = "<VIDir>\\Bitmaps\\Wizard\\01.bmp";
constexpr const char* kDefaultHeader = "<VIDir>\\Bitmaps\\Header\\01.bmp";
constexpr const char* kDefaultLogo = "<VIDir>\\Bitmaps\\Logo\\01.bmp";
// Description and pattern pairs separated by NUL characters. The literal's own final NUL ends the
// list with the required double NUL.
constexpr const wchar_t* kTextFilter =
    L"Text Files (*.txt)\0*.txt\0Rich Text Files (*.rtf)\0*.rtf\0All Files (*.*)\0*.*\0";

// A box of the tab: its project field and the change rule that switches it (none: the field
// alone); otherTabs when the rule touches fields another tab shows.
struct Box {
    int id;
    // The project flag that Load shows and Store writes back.
    bool Project::*field;
    // Receives the project and the box's new state; nullptr means the flag is just set.
    void (*rule)(Project&, bool);
    // True sends the change through the host, so every tab is stored and reloaded.
    bool otherTabs = false;
};
// Load, Store and the click handling in OnCommand all walk this table, so adding a box here covers
// all three.
const Box kBoxes[] = {
    {IDC_CHECK_MAIN_WELCOME, &Project::dialogWelcome, project::SetDialogWelcome},
    {IDC_CHECK_MAIN_LICENSE, &Project::dialogLicense, project::SwitchLicensePage},
    {IDC_CHECK_MAIN_README, &Project::dialogReadme, nullptr},
    {IDC_CHECK_MAIN_USER_INFO, &Project::dialogUserInfo, project::SetDialogUserInfo, true},
    {IDC_CHECK_MAIN_DESTINATION, &Project::dialogDestinationFolder, nullptr},
    {IDC_CHECK_MAIN_TASKS, &Project::dialogAdditionalTasks, nullptr},
    {IDC_CHECK_MAIN_READY, &Project::dialogReady, nullptr},
    {IDC_CHECK_MAIN_FINISH, &Project::dialogFinish, nullptr},
    {IDC_CHECK_MAIN_ACCEPT, &Project::acceptAgreement, nullptr},
    {IDC_CHECK_MAIN_PUBLISHER, &Project::showPublisher, nullptr},
    {IDC_CHECK_MAIN_HIDE_NAMES, &Project::hideFileNames, nullptr},
    {IDC_CHECK_MAIN_BEEP, &Project::beep, nullptr},
};

// The license's web address: a one-line modal dialog.
class AddressDialog : public ui::Dialog {
public:
    explicit AddressDialog(std::string address) : address_(std::move(address)) {}
    const std::string& Address() const { return address_; }

protected:
    bool OnInit() override {
        // The edit starts with the address the caller passed, which may be empty.
        SetItemText(IDC_EDIT_ADDRESS, address_);
        return true;
    }
    bool OnCommand(int id, int code, HWND control) override {
        // The text is read before End, while the edit still exists. Other commands, such as
        // Cancel, go to the base dialog and leave address_ unchanged.
        if (id == IDOK) {
            address_ = ItemText(IDC_EDIT_ADDRESS);
            End(IDOK);
            return true;
        }
        return ui::Dialog::OnCommand(id, code, control);
    }

private:
    std::string address_;
};

class MainTab : public InterfaceTab {
public:
    // The theme label takes key 3 of the TreeView section with ":" appended. Rules marked true
    // show or hide the bitmap rows instead of enabling them. The button and its edit or combo
    // share one rule, so they are always enabled together.
    explicit MainTab(PageHost& host)
        : InterfaceTab(
              host, IDD_INTERFACE_MAIN,
              {{IDC_STATIC_MAIN_THEME, 3, "Interface", "TreeView", ":"},
               {IDC_STATIC_MAIN_WIZARD, 24, "Wizard Bitmap:"},
               {IDC_STATIC_MAIN_HEADER, 25, "Header Bitmap:"},
               {IDC_STATIC_MAIN_LOGO, 26, "Logo Bitmap:"},
               {IDC_GROUP_MAIN_DIALOGS, 12, "Dialogs to Show"},
               {IDC_CHECK_MAIN_WELCOME, 13, "Welcome"},
               {IDC_CHECK_MAIN_LICENSE, 14, "License Agreement"},
               {IDC_CHECK_MAIN_README, 15, "Readme"},
               {IDC_CHECK_MAIN_USER_INFO, 16, "User Information"},
               {IDC_CHECK_MAIN_DESTINATION, 17, "Destination Folder"},
               {IDC_CHECK_MAIN_TASKS, 18, "Additional Tasks"},
               {IDC_CHECK_MAIN_READY, 19, "Ready to Install"},
               {IDC_CHECK_MAIN_FINISH, 20, "Finish"},
               {IDC_CHECK_MAIN_PUBLISHER, 21, "Show Copyright at Welcome dialog"},
               {IDC_CHECK_MAIN_HIDE_NAMES, 22, "Hide file names during copy process"},
               {IDC_CHECK_MAIN_BEEP, 23, "Beep on Finish"},
               {IDC_STATIC_MAIN_FONT, 28, "Font:"},
               {IDC_STATIC_MAIN_LICENSE, 29, "License File:"},
               {IDC_STATIC_MAIN_README, 30, "ReadMe File:"},
               {IDC_CHECK_MAIN_ACCEPT, 88, "Show the 'I accept the agreement' check box  (for Classic Interface)"}},
              {{IDC_CHECK_MAIN_WELCOME, &C::welcome},
               {IDC_CHECK_MAIN_LICENSE, &C::license},
               {IDC_CHECK_MAIN_README, &C::readme},
               {IDC_CHECK_MAIN_USER_INFO, &C::userInfo},
               {IDC_CHECK_MAIN_DESTINATION, &C::destination},
               {IDC_CHECK_MAIN_TASKS, &C::tasks},
               {IDC_CHECK_MAIN_READY, &C::ready},
               {IDC_CHECK_MAIN_FINISH, &C::finish},
               {IDC_CHECK_MAIN_PUBLISHER, &C::publisher},
               {IDC_CHECK_MAIN_HIDE_NAMES, &C::hideFileNames},
               {IDC_CHECK_MAIN_BEEP, &C::beep},
               {IDC_COMBO_MAIN_FONT, &C::font},
               {IDC_BUTTON_MAIN_FONT, &C::font},
               {IDC_EDIT_MAIN_LICENSE, &C::licenseFile},
               {IDC_BUTTON_MAIN_LICENSE, &C::licenseFile},
               {IDC_EDIT_MAIN_README, &C::readmeFile},
               {IDC_BUTTON_MAIN_README, &C::readmeFile},
               {IDC_CHECK_MAIN_ACCEPT, &C::acceptAgreement},
               {IDC_STATIC_MAIN_WIZARD, &C::classicBitmapsShown, true},
               {IDC_EDIT_MAIN_WIZARD, &C::classicBitmapsShown, true},
               {IDC_BUTTON_MAIN_WIZARD, &C::classicBitmapsShown, true},
               {IDC_STATIC_MAIN_HEADER, &C::classicBitmapsShown, true},
               {IDC_EDIT_MAIN_HEADER, &C::classicBitmapsShown, true},
               {IDC_BUTTON_MAIN_HEADER, &C::classicBitmapsShown, true},
               {IDC_STATIC_MAIN_LOGO, &C::logoShown, true},
               {IDC_COMBO_MAIN_LOGO, &C::logoShown, true},
               {IDC_BUTTON_MAIN_LOGO, &C::logoShown, true},
               {IDC_LINK_MAIN_DEFAULT_BITMAPS, &C::defaultBitmapsShown, true}},
              {{"wizardBitmap", IDC_EDIT_MAIN_WIZARD},
               {"headerBitmap", IDC_EDIT_MAIN_HEADER},
               {"logoBitmap", IDC_COMBO_MAIN_LOGO},
               {"license", IDC_EDIT_MAIN_LICENSE},
               {"readme", IDC_EDIT_MAIN_README}}) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        InterfaceTab::Retranslate(texts);
        // The selection is saved and restored because refilling the combo clears it. Keys 9 to 11
        // follow the order of the English list in OnInit, so the index stays the theme number.
        const int theme = Choice(IDC_COMBO_MAIN_THEME);
        SetChoices(IDC_COMBO_MAIN_THEME,
                   {texts.Get("TabInterface", 9), texts.Get("TabInterface", 10), texts.Get("TabInterface", 11)});
        SetChoice(IDC_COMBO_MAIN_THEME, theme);
        // Wrapping the text in <a> makes the whole link text clickable.
        SetItemText(IDC_LINK_MAIN_DEFAULT_BITMAPS, "<a>" + texts.Get("TabInterface", 27) + "</a>");
    }

    void Load(const Project& p) override {
        WhileLoading([&] {
            SetChoice(IDC_COMBO_MAIN_THEME, p.theme);
            SetItemText(IDC_EDIT_MAIN_WIZARD, p.wizardBitmap);
            SetItemText(IDC_EDIT_MAIN_HEADER, p.headerBitmap);
            // The project's own logo path is added only when it is neither fixed choice, so a
            // custom file stays selectable next to them.
            std::vector<std::string> logos = {kNoLogo, kDefaultLogo};
            if (p.logoBitmap != kNoLogo && p.logoBitmap != kDefaultLogo) logos.push_back(p.logoBitmap);
            SetChoices(IDC_COMBO_MAIN_LOGO, logos);
            SetItemText(IDC_COMBO_MAIN_LOGO, p.logoBitmap);
            for (const Box& box : kBoxes) SetChecked(box.id, p.*box.field);
            SetItemText(IDC_COMBO_MAIN_FONT, p.wizardTemplate.fontName);
            SetItemText(IDC_EDIT_MAIN_LICENSE, p.license);
            SetItemText(IDC_EDIT_MAIN_README, p.readme);
            // Runs inside WhileLoading, after the flags are set, so enabling and hiding match the
            // loaded project.
            ApplyControls(p);
        });
    }

    void Store(Project& p) override {
        // With no theme selected (-1), the stored theme is kept.
        if (Choice(IDC_COMBO_MAIN_THEME) >= 0) p.theme = Choice(IDC_COMBO_MAIN_THEME);
        p.wizardBitmap = ItemText(IDC_EDIT_MAIN_WIZARD);
        p.headerBitmap = ItemText(IDC_EDIT_MAIN_HEADER);
        p.logoBitmap = ItemText(IDC_COMBO_MAIN_LOGO);
        for (const Box& box : kBoxes) p.*box.field = IsChecked(box.id);
        p.wizardTemplate.fontName = ItemText(IDC_COMBO_MAIN_FONT);
        p.license = ItemText(IDC_EDIT_MAIN_LICENSE);
        p.readme = ItemText(IDC_EDIT_MAIN_README);
    }

protected:
    bool OnInit() override {
        SetChoices(IDC_COMBO_MAIN_THEME, {"No Interface (Silent Installation)", "Classic Wizard", "Modern"});
        SetChoices(IDC_COMBO_MAIN_FONT, {"Verdana", "Tahoma"});
        return true;
    }

    bool OnCommand(int id, int code, HWND control) override {
        // Filling controls during Load sends EN_CHANGE and similar notifications. They stop here
        // and never reach the base class, which would mark the project modified.
        if (Loading()) return false;
        if (id == IDC_COMBO_MAIN_THEME && code == CBN_SELCHANGE) {
            const int theme = Choice(IDC_COMBO_MAIN_THEME);
            // Passing true makes the host store and reload every tab around the theme change.
            Change([theme](Project& p) { project::ChangeTheme(p, theme); }, true);
            return true;
        }
        if (code == BN_CLICKED) {
            for (const Box& box : kBoxes) {
                if (box.id != id) continue;
                // Capturing a pointer is enough because the Box lives in the static table for the
                // whole run.
                const Box* b = &box;
                SwitchBox(
                    id, [b](Project& p, bool on) { b->rule ? b->rule(p, on) : void(p.*b->field = on); }, b->otherTabs);
                return true;
            }
            switch (id) {
                // The sizes appear only in the file filter's description; the chosen file's size
                // is not checked.
                case IDC_BUTTON_MAIN_WIZARD: ChooseBitmap(IDC_EDIT_MAIN_WIZARD, "Wizard", L"500x314"); return true;
                case IDC_BUTTON_MAIN_HEADER: ChooseBitmap(IDC_EDIT_MAIN_HEADER, "Header", L"498x55"); return true;
                case IDC_BUTTON_MAIN_LOGO: ChooseBitmap(IDC_COMBO_MAIN_LOGO, "Logo", L"494x128"); return true;
                case IDC_BUTTON_MAIN_FONT: ChooseFontName(); return true;
                case IDC_BUTTON_MAIN_LICENSE: ChooseLicense(); return true;
                case IDC_BUTTON_MAIN_README: ChooseText(IDC_EDIT_MAIN_README); return true;
                default: break;
            }
        }
        return InterfaceTab::OnCommand(id, code, control);
    }

    bool OnNotify(int id, NMHDR* header, LRESULT& result) override {
        // Only link clicks and Enter are handled here; every other notification goes to the base
        // class.
        if (header->code != NM_CLICK && header->code != NM_RETURN) return InterfaceTab::OnNotify(id, header, result);
        if (id == IDC_LINK_MAIN_DEFAULT_BITMAPS) {
            // The three fields are set to the default bitmaps under the builder folder.
            SetItemText(IDC_EDIT_MAIN_WIZARD, kDefaultWizard);
            SetItemText(IDC_EDIT_MAIN_HEADER, kDefaultHeader);
            SetItemText(IDC_COMBO_MAIN_LOGO, kDefaultLogo);
            Host().MarkModified();
        } else if (id == IDC_LINK_MAIN_SAMPLE) {
            ViewSample();
        } else {
            return InterfaceTab::OnNotify(id, header, result);
        }
        result = 0;
        return true;
    }

private:
    std::string BuilderPath(const std::string& relative) { return Host().Context().builderDir + "\\" + relative; }

    // A bitmap of a given size, starting in the field's folder or the builder's folder for it.
    void ChooseBitmap(int field, const char* folder, const wchar_t* size) {
        // The NUL separators are appended one at a time, because a wide literal would end at its
        // first NUL. L"500x314" gives "Bitmap files 500x314 pixels (*.bmp)", NUL, "*.bmp", NUL,
        // NUL.
        std::wstring filter = std::wstring(L"Bitmap files ") + size + L" pixels (*.bmp)";
        filter += L'\0';
        filter += L"*.bmp";
        filter += L'\0';
        filter += L'\0';
        const std::string chosen =
            ChooseFile(filter.c_str(), ItemText(field), BuilderPath(std::string("Bitmaps\\") + folder));
        if (chosen.empty()) return;
        SetItemText(field, chosen);
        Host().MarkModified();
    }

    void ChooseText(int field) {
        // No start folder is given, so only the current file's folder can steer the picker.
        const std::string chosen = ChooseFile(kTextFilter, ItemText(field), {});
        if (chosen.empty()) return;
        SetItemText(field, chosen);
        Host().MarkModified();
    }

    // Under the Modern interface the license may be a web address instead of a file.
    void ChooseLicense() {
        // Yes falls through to the file picker, No asks for an address and Cancel does nothing.
        // Any theme other than Modern goes straight to the file picker.
        if (Choice(IDC_COMBO_MAIN_THEME) == project::kThemeModern) {
            const int answer = MessageBoxW(Host().OwnerWindow(),
                                           L"Do you want to choose a license file?\r\n\r\nYes: choose a file.\r\nNo: "
                                           L"enter the web address of a license page.",
                                           kTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL) return;
            if (answer == IDNO) {
                EnterLicenseAddress();
                return;
            }
        }
        ChooseText(IDC_EDIT_MAIN_LICENSE);
    }

    void EnterLicenseAddress() {
        const std::string current = ItemText(IDC_EDIT_MAIN_LICENSE);
        // The dialog starts with the current value only when it is already a web address, so a
        // file path is never offered as one.
        AddressDialog dialog(project::IsWebAddress(current) ? current : std::string());
        if (dialog.DoModal(Host().Instance(), IDD_INTERFACE_ADDRESS, Host().OwnerWindow()) != IDOK) return;
        // An invalid address shows a warning and leaves the field as it was.
        if (!project::IsWebAddress(dialog.Address())) {
            const std::string example =
                "Please enter a web address, for example:\r\n\r\n" + std::string(project::kExampleWebAddress);
            MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(example).c_str(), kTitle, MB_OK | MB_ICONWARNING);
            return;
        }
        SetItemText(IDC_EDIT_MAIN_LICENSE, dialog.Address());
        Host().MarkModified();
    }

    // The system's font dialog; the chosen font's name goes into the field.
    void ChooseFontName() {
        LOGFONTW font = {};
        const std::wstring current = text::Utf8ToWide(ItemText(IDC_COMBO_MAIN_FONT));
        // At most LF_FACESIZE - 1 characters are copied plus the NUL, so a longer name is cut.
        // CF_INITTOLOGFONTSTRUCT makes the dialog start on this face.
        lstrcpynW(font.lfFaceName, current.c_str(), LF_FACESIZE);
        CHOOSEFONTW choose = {};
        choose.lStructSize = sizeof(choose);
        choose.hwndOwner = Host().OwnerWindow();
        choose.lpLogFont = &font;
        choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
        // Cancelling returns FALSE and leaves the field as it was. Only the face name is kept; the
        // chosen size and style are dropped.
        if (!ChooseFontW(&choose)) return;
        SetItemText(IDC_COMBO_MAIN_FONT, text::WideToUtf8(font.lfFaceName));
        Host().MarkModified();
    }

    void ViewSample() {
        const int theme = Choice(IDC_COMBO_MAIN_THEME);
        if (theme == project::kThemeSilent) {
            MessageBoxW(Host().OwnerWindow(), L"A silent installation shows no wizard.", kTitle,
                        MB_OK | MB_ICONINFORMATION);
            return;
        }
        // Modern shows Bitmaps\Modern.bmp; any other theme that is not silent shows
        // Bitmaps\Wizard.bmp.
        OpenWithShell(Host().OwnerWindow(),
                      BuilderPath(theme == project::kThemeModern ? "Bitmaps\\Modern.bmp" : "Bitmaps\\Wizard.bmp"));
    }
};

}  // namespace

std::unique_ptr<BuilderPage> CreateInterfaceMainTab(PageHost& host) { return std::make_unique<MainTab>(host); }

}  // namespace window
