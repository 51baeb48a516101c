/*
 * Builds the Installation page's Shortcuts tab and the Register page's three tabs as list tabs,
 * each owning an item editor that checks a row on OK and adds field behaviour to its "..." buttons
 * and choice lists. Each editor overrides only ItemEditor hooks (Accept, Browse, ChoiceChanged,
 * OnInit, OnMessage, ExtraButton) and falls back to the base for the rest. The Shortcuts tab also
 * loads and stores a program group combo box beside its list, and can open its editor preset from
 * a path in the files tree. The types sit in an unnamed namespace, so other code reaches them only
 * through the factory functions at the end.
 */
#include "builder/window/RegisterPage_win.h"

#include "builder/window/FilePathPicker_win.h"
#include "builder/window/ListTabRes.h"
#include "builder/window/ListTab_win.h"
#include "builder/window/RegisterLists.h"
#include "builder/window/RegisterPageRes.h"
#include "builder/window/ShellCommands_win.h"
#include "shared/text/Text.h"

namespace window {

namespace {

constexpr char kProduct[] = "Velmar Installer";
// The product's help page on installing fonts.
constexpr char kInstallFontHelp[] = "https://www.example.com/velmar-installer/help/install-font.html";

class ShortcutEditor : public ItemEditor {
public:
    explicit ShortcutEditor(PageHost& host) : ItemEditor(host, ShortcutEditorLayout()) {}

protected:
    // Rejects OK while the target, location or name is empty, focusing the first empty one in that
    // order, then refuses a new shortcut whose location and name pair is already in the list.
    bool Accept(Record& row) override {
        for (size_t column : {kShortcutTarget, kShortcutLocation, kShortcutName}) {
            if (row[column].empty()) {
                FocusColumn(column);
                return false;
            }
        }
        // Only a new shortcut is checked against the list; an edited one may collide.
        if (Adding() && ShortcutExists(Rows(), row[kShortcutLocation], row[kShortcutName])) {
            // Only the first "%s" in the text from Texts() is replaced, and a text without one is
            // shown unchanged; location "<Desktop>" and name "App" give the key "<Desktop>\App".
            std::string message =
                Texts().Get("TabInstall", 51, "A shortcut with this location and name already exists: %s");
            const std::string key = row[kShortcutLocation] + "\\" + row[kShortcutName];
            if (const size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, key);
            Message(message, MB_OK | MB_ICONWARNING);
            FocusColumn(kShortcutName);
            return false;
        }
        return true;
    }
    // The target's "..." also names the shortcut after a newly picked file and works in its folder.
    void Browse(size_t column) override {
        if (column != kShortcutTarget) return ItemEditor::Browse(column);
        // The typed target is trimmed and written back before the picker opens, so the picker and
        // FieldsForPickedTarget both start from the trimmed text.
        const std::string before = text::Trim(Value(kShortcutTarget));
        SetValue(kShortcutTarget, before);
        const std::string picked = GetFilePath(Host(), before, Handle());
        SetValue(kShortcutTarget, picked);
        // Name and working folder are overwritten only when FieldsForPickedTarget yields fields
        // for this before/picked pair; otherwise only the target changes.
        if (const std::optional<TargetFields> fields = FieldsForPickedTarget(before, picked)) {
            SetValue(kShortcutName, fields->name);
            SetValue(kShortcutWorkingDir, fields->workingDir);
        }
    }
};

class AssociationEditor : public ItemEditor {
public:
    explicit AssociationEditor(PageHost& host) : ItemEditor(host, AssociationEditorLayout()) {}

protected:
    bool Accept(Record& row) override {
        // The extension is checked before the file, so a bad extension is reported first; an empty
        // file is refused by focus alone, with no message.
        if (!IsExtensionWithoutDot(row[kAssociationExtension])) {
            Message(Texts().Get("TabRegsiter", 23, "Enter the extension without its dot."), MB_OK | MB_ICONERROR, "");
            FocusColumn(kAssociationExtension);
            return false;
        }
        if (row[kAssociationFile].empty()) {
            FocusColumn(kAssociationFile);
            return false;
        }
        return true;
    }
    // The associated file's "..." gives the icon file too.
    void Browse(size_t column) override {
        // Base Browse runs for every column; after the file's "..." the icon file is overwritten
        // with the file's value, even if a different icon had been typed.
        ItemEditor::Browse(column);
        if (column == kAssociationFile) SetValue(kAssociationIconFile, Value(kAssociationFile));
    }
};

class EnvironmentEditor : public ItemEditor {
public:
    explicit EnvironmentEditor(PageHost& host) : ItemEditor(host, EnvironmentEditorLayout()) {}

protected:
    bool Accept(Record& row) override {
        if (!row[kEnvironmentName].empty()) return true;
        FocusColumn(kEnvironmentName);
        return false;
    }
    void ChoiceChanged(size_t column) override {
        // Only warns: the chosen value stays selected and OK still accepts it.
        if (column == kEnvironmentIfExists && IsRiskyPathChoice(Value(kEnvironmentName), Value(kEnvironmentIfExists))) {
            Message("This setting may damage the system!\rIt is recommended to select Append or Prepend.",
                    MB_OK | MB_ICONWARNING, kProduct);
        }
    }
};

class RegistrationEditor : public ItemEditor {
public:
    explicit RegistrationEditor(PageHost& host) : ItemEditor(host, RegistrationEditorLayout()) {}
    // linkFont_ is made in OnInit and freed only here, so the link keeps a valid font for the
    // editor's life.
    ~RegistrationEditor() override {
        if (linkFont_) DeleteObject(linkFont_);
    }

protected:
    // The extra button "How to install font?" is shown as a link: underlined, blue, twice as wide.
    bool OnInit() override {
        // The base creates the dialog's controls first; the button can be replaced only after it
        // exists.
        const bool result = ItemEditor::OnInit();
        HWND button = Item(IDC_BUTTON_EDITOR_EXTRA);
        RECT place{};
        GetWindowRect(button, &place);
        // GetWindowRect gives screen coordinates; mapping both corners of the RECT (two POINTs)
        // into the dialog's client area places the replacement at the same spot.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
        // Caption and font are read before DestroyWindow, since they cannot be read from the
        // destroyed button.
        const std::wstring caption = text::Utf8ToWide(ItemText(IDC_BUTTON_EDITOR_EXTRA));
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
        DestroyWindow(button);
        // The underlined font is created once and reused if OnInit runs again for the same editor.
        if (!linkFont_) {
            LOGFONTW underlined{};
            GetObjectW(font, sizeof underlined, &underlined);
            underlined.lfUnderline = TRUE;
            linkFont_ = CreateFontIndirectW(&underlined);
        }
        // The static keeps the button's id, so its SS_NOTIFY clicks and the colour and cursor
        // messages below still carry IDC_BUTTON_EDITOR_EXTRA; a button 80 wide becomes a link 160
        // wide at the same top left.
        HWND link = CreateWindowExW(0, L"STATIC", caption.c_str(), WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTERIMAGE,
                                    place.left, place.top, 2 * (place.right - place.left), place.bottom - place.top,
                                    Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BUTTON_EDITOR_EXTRA)),
                                    Host().Instance(), nullptr);
        SendMessageW(link, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), FALSE);
        return result;
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        // For the link (lParam is its window) the text turns blue on a transparent background, and
        // the button-face brush returned as the result paints the rest like the dialog.
        if (message == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_BUTTON_EDITOR_EXTRA) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 160));
            SetBkMode(dc, TRANSPARENT);
            result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        // wParam is the window under the cursor; in a dialog procedure the answer goes through
        // DWLP_MSGRESULT, and TRUE stops default handling from resetting the arrow after the hand
        // is set.
        if (message == WM_SETCURSOR && GetDlgCtrlID(reinterpret_cast<HWND>(wParam)) == IDC_BUTTON_EDITOR_EXTRA) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
            result = TRUE;
            return true;
        }
        return ItemEditor::OnMessage(message, wParam, lParam, result);
    }

    bool Accept(Record& row) override {
        if (!row[kRegistrationFile].empty()) return true;
        FocusColumn(kRegistrationFile);
        return false;
    }
    // The file's "..." chooses the type from the picked file's extension.
    void Browse(size_t column) override {
        ItemEditor::Browse(column);
        // The type changes only when RegistrationTypeFor recognises the file; otherwise the chosen
        // type stays.
        if (const auto type = RegistrationTypeFor(Value(kRegistrationFile))) SetValue(kRegistrationType, *type);
    }
    void ChoiceChanged(size_t column) override {
        // Any other column or type does nothing, and the hint does not undo the Font choice.
        if (column != kRegistrationType || Value(kRegistrationType) != "Font") return;
        // The editor's own caption titles the message; a longer caption is cut to 255 characters.
        wchar_t title[256] = {};
        GetWindowTextW(Handle(), title, 256);
        Message("HINT: To register a font, please select menu \"Tools \\ Add Font\"", MB_OK | MB_ICONINFORMATION,
                text::WideToUtf8(title));
    }
    // The link "How to install font?".
    void ExtraButton() override { OpenWithShell(Handle(), kInstallFontHelp); }

