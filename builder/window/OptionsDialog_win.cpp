/*
 * Runs the builder's modal Options dialog: a frame with a tab strip hosting three child pages
 * (general, file options, prerequisite links) that are filled from an OptionsRun's settings and
 * read back on OK, when the values are written under the current user's registry keys. The pages
 * hand every control notice and link click to the frame's PageCommand. PageCommand enables
 * dependent boxes, shows notes and handles the link-file pickers, the language page, clearing
 * recent projects, reloading common options from the registry and re-registering the ".vip" file
 * type. ShowOptionsDialog reports whether OK ended the dialog, and ChooseLinkFile picks a
 * prerequisite file and records it in the project.
 */
#include "builder/window/OptionsDialog_win.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "builder/project/InstallationEdits.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/FilePicker_win.h"
#include "builder/window/OptionsDialogRes.h"
#include "builder/window/ShellCommands_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace window {

namespace {

// The caption of every message box this dialog shows.
constexpr const wchar_t* kTitle = L"Velmar Installer";
// The product key holds only "Language"; every other setting goes under the settings key below it.
constexpr std::string_view kProductKey = "Software\\Kestrova\\Velmar Installer";
constexpr std::string_view kSettingsKey = "Software\\Kestrova\\Velmar Installer\\Settings";
// If this key exists, a per-user choice of program for ".vip" files overrides the machine-wide
// registration.
constexpr std::string_view kUserChoiceKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.vip\\UserChoice";
constexpr std::string_view kFileExtsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.vip";
// The product site's page that offers further builder language files.
constexpr std::string_view kMoreLanguagesPage = "https://www.example.com/velmar-installer/languages/";
// Used both as the note's text background and for the brush that paints the rest of its band, so
// the two match.
constexpr COLORREF kSkyBlue = RGB(135, 206, 235);
constexpr UINT kSetShield = 0x160C;  // BCM_SETSHIELD: the elevation shield on a button (Vista and later)

std::wstring Wide(std::string_view s) { return text::Utf8ToWide(s); }

void Inform(HWND owner, const std::string& message, UINT icon = MB_ICONINFORMATION) {
    MessageBoxW(owner, Wide(message).c_str(), kTitle, MB_OK | icon);
}

// The language names: "Data\Lng\*.ini" without the extension, sorted.
std::vector<std::string> LanguageNames(const std::string& builderDir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // No match, or a missing folder, gives INVALID_HANDLE_VALUE and so an empty list.
    HANDLE search = FindFirstFileW(Wide(builderDir + "\\Data\\Lng\\*.ini").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = text::WideToUtf8(found.cFileName);
        // Drops the four characters of ".ini", so "English.ini" becomes "English".
        names.push_back(name.substr(0, name.size() - 4));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted so that the combo box entries and this vector keep the same order, which Fill and
    // Collect rely on.
    std::sort(names.begin(), names.end());
    return names;
}

// Whether ".vip" files open with this builder for every user and no per-user choice overrides it.
// A registry error ends the machine-wide checks with what they found so far.
bool VipAssociationIntact() {
    bool intact = true;
    if (auto type = reg::Key::Open(reg::Root::LocalMachine, "SOFTWARE\\Classes\\.vip")) {
        // The first check: the default value of the ".vip" class must name "vipfile"; a missing
        // value counts as empty and fails.
        intact = type->ReadString("").value_or("") == "vipfile";
    } else {
        intact = false;
    }
    if (intact) {
        if (auto command =
                reg::Key::Open(reg::Root::LocalMachine, "SOFTWARE\\Classes\\vipfile\\shell\\open\\command")) {
            wchar_t path[MAX_PATH] = {};
            GetModuleFileNameW(nullptr, path, MAX_PATH);
            // Only this executable's file name is compared, not its folder, so a command that
            // names the same file name in another folder also passes.
            const std::string self = project::FileNameOf(text::WideToUtf8(path));
            // The second check: the open command of "vipfile" must contain that file name
            // somewhere in its text.
            intact = command->ReadString("").value_or("").find(self) != std::string::npos;
        } else {
            intact = false;
        }
    }
    // The last check: a per-user UserChoice key overrides the machine-wide type, so its presence
    // alone fails the test.
    if (intact && reg::KeyExists(reg::Root::CurrentUser, kUserChoiceKey)) intact = false;
    return intact;
}

// The values stored under a registry key as texts (numbers as their digits).
project::SettingsSource StoredValues(const std::optional<reg::Key>& key) {
    // The lambda keeps a reference to the key, so the caller's optional must outlive every call of
    // the returned source. With no key, every name reads as absent.
    return [&key](std::string_view name) -> std::optional<std::string> {
        if (!key) return std::nullopt;
        if (key->TypeOf(name) == reg::Type::Dword) {
            // A DWORD value comes back as its decimal digits, so 1 becomes "1"; any other value
            // type is read as a string.
            if (std::optional<uint32_t> number = key->ReadDword(name)) return std::to_string(*number);
            return std::nullopt;
        }
        return key->ReadString(name);
    };
}

// OK's registry writes: "Language" under the product key, the rest under the settings key. Returns
// the failure's text, empty on success.
std::string StoreSettings(const project::BuilderSettings& state) {
    // Each write stops at the first failure and returns the system's last-error text. Values
    // written before that failure stay in the registry.
    std::optional<reg::Key> product = reg::Key::Create(reg::Root::CurrentUser, kProductKey);
    if (!product || !product->WriteString("Language", state.language)) return fs::LastErrorText();
    std::optional<reg::Key> settings = reg::Key::Create(reg::Root::CurrentUser, kSettingsKey);
    if (!settings) return fs::LastErrorText();
    for (const StoredSetting& value : SettingsToStore(state)) {
        const bool written = value.isText ? settings->WriteString(value.name, value.value)
                                          : settings->WriteDword(value.name, std::stoul(value.value));
        if (!written) return fs::LastErrorText();
    }
    return {};
}

// Declared ahead because OptionsPage keeps a reference to the frame and calls its PageCommand.
class OptionsDialog;

// One tab's page: a child dialog that hands its commands and link clicks to the frame.
class OptionsPage : public ui::Dialog {
public:
    explicit OptionsPage(OptionsDialog& frame) : frame_(frame) {}

protected:
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // The frame owns its pages through pages_, so it outlives them.
    OptionsDialog& frame_;
};

class OptionsDialog : public ui::Dialog {
public:
    OptionsDialog(PageHost& host, OptionsTab tab, OptionsRun& run)
        : host_(host), texts_(host.Context().texts), tab_(tab), run_(run) {
        // Only the C++ objects are made here; their windows are created in OnInit.
        for (auto& page : pages_) page = std::make_unique<OptionsPage>(*this);
    }
    ~OptionsDialog() override {
        // The bold font and the note brush are made in OnInit, so either handle may still be null
        // here.
        if (boldFont_) DeleteObject(boldFont_);
        if (noteBrush_) DeleteObject(noteBrush_);
    }

    // A page's control notice (code: BN_CLICKED, EN_CHANGE ... or NM_CLICK for a link).
    bool PageCommand(int id, int code);
    HBRUSH NoteBrush() const { return noteBrush_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // Searches each page in tab order and then the frame itself, and takes the first match, so a
    // control id must be unique across all three pages and the frame.
    HWND Control(int id) const {
        for (const auto& page : pages_) {
            if (HWND control = page->Item(id)) return control;
        }
        return Item(id);
    }
    bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Check(int id, bool on) { SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    void Enable(int id, bool on) { EnableWindow(Control(id), on); }
    void Show(int id, bool on) { ShowWindow(Control(id), on ? SW_SHOW : SW_HIDE); }
    std::string Text(int id) const {
        HWND control = Control(id);
        // The length plus one leaves room for the terminator; c_str then cuts the text at the
        // first null.
        std::wstring buffer(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        GetWindowTextW(control, buffer.data(), static_cast<int>(buffer.size()));
        return text::WideToUtf8(buffer.c_str());
    }
    void SetText(int id, const std::string& value) { SetWindowTextW(Control(id), Wide(value).c_str()); }
    // Looks up the numbered text of the "Options" section and falls back to the English given.
    std::string Caption(int number, std::string_view english) const { return texts_.Get("Options", number, english); }

    void Translate();
    void ShowTab(int index);
    void Fill(const project::BuilderSettings& s);
    void Collect(project::BuilderSettings& s) const;
    void EnableDependents();
    void ShowConditionalLinks();
    void LoadSettingsFromRegistry();
    void Reassociate();
    void Help();
    void Ok();

    PageHost& host_;
    const project::BuilderTexts& texts_;
    OptionsTab tab_;
    OptionsRun& run_;
    std::array<std::unique_ptr<OptionsPage>, 3> pages_;
    std::vector<std::string> languages_;
    HFONT boldFont_ = nullptr;
    HBRUSH noteBrush_ = nullptr;
    bool filling_ = false;
};

bool OptionsPage::OnCommand(int id, int code, HWND control) {
    if (frame_.PageCommand(id, code)) return true;
    return ui::Dialog::OnCommand(id, code, control);
}

bool OptionsPage::OnNotify(int id, NMHDR* header, LRESULT& result) {
    // Enter on a link (NM_RETURN) acts like a click, and the frame always receives NM_CLICK as the
    // code, so PageCommand needs only one case per link.
    if ((header->code == NM_CLICK || header->code == NM_RETURN) && frame_.PageCommand(id, NM_CLICK)) {
        result = 0;
        return true;
    }
    return ui::Dialog::OnNotify(id, header, result);
}

bool OptionsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // The note of the links tab stands on a sky-blue band.
    if (message == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_STATIC_OPTIONS_LINKS_NOTE) {
        SetBkColor(reinterpret_cast<HDC>(wParam), kSkyBlue);
        // Returning a brush from WM_CTLCOLORSTATIC paints the control's background; SetBkColor
        // paints the area behind its text.
        result = reinterpret_cast<INT_PTR>(frame_.NoteBrush());
        return true;
    }
    return ui::Dialog::OnMessage(message, wParam, lParam, result);
}

bool OptionsDialog::OnInit() {
    // In tab order, so index i is both the tab's position and the page's slot; ShowTab(tab_) takes
    // an OptionsTab value as that index.
    static const int kPageTemplates[] = {IDD_OPTIONS_GENERAL, IDD_OPTIONS_FILES, IDD_OPTIONS_LINKS};
    HWND tabs = Item(IDC_TAB_OPTIONS);
    for (int i = 0; i < 3; ++i) {
        // The tab captions are texts 1 to 3 of the "Options" section.
        std::wstring caption = Wide(Caption(i + 1, i == 0   ? "General"
                                                   : i == 1 ? "File Options"
                                                            : "Prerequisite Links"));
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        TabCtrl_InsertItem(tabs, i, &item);
        pages_[i]->Create(host_.Instance(), kPageTemplates[i], Handle());
    }
    RECT area;
    GetWindowRect(tabs, &area);
    // Treats the RECT as two POINTs, turning the tab strip's screen rectangle into frame client
    // coordinates.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
    // FALSE shrinks the rectangle to the tab strip's display area, under the tabs, where every
    // page is placed.
    TabCtrl_AdjustRect(tabs, FALSE, &area);
    for (const auto& page : pages_) {
        SetWindowPos(page->Handle(), HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOACTIVATE);
    }

    LOGFONTW font{};
    // Copies the frame's own font and changes only its weight, so the bold "Common Options" box
    // keeps the dialog's face and size.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    boldFont_ = CreateFontIndirectW(&font);
    SendMessageW(Control(IDC_CHECK_OPTIONS_COMMON), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_), FALSE);
    noteBrush_ = CreateSolidBrush(kSkyBlue);

    // The hint of "Common Options".
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, Handle(), nullptr,
                               host_.Instance(), nullptr);
    std::wstring hint = Wide(texts_.Get("TabInterface", 91,
                                        "If selected, the options apply to all projects. If not, "
                                        "then for the current project only."));
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip see that
    // control's mouse messages without relaying them by hand.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Control(IDC_CHECK_OPTIONS_COMMON));
    tool.lpszText = hint.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

    languages_ = LanguageNames(host_.Context().builderDir);
    // Items are added in the vector's order, because Fill and Collect treat a combo index as an
    // index into languages_.
    for (const std::string& name : languages_) {
        SendMessageW(Control(IDC_COMBO_OPTIONS_LANGUAGE), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(name).c_str()));
    }
    // Runs after the pages exist, because most of the captions it sets belong to controls on the
    // pages.
    Translate();

    // Activation: the association test (once per run), the current state, the conditional links.
    static bool associationTested = false;
    if (!associationTested) {
        associationTested = true;
        if (!VipAssociationIntact()) {
            Show(IDC_BUTTON_OPTIONS_REASSOCIATE, true);
            SendMessageW(Control(IDC_BUTTON_OPTIONS_REASSOCIATE), kSetShield, 0, TRUE);
        }
    }
    // Keeps a copy of the project options as they stood when the dialog opened, before any edits.
    run_.atActivation = run_.state.options;
    Fill(run_.state);
    ShowTab(static_cast<int>(tab_));
    // The tab strip has the focus, as on the system's property sheets: arrow keys change the tab.
    SetFocus(Item(IDC_TAB_OPTIONS));
    // Returning false keeps the system from moving the focus set just above.
    return false;
}

void OptionsDialog::Translate() {
    SetTitle(Caption(0, "Options"));
    SetItemText(IDOK, texts_.Get("Buttons", 0, "OK"));
    SetItemText(IDCANCEL, texts_.Get("Buttons", 1, "Cancel"));
    SetItemText(IDC_BUTTON_OPTIONS_HELP, texts_.Get("Buttons", 2, "Help"));
    const struct {
        int id;
        int number;
        const char* english;
    } captions[] = {
        {IDC_GROUP_OPTIONS_STARTUP, 4, "On Startup"},
        {IDC_CHECK_OPTIONS_FILE_VERSION, 9, "Update File Version Info"},
        {IDC_CHECK_OPTIONS_COMPRESS, 10, "Compress Engine File"},
        {IDC_CHECK_OPTIONS_ENCRYPT, 11, "Encrypt Sensitive Data"},
        {IDC_CHECK_OPTIONS_AUTO_VERSION, 12, "Get Product Version from Main Executable"},
        {IDC_CHECK_OPTIONS_USE_FILE_VERSION, 13, "Use File Version"},
        {IDC_CHECK_OPTIONS_SET_AUTOMATICALLY, 33, "Set Automatically"},
        {IDC_CHECK_OPTIONS_HIDDEN, 20, "Do not add hidden files and folders"},
        {IDC_CHECK_OPTIONS_EMPTY, 21, "Do not add empty folders"},
        {IDC_STATIC_OPTIONS_EXTENSIONS, 22, "Do not add files with extensions:"},
        {IDC_CHECK_OPTIONS_NO_TREE, 23, "Do not show files tree view (recommended for large apps)"},
        {IDC_CHECK_OPTIONS_RELATIVE, 25, "Use Relative Paths"},
        {IDC_CHECK_OPTIONS_SIGN, 30, "Sign setup file after building"},
        {IDC_CHECK_OPTIONS_SIGN_ALL, 31, "Sign Uninstall.exe, Updater.exe, Downloader.exe"},
        {IDC_STATIC_OPTIONS_SIGN_COMMAND, 32, "Command:"},
        {IDC_STATIC_OPTIONS_LINKS_NOTE, 35,
         "  For prerequisite link you can specify URL or Setup File. Press F1 for more details. "},
        {IDC_STATIC_OPTIONS_LINK_FIRST + 0, 36, ".NET (Framework) Link:"},
        {IDC_STATIC_OPTIONS_LINK_FIRST + 1, 37, "Acrobat Reader Link:"},
        {IDC_STATIC_OPTIONS_LINK_FIRST + 2, 38, "Java (JRE) Link:"},
        {IDC_STATIC_OPTIONS_LINK_FIRST + 3, 39, "SQL Compact Link:"},
        {IDC_STATIC_OPTIONS_LINK_FIRST + 4, 40, "SQL Express Link:"},
        {IDC_STATIC_OPTIONS_LINK_FIRST + 5, 41, "Visual C++ Link:"},
    };
    // Each caption uses the language file's text when there is one, otherwise the English given.
    for (const auto& c : captions) SetText(c.id, Caption(c.number, c.english));
    HWND startup = Control(IDC_COMBO_OPTIONS_STARTUP);
    // Emptied first so that a repeated call does not add the three entries twice; their order
    // gives the onStartup values 0, 1 and 2.
    SendMessageW(startup, CB_RESETCONTENT, 0, 0);
    for (const auto& [number, english] :
         {std::pair{6, "Create new project"}, std::pair{7, "Create new project using Wizard"},
          std::pair{8, "Open last project"}}) {
        SendMessageW(startup, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(Caption(number, english)).c_str()));
    }
}

