// The interactive engine under Wine, driven from outside with vtesttool: the wizard frame opens
// with its title and the buttons from the language file (on the only page, the Welcome page, Next
// leads to the installation and reads the fallback "Install", and there is no Back), and Cancel
// with a confirmed question ends the run with exit code 0.
#include <gtest/gtest.h>

#include <future>

#include "tests/support/E2ePackage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

const char kLanguage[] =
    "[Info]\r\nlng=en\r\nid=1033\r\n[Title]\r\n0=Wizard Window Test\r\n"
    "[Buttons]\r\n0=< Go Back\r\n1=Go On >\r\n2=Stop\r\n"
    "[Messages]\r\n0=Exit Wizard Window Test\r\n1=Really leave?\r\n";

RunResult Tool(const std::vector<std::string>& args) { return RunWine(DistDir() + "/Tools/vtesttool.exe", args, 120); }

}  // namespace

TEST(WizardWindow, OpensWithFrameAndButtonsAndCancelEndsTheRun) {
    TempDir dir;
    std::string setup = dir / "setup.exe";
    ASSERT_TRUE(
        TestPackage("[Setup]\r\nAppName=Sample\r\nAppVersion=1.0\r\nDialogWelcome=1\r\n", kLanguage).WriteTo(setup));
    std::future<RunResult> engine = std::async(std::launch::async, [&] { return RunWine(setup, {}, 240); });

    const std::string title = "Wizard Window Test";
    // Next is disabled while the first activation runs its checks.
    ASSERT_EQ(Tool({"wait-enabled", title, "Install"}).exitCode, 0);
    RunResult list = Tool({"list", title});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    for (const char* button : {"\tButton\te\t< Go Back", "\tButton\tve\tInstall", "\tButton\tve\tStop"})
        EXPECT_NE(list.output.find(button), std::string::npos) << button << " in\n" << list.output;
    EXPECT_EQ(Tool({"text", title, "Install"}).output, "Install\r\n");  // a Windows console line

    ASSERT_EQ(Tool({"click", title, "Stop"}).exitCode, 0);
    RunResult question = Tool({"text", "Exit Wizard Window Test", "Really leave?"});
    EXPECT_EQ(question.exitCode, 0) << question.output;
    ASSERT_EQ(Tool({"click", "Exit Wizard Window Test", "Yes"}).exitCode, 0);

    RunResult run = engine.get();
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    WaitForWineProcesses();
}
