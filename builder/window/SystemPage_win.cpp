/*
 * Builds the System page's four tabs: each is a ListTab with an item editor whose Accept hook
 * checks a row on OK, and the Registry tab adds buttons to import a .reg export and to open the
 * registry editor. Layouts and rules come from SystemLists, so these editors only ask, warn and
 * focus the failing field. Imported rows come from project::ReadRegistryExport and are appended in
 * one step. OpenRegistryEditor serves both the Registry tab's button and the Variables editor's
 * extra button.
 */
#include "builder/window/SystemPage_win.h"

#include <shellapi.h>

#include "builder/project/RegistryImport.h"
#include "builder/window/FilePathPicker_win.h"
#include "builder/window/FilePicker_win.h"
#include "builder/window/ListTab_win.h"
#include "builder/window/SystemLists.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace window {

namespace {

constexpr char kProduct[] = "Velmar Installer";

class RegistryEditor : public ItemEditor {
public:
    explicit RegistryEditor(PageHost& host) : ItemEditor(host, RegistryEditorLayout()) {}

protected:
    // The key is required; DWORD data that fails the number check can still be kept if the author
    // answers Yes.
    bool Accept(Record& row) override {
        if (row[kRegistryKey].empty()) {
            FocusColumn(kRegistryKey);
            return false;
        }
        // Any answer but Yes returns to the data field with the row not accepted.
        if (NeedsDwordQuestion(row[kRegistryType], row[kRegistryData]) &&
            Message(Texts().Get("TabSystem", 19, "The DWORD data is not a number.") + "\r\n\r\nUse anyway?",
                    MB_YESNO | MB_ICONWARNING, "") != IDYES) {
            FocusColumn(kRegistryData);
            return false;
        }
        return true;
    }
};

class IniEditor : public ItemEditor {
public:
    explicit IniEditor(PageHost& host) : ItemEditor(host, IniEditorLayout()) {}

protected:
    bool Accept(Record& row) override {
        // File, section and key are all required, checked in that order; the first empty one takes
        // focus.
        for (size_t column : {kIniFile, kIniSection, kIniKey}) {
            if (row[column].empty()) {
                FocusColumn(column);
                return false;
            }
        }
        return true;
    }
};

class VariableEditor : public ItemEditor {
public:
    explicit VariableEditor(PageHost& host) : ItemEditor(host, VariableEditorLayout()) {}

protected:
    bool Accept(Record& row) override {
        // row[0] is the name field; a name like "MyVar" without brackets is refused with a
        // message.
        if (IsVariableName(row[0])) return true;
        Message(Texts().Get("TabSystem", 24, "The variable name must be enclosed in \"<\" and \">\"."),
                MB_OK | MB_ICONWARNING, "");
        FocusColumn(0);
        return false;
    }
    void ExtraButton() override { OpenRegistryEditor(Handle()); }
};

class CommandEditor : public ItemEditor {
public:
    explicit CommandEditor(PageHost& host) : ItemEditor(host, CommandEditorLayout()) {}

protected:
    bool Accept(Record& row) override {
        if (row[kCommandFile].empty()) {
            FocusColumn(kCommandFile);
            return false;
        }
        // The hint only informs: OK still accepts the row.
        if (NeedsInstallDirHint(row[kCommandTiming], row[kCommandFile])) {
            Message(
                "HINT: Do not use files from folder <InstallDir> for Timing \"Before Installation\" because they "
                "are not created yet. To be able to execute files Before Installation, they have to be located "
                "in the <SetupTempDir> folder. Press F1 for help.",
                MB_OK);
        }
        return true;
    }
    // The parameters' "..." opens a menu: a path from the installation files appended, or the
    // installer variables' help.
    void Browse(size_t column) override {
        if (column != kCommandParameters) return ItemEditor::Browse(column);
        // Ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
        // dismissed; TPM_NONOTIFY keeps the choice from also arriving as WM_COMMAND.
        enum { kFiles = 1, kVariables };
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, kFiles, L"Files and Folders");
        AppendMenuW(menu, MF_STRING, kVariables, L"Variables");
        POINT at = {};
        GetCursorPos(&at);
        const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr);
        DestroyMenu(menu);
        if (chosen == kFiles) {
            const std::string parameters = Value(kCommandParameters);
            const std::string picked = GetFilePath(Host(), parameters, Handle());
            // The picked path is appended with no separator, and only when it differs from the
            // current text: "/S " and "<InstallDir>\a.txt" give "/S <InstallDir>\a.txt".
            if (picked != parameters) SetValue(kCommandParameters, parameters + picked);
        } else if (chosen == kVariables) {
            Host().ShowVariablesHelp();
        }
    }
};

