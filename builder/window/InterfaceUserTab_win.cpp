// The Interface page's User Information tab: user name, company name and a custom field, each
// with "Required"; the custom field's text, type and "File/Folder must exist".
#include "builder/window/InterfacePage_win.h"
#include "builder/window/InterfaceUserRes.h"

namespace window {

namespace {

using project::Project;
using C = project::InterfaceControls;

// Box pairs a check box id with a pointer to a bool member of Project, so Load and Store read and
// write the same fields by walking one table in opposite directions.
struct Box {
    int id;
    bool Project::*field;
};
// Only the seven check boxes are listed here; the custom field's text and type are copied
// separately in Load and Store.
const Box kBoxes[] = {
    {IDC_CHECK_USER_NAME, &Project::infoUserName},
    {IDC_CHECK_USER_NAME_REQUIRED, &Project::infoUserNameReq},
    {IDC_CHECK_USER_COMPANY, &Project::infoCompany},
    {IDC_CHECK_USER_COMPANY_REQUIRED, &Project::infoCompanyReq},
    {IDC_CHECK_USER_CUSTOM, &Project::infoCustom},
    {IDC_CHECK_USER_CUSTOM_REQUIRED, &Project::infoCustomReq},
    {IDC_CHECK_USER_MUST_EXIST, &Project::infoCustomMustExists},
};

class UserTab : public InterfaceTab {
public:
    // InterfaceTab receives three lists: controls with a number and an English caption, controls
    // each tied to an InterfaceControls member (several controls share infoBoxes or
    // customFieldText), and the name "infoCustomName" tied to the text box.
    explicit UserTab(PageHost& host)
        : InterfaceTab(host, IDD_INTERFACE_USER,
                       {{IDC_CHECK_USER_NAME, 42, "User Name"},
                        {IDC_CHECK_USER_NAME_REQUIRED, 45, "Required"},
                        {IDC_CHECK_USER_COMPANY, 43, "Company Name"},
                        {IDC_CHECK_USER_COMPANY_REQUIRED, 45, "Required"},
                        {IDC_CHECK_USER_CUSTOM, 44, "Custom Field"},
                        {IDC_CHECK_USER_CUSTOM_REQUIRED, 45, "Required"},
                        {IDC_STATIC_USER_CUSTOM_TYPE, 47, "Field Type:"}},
                       {{IDC_CHECK_USER_NAME, &C::infoBoxes},
                        {IDC_CHECK_USER_COMPANY, &C::infoBoxes},
                        {IDC_CHECK_USER_CUSTOM, &C::infoBoxes},
                        {IDC_CHECK_USER_NAME_REQUIRED, &C::userNameRequired},
                        {IDC_CHECK_USER_COMPANY_REQUIRED, &C::companyRequired},
                        {IDC_CHECK_USER_CUSTOM_REQUIRED, &C::customRequired},
                        {IDC_STATIC_USER_CUSTOM_TEXT, &C::customFieldText},
                        {IDC_EDIT_USER_CUSTOM_TEXT, &C::customFieldText},
                        {IDC_STATIC_USER_CUSTOM_TYPE, &C::customFieldText},
                        {IDC_COMBO_USER_CUSTOM_TYPE, &C::customFieldText},
                        {IDC_CHECK_USER_MUST_EXIST, &C::customMustExist}},
                       {{"infoCustomName", IDC_EDIT_USER_CUSTOM_TEXT}}) {}

    // The body runs inside WhileLoading, so the notifications raised by SetChecked and SetChoice
    // are ignored through OnCommand's Loading() check. ApplyControls comes last, after every
    // control holds the project's values.
    void Load(const Project& p) override {
        WhileLoading([&] {
            for (const Box& box : kBoxes) SetChecked(box.id, p.*box.field);
            SetItemText(IDC_EDIT_USER_CUSTOM_TEXT, p.infoCustomName);
            SetChoice(IDC_COMBO_USER_CUSTOM_TYPE, p.infoCustomType);
            ApplyControls(p);
        });
    }

    // The type is written only while the combo box has a selection (Choice >= 0); otherwise
    // infoCustomType keeps its old value instead of receiving -1.
    void Store(Project& p) override {
        for (const Box& box : kBoxes) p.*box.field = IsChecked(box.id);
        p.infoCustomName = ItemText(IDC_EDIT_USER_CUSTOM_TEXT);
        if (Choice(IDC_COMBO_USER_CUSTOM_TYPE) >= 0) p.infoCustomType = Choice(IDC_COMBO_USER_CUSTOM_TYPE);
    }

protected:
    // Load and Store pass infoCustomType through SetChoice and Choice, so the order of this list
    // fixes what each stored number means: Text 0, Number 1, File 2, Folder 3.
    bool OnInit() override {
        SetChoices(IDC_COMBO_USER_CUSTOM_TYPE, {"Text", "Number", "File", "Folder"});
        return true;
    }

    bool OnCommand(int id, int code, HWND control) override {
        if (Loading()) return false;
        // The custom box goes through SwitchBox with project::SwitchCustomField instead of the
        // plain Change used for the other boxes.
        if (id == IDC_CHECK_USER_CUSTOM && code == BN_CLICKED) {
            SwitchBox(id, project::SwitchCustomField);
            return true;
        }
        // The other boxes and the type only change what is enabled.
        const bool box = code == BN_CLICKED && (id == IDC_CHECK_USER_NAME || id == IDC_CHECK_USER_COMPANY);
        if (box || (id == IDC_COMBO_USER_CUSTOM_TYPE && code == CBN_SELCHANGE)) {
            // The lambda leaves the project as it is; Change is called only for the work it does
            // around an edit.
            Change([](Project&) {});
            return true;
        }
        // The Required boxes, "must exist" and the text box fall through to InterfaceTab.
        return InterfaceTab::OnCommand(id, code, control);
    }
};

}  // namespace

std::unique_ptr<BuilderPage> CreateInterfaceUserTab(PageHost& host) { return std::make_unique<UserTab>(host); }

}  // namespace window
