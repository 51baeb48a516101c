// The Interface page's Finish tab: "Launch Application", "Custom Action" and "Restart Computer".
#include "builder/window/InterfaceFinishRes.h"
#include "builder/window/InterfacePage_win.h"

namespace window {

namespace {

using project::Project;
using C = project::InterfaceControls;

// Each display name and pattern is ended by a NUL. The literal's own terminating NUL supplies the
// double NUL that ends a Windows file dialog filter list.
constexpr const wchar_t* kProgramFilter = L"Programs (*.exe)\0*.exe\0All Files (*.*)\0*.*\0";

// Pairs a check box with the bool member it mirrors. Load and Store walk kBoxes in both
// directions, so a box added to the table is read and written with no further code.
struct Box {
    int id;
    bool Project::*field;
};
const Box kBoxes[] = {
    {IDC_CHECK_FINISH_LAUNCH, &Project::launchFile},
    {IDC_CHECK_FINISH_LAUNCH_CHECKED, &Project::launchFileChecked},
    {IDC_CHECK_FINISH_LAUNCH_ADMIN, &Project::launchFileAdmin},
    {IDC_CHECK_FINISH_CURRENT_DIR, &Project::finishCurrentDir},
    {IDC_CHECK_FINISH_ACTION, &Project::customAction},
    {IDC_CHECK_FINISH_ACTION_CHECKED, &Project::customActionChecked},
    {IDC_CHECK_FINISH_ACTION_ADMIN, &Project::customActionAdmin},
    {IDC_CHECK_FINISH_RESTART, &Project::restartComputer},
};

class FinishTab : public InterfaceTab {
public:
    // The second list ties each control to the InterfaceControls member that decides whether it is
    // enabled. Both "Run as admin" captions take text 37 from section TabSystem. Both "Checked by
    // Default" captions share text 63.
    explicit FinishTab(PageHost& host)
        : InterfaceTab(host, IDD_INTERFACE_FINISH,
                       {{IDC_CHECK_FINISH_LAUNCH, 61, "Launch Application"},
                        {IDC_STATIC_FINISH_LAUNCH_FILE, 86, "File:"},
                        {IDC_CHECK_FINISH_LAUNCH_CHECKED, 63, "Checked by Default (for Classic Interface)"},
                        {IDC_CHECK_FINISH_LAUNCH_ADMIN, 37, "Run as admin", "TabSystem"},
                        {IDC_CHECK_FINISH_CURRENT_DIR, 67, "Set Current Dir"},
                        {IDC_CHECK_FINISH_ACTION, 64, "Custom Action"},
                        {IDC_STATIC_FINISH_ACTION_NAME, 65, "Name:"},
                        {IDC_STATIC_FINISH_ACTION_COMMAND, 66, "Command:"},
                        {IDC_CHECK_FINISH_ACTION_CHECKED, 63, "Checked by Default (for Classic Interface)"},
                        {IDC_CHECK_FINISH_ACTION_ADMIN, 37, "Run as admin", "TabSystem"},
                        {IDC_CHECK_FINISH_RESTART, 60, "Restart Computer"}},
                       {{IDC_CHECK_FINISH_RESTART, &C::restart},
                        {IDC_CHECK_FINISH_LAUNCH, &C::launchFile},
                        {IDC_CHECK_FINISH_ACTION, &C::customAction},
                        {IDC_STATIC_FINISH_LAUNCH_FILE, &C::launchFields},
                        {IDC_EDIT_FINISH_LAUNCH_FILE, &C::launchFields},
                        {IDC_BUTTON_FINISH_LAUNCH_FILE, &C::launchFields},
                        {IDC_CHECK_FINISH_LAUNCH_CHECKED, &C::launchFields},
                        {IDC_CHECK_FINISH_LAUNCH_ADMIN, &C::launchFields},
                        {IDC_CHECK_FINISH_CURRENT_DIR, &C::launchFields},
                        {IDC_STATIC_FINISH_ACTION_NAME, &C::customActionFields},
                        {IDC_EDIT_FINISH_ACTION_NAME, &C::customActionFields},
                        {IDC_STATIC_FINISH_ACTION_COMMAND, &C::customActionFields},
                        {IDC_EDIT_FINISH_ACTION_COMMAND, &C::customActionFields},
                        {IDC_BUTTON_FINISH_ACTION_COMMAND, &C::customActionFields},
                        {IDC_CHECK_FINISH_ACTION_CHECKED, &C::customActionFields},
                        {IDC_CHECK_FINISH_ACTION_ADMIN, &C::customActionFields}},
                       {{"launchFileName", IDC_EDIT_FINISH_LAUNCH_FILE},
                        {"customActionName", IDC_EDIT_FINISH_ACTION_NAME},
                        {"customActionCommand", IDC_EDIT_FINISH_ACTION_COMMAND}}) {}

