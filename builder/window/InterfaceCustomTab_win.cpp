// The Interface page's Custom tab: the custom check box with its text and "Checked" state, the
// custom combo box with its text, items (one per line), default index and "Disable on Upgrade", and
// the "Select Components" options above the component list (a list tab over the components'
// schema with the component editor, ComponentEditor_win.h). A box enables the controls that
// belong to it; "Add Standard Components" appends the two standard components after a question.
#include "builder/project/InterfaceRules.h"
#include "builder/project/ListSchemas.h"
#include "builder/window/ComponentEditor_win.h"
#include "builder/window/GeneralRules.h"
#include "builder/window/InterfaceCustomRes.h"
#include "builder/window/InterfacePage_win.h"
#include "builder/window/ListTabRes.h"
#include "builder/window/ListTab_win.h"
#include "shared/text/Text.h"

namespace window {

namespace {

using project::Project;
using C = project::InterfaceControls;

// The list's top edge below the component options, in dialog units.
constexpr int kListTop = 191;
constexpr std::string_view kSizeMethods = "Method 1#Method 2";

struct Box {
    int id;
    bool Project::*field;
};
const Box kBoxes[] = {
    {IDC_CHECK_CUSTOM_BOX, &Project::infoCustomBox},
    {IDC_CHECK_CUSTOM_BOX_CHECKED, &Project::infoCustomBoxReq},
    {IDC_CHECK_CUSTOM_COMBO, &Project::customComboBox},
    {IDC_CHECK_CUSTOM_COMBO_UPGRADE, &Project::comboBoxDisableOnUpgrade},
    {IDC_CHECK_CUSTOM_COMPONENTS, &Project::customComponents},
    {IDC_CHECK_CUSTOM_STANDARD, &Project::customComponentsFull},
    {IDC_CHECK_CUSTOM_MUST_SELECT, &Project::compoMustSelect},
    {IDC_CHECK_CUSTOM_CALC_SIZE, &Project::calcCompoSize},
};

struct Field {
    int id;
    std::string Project::*field;
};
const Field kFields[] = {
    {IDC_EDIT_CUSTOM_BOX_TEXT, &Project::infoCustomBoxName},
    {IDC_EDIT_CUSTOM_COMBO_TEXT, &Project::customComboBoxName},
    {IDC_EDIT_CUSTOM_COMBO_DEFAULT, &Project::customComboDefItem},
    {IDC_EDIT_CUSTOM_COMPONENTS_NAME, &Project::customComponentsText},
    {IDC_EDIT_CUSTOM_COMPONENTS_DESC, &Project::customComponentsDesc},
};

// Captions with their builder texts; number -1 keeps the designed English caption.
const InterfaceCaption kCaptions[] = {
    {IDC_CHECK_CUSTOM_BOX, 48, "Show Custom CheckBox"},
    {IDC_CHECK_CUSTOM_BOX_CHECKED, 49, "Checked"},
    {IDC_CHECK_CUSTOM_COMBO, 50, "Show Custom ComboBox"},
    {IDC_CHECK_CUSTOM_COMPONENTS, 71, "Show \"Select Components\""},
    {IDC_STATIC_CUSTOM_COMPONENTS_NAME, 83, "Name:"},
    {IDC_STATIC_CUSTOM_COMPONENTS_DESC, 85, "Description:"},
    {IDC_CHECK_CUSTOM_STANDARD, 78, "Add Standard Components"},
    {IDC_CHECK_CUSTOM_CALC_SIZE, 79, "Calculate required size:"},
    {IDC_CHECK_CUSTOM_MUST_SELECT, 82, "At least one component must be selected"},
};

// The controls each box enables.
const ControlRule kRules[] = {
    {IDC_CHECK_CUSTOM_BOX_CHECKED, &C::customBoxFields},
    {IDC_STATIC_CUSTOM_BOX_TEXT, &C::customBoxFields},
    {IDC_EDIT_CUSTOM_BOX_TEXT, &C::customBoxFields},
    {IDC_CHECK_CUSTOM_COMBO_UPGRADE, &C::comboFields},
    {IDC_STATIC_CUSTOM_COMBO_DEFAULT, &C::comboFields},
    {IDC_EDIT_CUSTOM_COMBO_DEFAULT, &C::comboFields},
    {IDC_STATIC_CUSTOM_COMBO_TEXT, &C::comboFields},
    {IDC_EDIT_CUSTOM_COMBO_TEXT, &C::comboFields},
    {IDC_STATIC_CUSTOM_COMBO_ITEMS, &C::comboFields},
    {IDC_EDIT_CUSTOM_COMBO_ITEMS, &C::comboFields},
    {IDC_STATIC_CUSTOM_COMPONENTS_NAME, &C::componentFields},
    {IDC_EDIT_CUSTOM_COMPONENTS_NAME, &C::componentFields},
    {IDC_STATIC_CUSTOM_COMPONENTS_DESC, &C::componentFields},
    {IDC_EDIT_CUSTOM_COMPONENTS_DESC, &C::componentFields},
    {IDC_CHECK_CUSTOM_STANDARD, &C::componentFields},
    {IDC_CHECK_CUSTOM_MUST_SELECT, &C::componentFields},
    {IDC_CHECK_CUSTOM_CALC_SIZE, &C::componentFields},
    {IDC_COMBO_CUSTOM_SIZE_METHOD, &C::sizeMethod},
    {IDC_LIST_ROWS, &C::componentFields},
    {IDC_BUTTON_LIST_ADD, &C::componentFields},
    {IDC_BUTTON_LIST_EDIT, &C::componentFields},
    {IDC_BUTTON_LIST_REMOVE, &C::componentFields},
};

class CustomTab : public ListTab {
public:
    explicit CustomTab(PageHost& host)
        : ListTab(host, project::ComponentsList(), {.templateId = IDD_INTERFACE_CUSTOM, .listTop = kListTop}),
          editor_(host) {}