void OptionsDialog::ShowTab(int index) {
    TabCtrl_SetCurSel(Item(IDC_TAB_OPTIONS), index);
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        ShowWindow(pages_[i]->Handle(), i == index ? SW_SHOW : SW_HIDE);
    }
}

void OptionsDialog::Fill(const project::BuilderSettings& s) {
    // Setting the edit texts below raises EN_CHANGE; the flag tells PageCommand those notices come
    // from the code, not the user.
    filling_ = true;
    const auto language = std::find(languages_.begin(), languages_.end(), s.language);
    // A language with no file leaves the combo's selection as it was.
    if (language != languages_.end()) {
        SendMessageW(Control(IDC_COMBO_OPTIONS_LANGUAGE), CB_SETCURSEL, language - languages_.begin(), 0);
    }
    // onStartup is used directly as the entry's index in the startup combo.
    SendMessageW(Control(IDC_COMBO_OPTIONS_STARTUP), CB_SETCURSEL, s.onStartup, 0);
    Check(IDC_CHECK_OPTIONS_UPDATES, s.checkForUpdates);
    Check(IDC_CHECK_OPTIONS_COMMON, s.commonOptions);
    const project::ProjectOptions& o = s.options;
    Check(IDC_CHECK_OPTIONS_FILE_VERSION, o.updateFileVersion);
    Check(IDC_CHECK_OPTIONS_COMPRESS, o.compressEngine);
    Check(IDC_CHECK_OPTIONS_ENCRYPT, o.encryptData);
    Check(IDC_CHECK_OPTIONS_AUTO_VERSION, o.autoVersionUpdate);
    Check(IDC_CHECK_OPTIONS_USE_FILE_VERSION, o.autoVersionUseFile);
    Check(IDC_CHECK_OPTIONS_SET_AUTOMATICALLY, o.autoVersionSet);
    Check(IDC_CHECK_OPTIONS_HIDDEN, o.excludeHiddenFiles);
    Check(IDC_CHECK_OPTIONS_EMPTY, o.excludeEmptyFolders);
    SetText(IDC_EDIT_OPTIONS_EXTENSIONS, o.excludeExtensions);
    Check(IDC_CHECK_OPTIONS_NO_TREE, o.noTreeView);
    Check(IDC_CHECK_OPTIONS_RELATIVE, o.relativePath);
    Check(IDC_CHECK_OPTIONS_SIGN, o.signFile);
    SetText(IDC_EDIT_OPTIONS_SIGN_COMMAND, o.signCommand);
    Check(IDC_CHECK_OPTIONS_SIGN_ALL, o.signFileAll);
    // The link edits have consecutive ids from IDC_EDIT_OPTIONS_LINK_FIRST, one per fixed
    // prerequisite, in the order of prerequisiteLinks.
    for (int i = 0; i < project::kFixedPrerequisiteCount; ++i) {
        SetText(IDC_EDIT_OPTIONS_LINK_FIRST + i, s.prerequisiteLinks[i]);
    }
    // Runs after the boxes are set, so the enabled states and the shown links match the values
    // just loaded.
    EnableDependents();
    ShowConditionalLinks();
    filling_ = false;
}