    void Load(const Project& p) override {
        // While WhileLoading runs, Loading() is true, so OnCommand drops the notifications raised
        // by these writes. Reloading therefore neither marks the project modified nor triggers a
        // switch.
        WhileLoading([&] {
            for (const Box& box : kBoxes) SetChecked(box.id, p.*box.field);
            SetItemText(IDC_EDIT_FINISH_LAUNCH_FILE, p.launchFileName);
            SetItemText(IDC_EDIT_FINISH_ACTION_NAME, p.customActionName);
            SetItemText(IDC_EDIT_FINISH_ACTION_COMMAND, p.customActionCommand);
            // Enabling is applied after the values are in the controls, from the same project p.
            ApplyControls(p);
        });
    }

    // Copies the controls back into p without marking anything modified. Marking is left to
    // OnCommand and Browse.
    void Store(Project& p) override {
        for (const Box& box : kBoxes) p.*box.field = IsChecked(box.id);
        p.launchFileName = ItemText(IDC_EDIT_FINISH_LAUNCH_FILE);
        p.customActionName = ItemText(IDC_EDIT_FINISH_ACTION_NAME);
        p.customActionCommand = ItemText(IDC_EDIT_FINISH_ACTION_COMMAND);
    }

protected:
    bool OnCommand(int id, int code, HWND control) override {
        // Returning false here leaves the notification unhandled during Load.
        if (Loading()) return false;
        if (code == BN_CLICKED) {
            switch (id) {
                // Only the three master boxes go through SwitchBox, each with the project rule
                // named for it. The dependent boxes and the edits fall through to
                // InterfaceTab::OnCommand.
                case IDC_CHECK_FINISH_LAUNCH: SwitchBox(id, project::SwitchLaunchFile); return true;
                case IDC_CHECK_FINISH_ACTION: SwitchBox(id, project::SwitchCustomAction); return true;
                case IDC_CHECK_FINISH_RESTART: SwitchBox(id, project::SwitchRestartComputer); return true;
                // Both Browse buttons use the same program filter and differ only in the edit they
                // fill.
                case IDC_BUTTON_FINISH_LAUNCH_FILE: Browse(IDC_EDIT_FINISH_LAUNCH_FILE); return true;
                case IDC_BUTTON_FINISH_ACTION_COMMAND: Browse(IDC_EDIT_FINISH_ACTION_COMMAND); return true;
                default: break;
            }
        }
        return InterfaceTab::OnCommand(id, code, control);
    }

private:
    // The file chooser starts from the field's current text. An empty result, such as a cancelled
    // dialog, leaves the field and the modified mark untouched.
    void Browse(int field) {
        const std::string chosen = ChooseFile(kProgramFilter, ItemText(field), {});
        if (chosen.empty()) return;
        SetItemText(field, chosen);
        // The project is marked modified directly, so a chosen file counts as a change even if it
        // equals the old text.
        Host().MarkModified();
    }
};

}  // namespace

// FinishTab sits in an unnamed namespace, so the Interface page can reach it only through this
// factory.
std::unique_ptr<BuilderPage> CreateInterfaceFinishTab(PageHost& host) { return std::make_unique<FinishTab>(host); }

}  // namespace window
