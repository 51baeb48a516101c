/*
 * Fills the Finish page with its texts, boxes and restart choice, and acts on the user's ticks
 * when the window closes there.
 */
#include "engine/wizard/FinishPage_win.h"

#include "engine/actions/CommandLineText.h"
#include "engine/core/RunState.h"
#include "engine/wizard/FinishPageRes.h"
#include "engine/wizard/PageRes.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"

namespace wizard {
namespace {

// The text ends above the boxes when they are shown (184 pixels), else at 257 pixels.
constexpr int kTextTop = 88, kBoxesTop = 184, kTextBottom = 257;

// Takes everything before the last backslash. For example, "C:\App\run.exe" gives "C:\App", and a
// path with no backslash gives an empty string.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

FinishPage::FinishPage(WizardRun& run) : FullPage(run, engine::kPageFinish, IDD_PAGE_FINISH) {}

bool FinishPage::Enter(Direction) {
    engine::RunState& state = Run().State();
    const engine::SetupConfig& config = state.config;
    bool restart = config.Flag(setupkeys::kRestartComputer);
    FinishTexts texts{Run().Text("SetupComplete", 1), Run().Text("SetupComplete", 2), Run().Text("SetupComplete", 3),
                      Run().Text("SetupComplete", 6)};
    // The second paragraph is the restart text whenever a restart is needed, even after an error.
    SetTexts(Run().Text("SetupComplete", 0), FinishText(texts, restart, state.installedWithError));

    bool launch = config.Flag(setupkeys::kLaunchFile);
    bool action = config.Flag(setupkeys::kCustomAction);
    // The initial ticks are set on the first entry only, so coming back to the page keeps what the
    // user chose.
    if (!entered_) {  // the boxes start as configured, the restart choice on "restart now"
        CheckDlgButton(Handle(), IDC_CHECK_FINISH_LAUNCH, config.Flag(setupkeys::kLaunchFileChecked));
        CheckDlgButton(Handle(), IDC_CHECK_FINISH_ACTION, config.Flag(setupkeys::kCustomActionChecked));
        CheckRadioButton(Handle(), IDC_RADIO_RESTART_NOW, IDC_RADIO_RESTART_LATER, IDC_RADIO_RESTART_NOW);
        entered_ = true;
    }
    SetItemText(IDC_GROUP_FINISH_RESTART, Run().Text("SetupComplete", 7));
    SetItemText(IDC_RADIO_RESTART_NOW, Run().Text("SetupComplete", 8));
    SetItemText(IDC_RADIO_RESTART_LATER, Run().Text("SetupComplete", 9));
    SetItemText(IDC_CHECK_FINISH_LAUNCH, Run().Text("SetupComplete", 4));
    SetItemText(IDC_CHECK_FINISH_ACTION, state.ConfigText(setupkeys::kCustomActionName));
    for (int id : {IDC_GROUP_FINISH_RESTART, IDC_RADIO_RESTART_NOW, IDC_RADIO_RESTART_LATER}) ShowItem(id, restart);
    // The launch box is hidden whenever a restart is asked for. Since Ticked needs the box to be
    // visible, no file is launched in that case.
    ShowItem(IDC_CHECK_FINISH_LAUNCH, launch && !restart);
    ShowItem(IDC_CHECK_FINISH_ACTION, action);

    RECT text{};
    GetWindowRect(Item(IDC_STATIC_FULL_TEXT), &text);
    // Converts the label's screen rectangle into page coordinates so that MoveWindow places it
    // correctly.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&text), 2);
    // With any box or the restart group shown, the text stops 8 pixels above the boxes (176 before
    // scaling); otherwise it runs down to 257.
    int bottom = Frame().Scale(restart || launch || action ? kBoxesTop - 8 : kTextBottom);
    MoveWindow(Item(IDC_STATIC_FULL_TEXT), text.left, Frame().Scale(kTextTop), text.right - text.left,
               bottom - Frame().Scale(kTextTop), TRUE);

    Frame().ShowButton(WizardFrame::Button::Back, false);
    Frame().ShowButton(WizardFrame::Button::Cancel, false);
    // Without DialogFinish the page moves straight on, so Act runs with the boxes as they were
    // first set.
    if (!config.Flag(setupkeys::kDialogFinish)) Run().ClickNext();
    return true;
}

bool FinishPage::Ticked(int id) const {
    // A box that is hidden counts as not ticked, whatever its check state.
    return IsWindowVisible(Item(id)) && IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

// The command-line runner without waiting: the running Windows' part of the text, then program and
// parameters; failures are not reported.
void FinishPage::Start(const std::string& command, bool administrator) {
    engine::RunState& state = Run().State();
    actions::ProgramAndParameters start =
        actions::SplitProgramAndParameters(actions::SelectPlatformPart(command, state.system.windows64));
    // An empty program after splitting starts nothing.
    if (start.program.empty()) return;
    sys::Launch launch;
    launch.file = start.program;
    launch.parameters = start.parameters;
    launch.verb = administrator ? sys::Verb::RunAs : sys::Verb::Default;
    sys::StartProgram(launch);
}

engine::RunEnd FinishPage::Act() {
    engine::RunState& state = Run().State();
    const engine::SetupConfig& config = state.config;
    if (Ticked(IDC_CHECK_FINISH_LAUNCH)) {
        std::string file = state.Expand(config.Text(setupkeys::kLaunchFileName));
        // With FinishCurrentDir set, the working directory becomes the launched file's folder, or
        // the install folder when that folder does not exist.
        if (config.Flag(setupkeys::kFinishCurrentDir)) {
            std::string folder = FolderOf(file);
            if (!fs::DirectoryExists(folder)) folder = state.installDir;
            SetCurrentDirectoryW(text::Utf8ToWide(folder).c_str());
        }
        Start(file, config.Flag(setupkeys::kLaunchFileAdmin));
    }
    if (Ticked(IDC_CHECK_FINISH_ACTION))
        Start(state.ConfigText(setupkeys::kCustomActionCommand), config.Flag(setupkeys::kCustomActionAdmin));
    engine::RunEnd end;
    // A restart is asked for only when the restart group is visible and "restart now" is selected.
    end.restartWindows = Ticked(IDC_RADIO_RESTART_NOW);
    return end;
}

}  // namespace wizard