    void Retranslate(const project::BuilderTexts& texts) override {
        ListTab::Retranslate(texts);
        for (const InterfaceCaption& c : kCaptions) SetItemText(c.id, InterfaceTab::Caption(texts, c));
        SetChoices(IDC_COMBO_CUSTOM_SIZE_METHOD, SplitChoices(texts.Get("TabInterface", 84, kSizeMethods)));
        editor_.SetTexts(&texts);
    }

    void Load(const Project& p) override {
        ListTab::Load(p);
        WhileLoading([&] {
            for (const Box& box : kBoxes) SetChecked(box.id, p.*box.field);
            for (const Field& field : kFields) SetItemText(field.id, p.*field.field);
            SetItemText(IDC_EDIT_CUSTOM_COMBO_ITEMS, project::ComboItemsAsLines(p.customComboBoxItems));
            SetChoice(IDC_COMBO_CUSTOM_SIZE_METHOD, p.calcReqSizeMethod);
            const C allowed = project::InterfaceControlsOf(p);
            for (const ControlRule& rule : kRules) EnableItem(rule.id, allowed.*rule.allowed);
        });
    }

    void Store(Project& p) override {
        ListTab::Store(p);
        for (const Box& box : kBoxes) p.*box.field = IsChecked(box.id);
        for (const Field& field : kFields) p.*field.field = ItemText(field.id);
        p.customComboBoxItems = project::ComboItemsFromLines(ItemText(IDC_EDIT_CUSTOM_COMBO_ITEMS));
        if (Choice(IDC_COMBO_CUSTOM_SIZE_METHOD) >= 0) p.calcReqSizeMethod = Choice(IDC_COMBO_CUSTOM_SIZE_METHOD);
    }

protected:
    bool OnInit() override {
        SetChoices(IDC_COMBO_CUSTOM_SIZE_METHOD, SplitChoices(kSizeMethods));
        return ListTab::OnInit();
    }

    bool OnCommand(int id, int code, HWND control) override {
        if (Loading()) return false;
        if (code == BN_CLICKED) {
            switch (id) {
                case IDC_CHECK_CUSTOM_BOX:
                case IDC_CHECK_CUSTOM_COMBO:
                case IDC_CHECK_CUSTOM_COMPONENTS:
                case IDC_CHECK_CUSTOM_CALC_SIZE: Change([](Project&) {}); return true;
                case IDC_CHECK_CUSTOM_STANDARD: StandardComponents(); return true;
                case IDC_CHECK_CUSTOM_BOX_CHECKED:
                case IDC_CHECK_CUSTOM_COMBO_UPGRADE:
                case IDC_CHECK_CUSTOM_MUST_SELECT: Host().MarkModified(); return true;
                default: break;
            }
        }
        if (code == EN_CHANGE || (id == IDC_COMBO_CUSTOM_SIZE_METHOD && code == CBN_SELCHANGE)) {
            Host().MarkModified();
            return true;
        }
        return ListTab::OnCommand(id, code, control);
    }

    bool AddRow(Record& row) override { return editor_.Add(row); }
    bool EditRow(Record& row) override { return editor_.Edit(row); }

private:
    // The tab is stored, rule changes the project, the project is marked modified and the tab is
    // loaded again (every rule of this tab changes only fields of this tab).
    void Change(const std::function<void(Project&)>& rule) {
        Project& p = Host().CurrentProject();
        Store(p);
        rule(p);
        p.SetModified();
        Load(p);
    }

    // Ticking "Add Standard Components" asks first; declining unticks the box again.
    void StandardComponents() {
        if (!IsChecked(IDC_CHECK_CUSTOM_STANDARD)) {
            Host().MarkModified();
            return;
        }
        const std::wstring question = text::Utf8ToWide(project::kStandardComponentsQuestion);
        if (MessageBoxW(Host().OwnerWindow(), question.c_str(), L"Velmar Installer", MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            SetChecked(IDC_CHECK_CUSTOM_STANDARD, false);
            return;
        }
        Change(project::AddStandardComponents);
    }

    ComponentEditor editor_;
};

}  // namespace

std::unique_ptr<BuilderPage> CreateInterfaceCustomTab(PageHost& host) { return std::make_unique<CustomTab>(host); }

}  // namespace window
