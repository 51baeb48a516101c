// The Build command and its dialog on a real window, a helper thread playing the author: failing
// checks point the main window at the page and never open the dialog; a build runs to its end with
// Test and Close; the build's questions appear over the dialog and their answers steer it; Cancel
// asks, No lets the build go on and Yes stops it with nothing left at the output path; Test on a
// package never built offers to build it.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "builder/package/OutputPaths.h"
#include "builder/package/PackageBuild.h"
#include "builder/project/InstallationFiles.h"
#include "builder/window/BuildCommands_win.h"
#include "builder/window/BuildDialogRes.h"
#include "builder/window/BuildDialog_win.h"
#include "shared/text/Text.h"
#include "tests/support/WindowShot_win.h"
#include "tests/unit/builder/BuildFixture.h"

namespace window {
namespace {

using build::testing::BuildFixture;

const char kTexts[] =
    "[Build]\r\n0=Build\r\n2=Cancel the build?\r\n7=Cancel\r\n8=Preparing...\r\n18=Compressing:\r\n"
    "24=Done.\r\n25=Size:\r\n26=Close\r\n[Messages]\r\n6=Not built yet. Build it now?\r\n";
constexpr wchar_t kBoxTitle[] = L"Velmar Installer";

std::string ItemText(HWND window, int id) {
    wchar_t buffer[512] = {};
    GetDlgItemTextW(window, id, buffer, 512);
    return text::WideToUtf8(buffer);
}

// Polls until find() gives a visible window of this thread's process; nullptr after 60 s.
HWND WaitFor(const std::function<HWND()>& find) {
    for (int i = 0; i < 2400; ++i) {
        if (HWND window = find(); window && IsWindowVisible(window)) return window;
        Sleep(25);
    }
    return nullptr;
}

HWND BuildWindow() {
    return WaitFor([] { return FindWindowW(L"#32770", L"Build"); });
}

// The message box that is showing, with its text (the static control 0xFFFF).
HWND MessageBoxWindow(std::string& textShown) {
    HWND box = WaitFor([] { return FindWindowW(L"#32770", kBoxTitle); });
    if (box) textShown = ItemText(box, 0xFFFF);
    return box;
}

void Click(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Answers the next message box with the button and returns its text ("" when none came).
std::string Answer(int button) {
    std::string shown;
    HWND box = MessageBoxWindow(shown);
    if (!box) return "";
    Click(box, button);
    // Gone before the next step looks for a box of the same title.
    for (int i = 0; i < 400 && IsWindow(box); ++i) Sleep(25);
    return shown;
}

class RecordingHost : public BuildHost {
public:
    std::vector<std::string> calls;
    void ShowPage(const std::string& page) override { calls.push_back("page " + page); }
    void FocusField(const std::string& field) override { calls.push_back("focus " + field); }
    void ProjectChanged() override { calls.push_back("changed"); }
    void EnableTest(bool enabled) override { calls.push_back(enabled ? "test on" : "test off"); }
};

struct DialogFixture : BuildFixture {
    std::string sourceDir = projectDir + "\\app";

    DialogFixture() {
        context.unattended = false;
        context.texts.LoadFromText(kTexts);
    }
    // Source files of pseudo-random bytes (Deflate cannot shrink them, so compressing takes a while).
    void AddSourceFiles(int count, size_t size) {
        uint32_t state = 2463534242u;
        for (int i = 0; i < count; ++i) {
            std::string bytes(size, '\0');
            for (char& c : bytes) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                c = static_cast<char>(state);
            }
            Put(sourceDir, "f" + std::to_string(i) + ".bin", bytes);
        }
        project.sourceDir = sourceDir;
        project::ScanSourceDirectory(project, context, false);
    }
    std::string SetupFile() const { return build::GetSetupFile(project, context); }
};

// The build's end: full progress, the status with the size, "Test" and "Open Folder" shown and
// "Close" with the focus; Close ends the dialog.
TEST(BuildDialog, BuildRunsToItsEndWithTestAndClose) {
    DialogFixture f;
    f.AddSourceFiles(2, 1000);
    RecordingHost host;
    std::string status, progress, testState;
    std::thread author([&] {
        HWND dialog = BuildWindow();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([&] { return ItemText(dialog, IDCANCEL) == "Close" ? dialog : nullptr; }));
        status = ItemText(dialog, IDC_STATIC_BUILD_STATUS);
        progress = std::to_string(SendDlgItemMessageW(dialog, IDC_PROGRESS_BUILD, PBM_GETPOS, 0, 0));
        for (int id : {IDC_BUTTON_BUILD_TEST, IDC_BUTTON_BUILD_OPEN_FOLDER})
            testState += IsWindowVisible(GetDlgItem(dialog, id)) ? "v" : "-";
        HWND closeButton = GetDlgItem(dialog, IDCANCEL);
        EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
        EXPECT_TRUE(IsWindowEnabled(closeButton));
        testing_support::SaveWindowShot(dialog, "build-dialog-finished");
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(RunBuildCommand(nullptr, f.project, f.context, {}, host));
    author.join();
    EXPECT_EQ(status.rfind("Done.\tSize: ", 0), 0u) << status;
    EXPECT_EQ(progress, "100");
    EXPECT_EQ(testState, "vv");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"changed", "test off", "test on"}));
    EXPECT_TRUE(fs::FileExists(f.SetupFile()));
}

