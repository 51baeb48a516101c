/*
 * Runs the User Information page. Fields combines the configuration's shown and required flags
 * with the edits' current text. Enter shows, labels and fills the three fields from the run state
 * and places the browse button. Leave and LeaveBack both store the typed values; only Leave checks
 * them and then runs the page's commands. For a file or folder field, the browse button replaces
 * the custom edit's text with the chosen path.
 */
#include "engine/wizard/UserInfoPage_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include "engine/actions/VariableState.h"
#include "engine/core/RunState.h"
#include "engine/wizard/DestinationRules.h"
#include "engine/wizard/UserInfoPageRes.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

struct FieldIds {
    int label, edit;
};
// Each field's label and edit ids, which are shown and hidden together.
constexpr FieldIds kName{IDC_STATIC_USERINFO_NAME, IDC_EDIT_USERINFO_NAME};
constexpr FieldIds kCompany{IDC_STATIC_USERINFO_COMPANY, IDC_EDIT_USERINFO_COMPANY};
constexpr FieldIds kCustom{IDC_STATIC_USERINFO_CUSTOM, IDC_EDIT_USERINFO_CUSTOM};

// Empty on cancel or error; otherwise the path, limited to MAX_PATH characters.
std::optional<std::string> ChooseFile(HWND owner) {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The literal's own terminator supplies the second null that ends the filter list.
    dialog.lpstrFilter = L"Any Files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return text::WideToUtf8(path);
}

// Empty when the dialog is cancelled or the chosen item has no file-system path. The item list is
// freed either way.
std::optional<std::string> ChooseFolder(HWND owner) {
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (!chosen) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    bool ok = SHGetPathFromIDListW(chosen, path) != FALSE;
    CoTaskMemFree(chosen);
    if (!ok) return std::nullopt;
    return text::WideToUtf8(path);
}

}  // namespace

UserInfoPage::UserInfoPage(WizardRun& run)
    : HeaderPage(run, engine::kPageUserInfo, "UserInformation", IDD_PAGE_USERINFO) {}

// Reads the edits as they stand, so Leave checks exactly what was typed.
UserInfoFields UserInfoPage::Fields() {
    engine::RunState& state = Run().State();
    const engine::SetupConfig& c = state.config;
    UserInfoFields fields;
    fields.userName = {c.Flag(setupkeys::kInfoUserName), c.Flag(setupkeys::kInfoUserNameReq), ItemText(kName.edit)};
    fields.company = {c.Flag(setupkeys::kInfoCompany), c.Flag(setupkeys::kInfoCompanyReq), ItemText(kCompany.edit)};
    fields.custom = {c.Flag(setupkeys::kInfoCustom), c.Flag(setupkeys::kInfoCustomReq), ItemText(kCustom.edit)};
    // Only the low two bits of the configured type select the field kind.
    fields.customKind = static_cast<CustomFieldKind>(c.Integer(setupkeys::kInfoCustomType) & 3);
    fields.customMustExist = c.Flag(setupkeys::kInfoCustomMustExists);
    return fields;
}

bool UserInfoPage::Enter(Direction direction) {
    HeaderPage::Enter(direction);
    engine::RunState& state = Run().State();
    SetLabel(IDC_STATIC_USERINFO_CAPTION, Text(2));
    UserInfoFields fields = Fields();
    // Binds each field's controls to its flags, label text and stored value, so one loop fills all
    // three.
    struct Shown {
        FieldIds ids;
        const UserInfoField& field;
        std::string label, value;
    } shown[] = {
        {kName, fields.userName, Text(3), state.userName},
        {kCompany, fields.company, Text(4), state.userCompany},
        {kCustom, fields.custom, state.ConfigText(setupkeys::kInfoCustomName) + ":", Run().Variables().customUserInfo},
    };
    for (const Shown& s : shown) {
        ShowItem(s.ids.label, s.field.shown);
        ShowItem(s.ids.edit, s.field.shown);
        SetLabel(s.ids.label, FieldLabel(s.label, s.field.required));
        SetItemText(s.ids.edit, s.value);
    }
    // A file or folder field leaves room for its "..." button.
    bool browses = fields.customKind == CustomFieldKind::File || fields.customKind == CustomFieldKind::Folder;
    ShowItem(IDC_BUTTON_USERINFO_BROWSE, fields.custom.shown && browses);
    RECT company{}, button{};
    GetWindowRect(Item(kCompany.edit), &company);
    GetWindowRect(Item(IDC_BUTTON_USERINFO_BROWSE), &button);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&company), 2);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&button), 2);
    RECT custom{};
    GetWindowRect(Item(kCustom.edit), &custom);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&custom), 2);
    // With a browse button, the custom edit ends a scaled 4 pixels left of it; otherwise it lines
    // up with the company edit's right edge. Its left edge always follows the company edit.
    int right = browses ? button.left - Frame().Scale(4) : company.right;
    MoveWindow(Item(kCustom.edit), company.left, custom.top, right - company.left, custom.bottom - custom.top, TRUE);
    return true;
}

void UserInfoPage::Focus() {
    // Focuses the first visible edit; when none is shown, the base page focuses Next.
    for (int id : {kName.edit, kCompany.edit, kCustom.edit}) {
        if (IsWindowVisible(Item(id))) {
            FocusItem(id);
            return;
        }
    }
    HeaderPage::Focus();
}

// The three assignments are handed to ApplyUserInfo as one callback.
void UserInfoPage::Store() {
    engine::RunState& state = Run().State();
    ApplyUserInfo(state, [&] {
        state.userName = ItemText(kName.edit);
        state.userCompany = ItemText(kCompany.edit);
        Run().Variables().customUserInfo = ItemText(kCustom.edit);
    });
}

// Going back keeps what was typed without checking it.
void UserInfoPage::LeaveBack() { Store(); }

bool UserInfoPage::Leave() {
    Store();
    engine::RunState& state = Run().State();
    // With this switch the values are stored, but neither checked nor followed by the page
    // commands.
    if (state.commandLine.Has(engine::switches::kSkipUserInfo)) return true;
    UserInfoProblem problem = CheckUserInfo(
        Fields(), [](const std::string& p) { return fs::FileExists(p); },
        [](const std::string& p) { return fs::DirectoryExists(p); });
    if (problem != UserInfoProblem::None) {
        // Focuses the edit of the field that failed. Every problem other than user name and
        // company is put on the custom field.
        FocusItem(problem == UserInfoProblem::UserName  ? kName.edit
                  : problem == UserInfoProblem::Company ? kCompany.edit
                                                        : kCustom.edit);
        return false;
    }
    // The page commands run only after the checks pass, and their result decides whether the page
    // is left.
    return Run().RunPageCommands(actions::CommandCaller::UserInformation);
}

void UserInfoPage::Browse() {
    // The file dialog opens only for a file field; every other kind opens the folder dialog.
    bool file = Fields().customKind == CustomFieldKind::File;
    std::optional<std::string> chosen = file ? ChooseFile(Frame().Handle()) : ChooseFolder(Frame().Handle());
    if (chosen) SetItemText(kCustom.edit, *chosen);
}

bool UserInfoPage::OnCommand(int id, int code, HWND) {
    // Every other command is left unhandled.
    if (id != IDC_BUTTON_USERINFO_BROWSE || code != BN_CLICKED) return false;
    Browse();
    return true;
}

}  // namespace wizard