private:
    HFONT linkFont_ = nullptr;
};

class ShortcutsTab : public ListTab {
public:
    explicit ShortcutsTab(PageHost& host)
        : ListTab(host, std::make_unique<ShortcutEditor>(host), {.templateId = IDD_SHORTCUTS_TAB, .listTop = 27}) {}

    void Load(const project::Project& project) override {
        ListTab::Load(project);
        // Base Load fills the list first; the group is set inside WhileLoading so OnCommand, which
        // checks Loading(), does not mark the project modified for it.
        WhileLoading([&] { SetItemText(IDC_COMBO_SHORTCUTS_GROUP, project.programGroup); });
    }
    void Store(project::Project& project) override {
        ListTab::Store(project);
        project.programGroup = ItemText(IDC_COMBO_SHORTCUTS_GROUP);
    }
    // Only programGroup is claimed here, and FocusField focuses its combo box whatever field name
    // it gets.
    bool HasField(const std::string& field) const override { return field == "programGroup"; }
    void FocusField(const std::string&) override { SetFocus(Item(IDC_COMBO_SHORTCUTS_GROUP)); }

    void CreateShortcut(const std::string& treePath) {
        Record row;
        // The row is appended only when AddPreset returns true; otherwise the list is untouched.
        if (Editor().AddPreset(Rows(), ShortcutPresetFor(treePath), row)) AppendRows({row});
    }

protected:
    bool OnInit() override {
        const bool result = ListTab::OnInit();
        // Entries are added after the base OnInit has created the combo; each temporary wide
        // string lives until its send returns.
        for (const std::string& entry : ProgramGroupEntries()) {
            SendDlgItemMessageW(Handle(), IDC_COMBO_SHORTCUTS_GROUP, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(text::Utf8ToWide(entry).c_str()));
        }
        return result;
    }
    bool OnCommand(int id, int code, HWND control) override {
        if (id == IDC_COMBO_SHORTCUTS_GROUP) {
            // Every combo notification is consumed here and never reaches ListTab; only edits and
            // selections made outside loading mark the project modified.
            if ((code == CBN_EDITCHANGE || code == CBN_SELCHANGE) && !Loading()) Host().MarkModified();
            return true;
        }
        return ListTab::OnCommand(id, code, control);
    }
};

}  // namespace

std::unique_ptr<BuilderPage> CreateShortcutsTab(PageHost& host) { return std::make_unique<ShortcutsTab>(host); }

// Tabs 0-2 differ only by their editor; any other index gives nullptr.
std::unique_ptr<BuilderPage> CreateRegisterTab(PageHost& host, int tab) {
    switch (tab) {
        case 0: return std::make_unique<ListTab>(host, std::make_unique<AssociationEditor>(host), ListTabOptions{});
        case 1: return std::make_unique<ListTab>(host, std::make_unique<EnvironmentEditor>(host), ListTabOptions{});
        case 2: return std::make_unique<ListTab>(host, std::make_unique<RegistrationEditor>(host), ListTabOptions{});
        default: return nullptr;
    }
}

void CreateShortcutFor(BuilderPage* tab, const std::string& treePath) {
    // dynamic_cast yields null for any other page or a null tab, and then nothing happens.
    if (auto* shortcuts = dynamic_cast<ShortcutsTab*>(tab)) shortcuts->CreateShortcut(treePath);
}

}  // namespace window