void OptionsDialog::Collect(project::BuilderSettings& s) const {
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected; the range check then keeps the
    // previous language.
    const LRESULT language = SendMessageW(Control(IDC_COMBO_OPTIONS_LANGUAGE), CB_GETCURSEL, 0, 0);
    if (language >= 0 && language < static_cast<LRESULT>(languages_.size())) s.language = languages_[language];
    const LRESULT startup = SendMessageW(Control(IDC_COMBO_OPTIONS_STARTUP), CB_GETCURSEL, 0, 0);
    // With no selection, onStartup keeps its previous value.
    if (startup >= 0) s.onStartup = static_cast<int>(startup);
    s.checkForUpdates = Checked(IDC_CHECK_OPTIONS_UPDATES);
    s.commonOptions = Checked(IDC_CHECK_OPTIONS_COMMON);
    project::ProjectOptions& o = s.options;
    o.updateFileVersion = Checked(IDC_CHECK_OPTIONS_FILE_VERSION);
    o.compressEngine = Checked(IDC_CHECK_OPTIONS_COMPRESS);
    o.encryptData = Checked(IDC_CHECK_OPTIONS_ENCRYPT);
    o.autoVersionUpdate = Checked(IDC_CHECK_OPTIONS_AUTO_VERSION);
    o.autoVersionUseFile = Checked(IDC_CHECK_OPTIONS_USE_FILE_VERSION);
    o.autoVersionSet = Checked(IDC_CHECK_OPTIONS_SET_AUTOMATICALLY);
    o.excludeHiddenFiles = Checked(IDC_CHECK_OPTIONS_HIDDEN);
    o.excludeEmptyFolders = Checked(IDC_CHECK_OPTIONS_EMPTY);
    o.excludeExtensions = Text(IDC_EDIT_OPTIONS_EXTENSIONS);
    o.noTreeView = Checked(IDC_CHECK_OPTIONS_NO_TREE);
    o.relativePath = Checked(IDC_CHECK_OPTIONS_RELATIVE);
    o.signFile = Checked(IDC_CHECK_OPTIONS_SIGN);
    o.signCommand = Text(IDC_EDIT_OPTIONS_SIGN_COMMAND);
    o.signFileAll = Checked(IDC_CHECK_OPTIONS_SIGN_ALL);
    for (int i = 0; i < project::kFixedPrerequisiteCount; ++i) {
        s.prerequisiteLinks[i] = Text(IDC_EDIT_OPTIONS_LINK_FIRST + i);
    }
}