class RegistryTab : public ListTab {
public:
    explicit RegistryTab(PageHost& host)
        : ListTab(host, std::make_unique<RegistryEditor>(host),
                  {.extraButtons = {{"Buttons", 12, "Import..."}, {"Buttons", 11, "Regedit"}}}) {}

protected:
    void ExtraCommand(size_t index) override {
        // Indexes follow the order of extraButtons in the constructor: 0 Import, 1 Regedit.
        if (index == 0) Import();
        if (index == 1) OpenRegistryEditor(Host().OwnerWindow());
    }

private:
    void Inform(const std::string& message, UINT icon) {
        MessageBoxW(Host().OwnerWindow(), text::Utf8ToWide(message).c_str(), text::Utf8ToWide(kProduct).c_str(),
                    MB_OK | icon);
    }

    // Appends the values of a registry export file. A damaged file adds nothing and names its line;
    // deleted keys and values and types the list cannot hold are named after the count.
    void Import() {
        FilePick pick;
        // The filter is a pair of null-terminated strings closed by an extra null, which the
        // literal's own terminator supplies.
        pick.filter = L"Registry Files (*.reg)\0*.reg\0";
        const std::string path = PickFile(Host().OwnerWindow(), pick);
        // An empty path means no file was chosen.
        if (path.empty()) return;
        const std::optional<std::string> bytes = fs::ReadWholeFile(path);
        if (!bytes) {
            Inform(path + "\r\n" + fs::LastErrorText(), MB_ICONERROR);
            return;
        }
        const project::RegistryImport import = project::ReadRegistryExport(*bytes);
        // A failed parse appends nothing and reports the failing line, so the list never takes
        // part of an import.
        if (import.Failed()) {
            Inform(path + ", line " + std::to_string(import.error.line) + ": " +
                       std::string(project::DescribeRegistryImportProblem(import.error.problem)),
                   MB_ICONERROR);
            return;
        }
        AppendRows(import.rows);
        std::string message = std::to_string(import.rows.size()) + " registry entries have been added.";
        for (const project::RegistryImportNote& note : import.skipped) {
            message += "\r\nline " + std::to_string(note.line) +
                       " not added: " + std::string(project::DescribeRegistryImportProblem(note.problem));
        }
        Inform(message, MB_ICONINFORMATION);
    }
};

}  // namespace

void OpenRegistryEditor(HWND owner) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    // Zero means the call failed and MAX_PATH or more means the folder did not fit; either way no
    // editor is started.
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring file = std::wstring(folder) + L"\\regedit.exe";
    ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Only the Variables and Commands tabs allow rearranging, only Commands allows duplicating, and
// any other index gives nullptr.
std::unique_ptr<BuilderPage> CreateSystemTab(PageHost& host, int tab) {
    switch (tab) {
        case 0: return std::make_unique<RegistryTab>(host);
        case 1: return std::make_unique<ListTab>(host, std::make_unique<IniEditor>(host), ListTabOptions{});
        case 2:
            return std::make_unique<ListTab>(host, std::make_unique<VariableEditor>(host),
                                             ListTabOptions{.rearrange = true});
        case 3:
            return std::make_unique<ListTab>(host, std::make_unique<CommandEditor>(host),
                                             ListTabOptions{.rearrange = true, .duplicate = true});
        default: return nullptr;
    }
}

}  // namespace window
