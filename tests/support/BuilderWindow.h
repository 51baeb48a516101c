// Driving the builder's window under Wine from outside (Linux only): the window-driving tool, a
// builder folder laid out as installed, and one builder run on a project that is closed with its
// changes dropped when a test leaves early.
#pragma once

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "tests/support/Wine.h"

namespace testing_support {

inline constexpr char kBuilderSettingsKey[] = "HKCU\\Software\\Kestrova\\Velmar Installer";

// Runs the window-driving tool (Tools/vtesttool.exe) with these arguments.
RunResult VTestTool(const std::vector<std::string>& args);
// A control's text as the tool prints it.
std::string ToolLine(const std::string& text);
// Waits up to two minutes for a file, and for text in it when given.
bool WaitForFileText(const std::filesystem::path& path, const std::string& text = {});
// Deletes the builder's settings, so that a run starts from their defaults.
void ForgetBuilderSettings();
// The builder's folder as installed: the program, its English texts, both engines and the English
// setup language, and the further dist files named in extra (e.g. "Uninstall.exe").
void MakeBuilderFolder(const std::filesystem::path& folder, const std::vector<std::string>& extra = {});

// The builder of folder started on project; its window's title is Title().
class BuilderRun {
public:
    BuilderRun(const std::filesystem::path& folder, const std::filesystem::path& project, int timeoutSeconds = 300);
    ~BuilderRun();
    BuilderRun(const BuilderRun&) = delete;
    BuilderRun& operator=(const BuilderRun&) = delete;

    const std::string& Title() const { return title_; }
    // The tool's state letters for a control of the window (e.g. "e" enabled, "c" checked).
    std::string State(const std::string& control) const { return VTestTool({"state", title_, control}).output; }
    // Closes the window, answering No when it asks to save, and waits for the program to end.
    RunResult Close();
    // Whether the last Close had to answer the question to save.
    bool AskedToSave() const { return askedToSave_; }

private:
    std::string title_;
    std::future<RunResult> run_;
    bool askedToSave_ = false;
};

}  // namespace testing_support