// "Use File Version" and "Set Automatically" follow "Get Product Version from Main Executable"; the
// signing command and "Sign Uninstall.exe, ..." follow "Sign setup file after building".
void OptionsDialog::EnableDependents() {
    const bool autoVersion = Checked(IDC_CHECK_OPTIONS_AUTO_VERSION);
    Enable(IDC_CHECK_OPTIONS_USE_FILE_VERSION, autoVersion);
    Enable(IDC_CHECK_OPTIONS_SET_AUTOMATICALLY, autoVersion);
    const bool sign = Checked(IDC_CHECK_OPTIONS_SIGN);
    Enable(IDC_EDIT_OPTIONS_SIGN_COMMAND, sign);
    Enable(IDC_CHECK_OPTIONS_SIGN_ALL, sign);
}

void OptionsDialog::ShowConditionalLinks() {
    // The load-settings link shows only while "Common Options" is off; the clear-recent link shows
    // only while run_ reports recent projects.
    Show(IDC_LINK_OPTIONS_LOAD_SETTINGS, !Checked(IDC_CHECK_OPTIONS_COMMON));
    Show(IDC_LINK_OPTIONS_CLEAR_RECENT, run_.recentProjects);
}

bool OptionsDialog::PageCommand(int id, int code) {
    // A browse button fills the edit at the same offset: for example,
    // IDC_BUTTON_OPTIONS_LINK_FIRST + 2 writes to IDC_EDIT_OPTIONS_LINK_FIRST + 2. Unlike the
    // cases below, this one also runs while Fill is active.
    if (id >= IDC_BUTTON_OPTIONS_LINK_FIRST && id < IDC_BUTTON_OPTIONS_LINK_FIRST + project::kFixedPrerequisiteCount &&
        code == BN_CLICKED) {
        std::string link = Text(IDC_EDIT_OPTIONS_LINK_FIRST + (id - IDC_BUTTON_OPTIONS_LINK_FIRST));
        if (ChooseLinkFile(host_, Handle(), Checked(IDC_CHECK_OPTIONS_RELATIVE), link)) {
            SetText(IDC_EDIT_OPTIONS_LINK_FIRST + (id - IDC_BUTTON_OPTIONS_LINK_FIRST), link);
        }
        return true;
    }
    // Returning false lets the notices raised by Fill fall through unhandled, so
    // "extensionsEdited" is not set by loading.
    if (filling_) return false;
    switch (id) {
        case IDC_CHECK_OPTIONS_AUTO_VERSION:
            if (code != BN_CLICKED) return false;
            // Ticking or unticking the parent always clears both dependents before they are
            // enabled or disabled again.
            Check(IDC_CHECK_OPTIONS_USE_FILE_VERSION, false);
            Check(IDC_CHECK_OPTIONS_SET_AUTOMATICALLY, false);
            EnableDependents();
            return true;
        case IDC_CHECK_OPTIONS_SIGN:
            if (code != BN_CLICKED) return false;
            Check(IDC_CHECK_OPTIONS_SIGN_ALL, false);
            EnableDependents();
            return true;
        case IDC_CHECK_OPTIONS_COMMON:
            if (code == BN_CLICKED) ShowConditionalLinks();
            // Only a click counts as handled; other codes go on to the base dialog.
            return code == BN_CLICKED;
        case IDC_CHECK_OPTIONS_NO_TREE:
            if (code == BN_CLICKED && Checked(id)) {
                Inform(Handle(),
                       "If your app contains more than 10000 files, showing its file structure (tree view) may take "
                       "several minutes, so it is recommended to enable this option.\r\nThis option only takes effect "
                       "for files from Source Directory.");
            }
            return code == BN_CLICKED;
        case IDC_CHECK_OPTIONS_RELATIVE:
            if (code == BN_CLICKED && Checked(id)) {
                Inform(Handle(),
                       "Note: when using relative paths (instead of absolute paths), you need to store setup files in "
                       "the project folder (click menu \"Project / Open Project Folder\" to open it).\r\n\r\nWhen "
                       "changing this option in the current project, you need to re-specify all files.\r\n\r\nFor "
                       "more details, click Help.");
            }
            return code == BN_CLICKED;
        case IDC_EDIT_OPTIONS_EXTENSIONS:
            // Records only that the user typed in the extensions field; the new text is read by
            // Collect on OK.
            if (code == EN_CHANGE) run_.extensionsEdited = true;
            return code == EN_CHANGE;
        case IDC_LINK_OPTIONS_MORE_LANGUAGES: OpenWithShell(Handle(), std::string(kMoreLanguagesPage)); return true;
        case IDC_LINK_OPTIONS_CLEAR_RECENT:
            // The clear callback is optional; the link hides and "Done" shows whether or not it
            // was set.
            if (run_.clearRecent) run_.clearRecent();
            run_.recentProjects = false;
            ShowConditionalLinks();
            Inform(Handle(), "Done");
            return true;
        case IDC_LINK_OPTIONS_LOAD_SETTINGS: LoadSettingsFromRegistry(); return true;
        case IDC_BUTTON_OPTIONS_REASSOCIATE:
            if (code == BN_CLICKED) Reassociate();
            return code == BN_CLICKED;
        default: return false;
    }
}