// A failing check shows its warning over the main window, points at the page and ends the command
// before the dialog: the Test command keeps its state.
TEST(BuildDialog, FailingCheckNeverOpensTheDialog) {
    DialogFixture f;
    f.project.appName = "  ";
    RecordingHost host;
    std::string warning;
    std::thread author([&] { warning = Answer(IDOK); });
    EXPECT_FALSE(RunBuildCommand(nullptr, f.project, f.context, {}, host));
    author.join();
    EXPECT_EQ(warning, "Product Name should be specified.");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"page General/Information", "focus appName", "changed"}));
    EXPECT_FALSE(fs::FileExists(f.SetupFile()));
}

// The build's own questions appear over the dialog while the worker waits for the answer: a source
// file gone since the scan is skipped on Yes (the package is built without it) and stops the build
// on No (the dialog closes, no package).
TEST(BuildDialog, BuildQuestionsAreAnsweredOverTheDialog) {
    for (auto [button, built] : {std::pair{IDYES, true}, {IDNO, false}}) {
        DialogFixture f;
        f.AddSourceFiles(2, 1000);
        fs::RemoveFile(f.sourceDir + "\\f1.bin");
        RecordingHost host;
        std::string question;
        std::thread author([&] {
            question = Answer(button);
            if (!built) return;
            HWND dialog = BuildWindow();
            ASSERT_TRUE(WaitFor([&] { return ItemText(dialog, IDCANCEL) == "Close" ? dialog : nullptr; }));
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(RunBuildCommand(nullptr, f.project, f.context, {}, host), built) << button;
        author.join();
        EXPECT_EQ(question.rfind("File from Source Directory not found:\r\n", 0), 0u) << question;
        EXPECT_NE(question.find("f1.bin"), std::string::npos) << question;
        EXPECT_EQ(fs::FileExists(f.SetupFile()), built) << button;
    }
}

// Cancel during the build asks; No lets it go on, Yes stops it at its next cancel point and the
// dialog closes once the worker has ended. The package is not written: neither the output path nor
// the partial file remain.
TEST(BuildDialog, CancelAsksAndStopsTheBuildOnYes) {
    DialogFixture f;
    f.AddSourceFiles(48, 2 * 1024 * 1024);
    build::CheckOutcome checks;
    checks.passed = true;
    checks.setupFile = f.SetupFile();
    fs::CreateDirectories(project::FolderOf(checks.setupFile));
    build::BuildSettings settings;
    settings.threads = 1;
    BuildDialog dialog(f.project, f.context, checks, settings);
    std::vector<std::string> seen;
    std::thread author([&] {
        HWND window = BuildWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            return ItemText(window, IDC_STATIC_BUILD_STATUS).rfind("Compressing: ", 0) == 0 ? window : nullptr;
        }));
        testing_support::SaveWindowShot(window, "build-dialog-running");
        Click(window, IDCANCEL);
        seen.push_back(Answer(IDNO));
        // The build goes on: still "Cancel", still enabled.
        seen.push_back(ItemText(window, IDCANCEL) + (IsWindowEnabled(GetDlgItem(window, IDCANCEL)) ? "" : " off"));
        Click(window, IDCANCEL);
        seen.push_back(Answer(IDYES));
    });
    build::BuildResult result = dialog.Run(nullptr);
    author.join();
    EXPECT_EQ(seen, (std::vector<std::string>{"Cancel the build?", "Cancel", "Cancel the build?"}));
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(fs::FileExists(checks.setupFile));
    EXPECT_FALSE(fs::FileExists(build::PartialPackagePath(checks.setupFile)));
}

// Test on a package that does not exist yet asks whether to build it; No builds nothing.
TEST(BuildDialog, TestCommandOffersToBuildAMissingPackage) {
    DialogFixture f;
    RecordingHost host;
    std::string question;
    std::thread author([&] { question = Answer(IDNO); });
    EXPECT_FALSE(RunTestCommand(nullptr, f.project, f.context, {}, host));
    author.join();
    EXPECT_EQ(question, "Not built yet. Build it now?");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(fs::FileExists(f.SetupFile()));
}

}  // namespace
}  // namespace window