void OptionsDialog::LoadSettingsFromRegistry() {
    if (MessageBoxW(Handle(), L"Do you want to load settings from Regsitry (Common Options)?", kTitle,
                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    const std::optional<reg::Key> stored = reg::Key::Open(reg::Root::CurrentUser, kSettingsKey);
    // If the settings key does not exist, the question was still asked but nothing changes.
    if (!stored) return;
    // Starts from the run's state with the controls' current values collected, then lays the
    // stored shared options over it. Nothing reaches run_.state until OK.
    project::BuilderSettings state = run_.state;
    Collect(state);
    ReadSharedOptions(StoredValues(stored), state);
    Fill(state);
}

// Registers the ".vip" type again for every user: the per-user choice goes, and this builder
// starts elevated with "/SFA".
void OptionsDialog::Reassociate() {
    // Removes the per-user ".vip" entries, including UserChoice, so the machine-wide type applies
    // again.
    reg::DeleteTree(reg::Root::CurrentUser, kFileExtsKey);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (ExecCmd(Handle(), text::WideToUtf8(self), "/SFA", SW_SHOWNORMAL, false, true)) {
        // The button is disabled only when the launch reports success, so the user can retry after
        // a failure.
        Enable(IDC_BUTTON_OPTIONS_REASSOCIATE, false);
    }
}

void OptionsDialog::Help() {
    // Opens the Options topic of the builder's compiled help file with hh.exe.
    ExecCmd(Handle(), "hh.exe", host_.Context().builderDir + "\\VInstaller.chm::/Description/5.html", SW_SHOWNORMAL,
            false, false);
}

void OptionsDialog::Ok() {
    // The collected values enter run_.state before any check.
    Collect(run_.state);
    // The missing-dot warning does not stop the save.
    if (ExtensionsLackDot(run_.state.options.excludeExtensions)) {
        Inform(Handle(), "Extensions for files must include .", MB_ICONWARNING);
    }
    // A registry failure is reported, but the dialog still ends with IDOK and run_.state keeps the
    // new values.
    if (const std::string error = StoreSettings(run_.state); !error.empty()) Inform(Handle(), error, MB_ICONERROR);
    End(IDOK);
}

bool OptionsDialog::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDOK: Ok(); return true;
        case IDCANCEL: End(IDCANCEL); return true;
        case IDC_BUTTON_OPTIONS_HELP: Help(); return true;
        // Controls that sit on the frame itself, not on a page, reach PageCommand through here.
        default: return PageCommand(id, code) || ui::Dialog::OnCommand(id, code, control);
    }
}

bool OptionsDialog::OnNotify(int id, NMHDR* header, LRESULT& result) {
    // The tab strip only moves its selection, so the matching page is shown here.
    if (id == IDC_TAB_OPTIONS && header->code == TCN_SELCHANGE) {
        ShowTab(TabCtrl_GetCurSel(Item(IDC_TAB_OPTIONS)));
        result = 0;
        return true;
    }
    return ui::Dialog::OnNotify(id, header, result);
}

bool OptionsDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // F1 (WM_HELP) opens the same help topic as the Help button.
    if (message == WM_HELP) {
        Help();
        result = TRUE;
        return true;
    }
    return ui::Dialog::OnMessage(message, wParam, lParam, result);
}

}  // namespace

// Returns true only when OK ended the dialog. Cancel leaves run_.state as it was, but picked link
// files, a cleared recent list or a started re-association have already taken effect.
bool ShowOptionsDialog(PageHost& host, OptionsTab tab, OptionsRun& run) {
    OptionsDialog dialog(host, tab, run);
    return dialog.DoModal(host.Instance(), IDD_OPTIONS, host.OwnerWindow()) == IDOK;
}

bool ChooseLinkFile(PageHost& host, HWND owner, bool relativePath, std::string& link) {
    FilePick pick;
    pick.filter = L"Any Files (*.*)\0*.*\0";
    const std::string chosen = PickFile(owner, pick);
    // An empty result means the user cancelled the picker; the link and the project are left
    // unchanged.
    if (chosen.empty()) return false;
    const project::LinkFile file = project::PlanLinkFile(host.CurrentProject(), host.Context(), chosen, relativePath);
    // The plan names a copy target only when the file must be copied to the project folder; the
    // user is told before copying.
    if (!file.copyTo.empty()) {
        Inform(owner,
               "Option \"Use Relative Path\" is selected in the File Options dialog.\r\n\r\nThis file will be copied "
               "to the project folder.");
        // FALSE lets the copy overwrite a file of the same name in the target.
        CopyFileW(Wide(chosen).c_str(), Wide(file.copyTo).c_str(), FALSE);
    }
    // The link file is recorded through the host, so the project is changed in one place and the
    // host can note the change.
    host.ChangeProject([&file](project::Project& p) { project::RecordLinkFile(p, file); });
    link = file.link;
    return true;
}

}  // namespace window
