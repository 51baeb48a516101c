/*
 * Runs the builder and its window-driving tool under Wine for tests. BuilderRun starts the builder
 * on its own thread and knows its window only by the title built from the project's file name.
 * Close asks that window to close through the tool; a program that is still running ten seconds
 * later is taken to be showing the save question, which gets No. Both waits poll or block with
 * fixed limits, so no helper here hangs without bound.
 */
#include "tests/support/BuilderWindow.h"

#include <chrono>
#include <thread>

namespace testing_support {

RunResult VTestTool(const std::vector<std::string>& args) {
    return RunWine(DistDir() + "/Tools/vtesttool.exe", args, 120);
}

std::string ToolLine(const std::string& text) { return text + "\r\n"; }

bool WaitForFileText(const std::filesystem::path& path, const std::string& text) {
    // 240 tries 500 ms apart give the two-minute limit; an empty text matches any file that
    // exists, since find of "" returns 0.
    for (int i = 0; i < 240; ++i) {
        if (std::filesystem::exists(path) && ReadAll(path.string()).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

// The result is ignored, so a key that is already gone does not fail the test.
void ForgetBuilderSettings() { RunWine("reg", {"delete", kBuilderSettingsKey, "/f"}, 60); }

void MakeBuilderFolder(const std::filesystem::path& folder, const std::vector<std::string>& extra) {
    std::vector<std::string> files = {"VInstaller.exe", "Data/Lng/English.ini", "Data/Engine1.dat", "Data/Engine2.dat",
                                      "Languages/English.lng"};
    files.insert(files.end(), extra.begin(), extra.end());
    for (const std::string& file : files) {
        std::filesystem::create_directories((folder / file).parent_path());
        // copy_file with default options throws when the target exists, so the folder must not
        // already hold these files.
        std::filesystem::copy_file(DistDir() + "/" + file, folder / file);
    }
}

BuilderRun::BuilderRun(const std::filesystem::path& folder, const std::filesystem::path& project, int timeoutSeconds)
    : title_(project.filename().string() + " - Velmar Installer 8.6") {
    const std::string program = (folder / "VInstaller.exe").string(), file = ToWindowsPath(project.string());
    // The lambda captures copies because it outlives the constructor; the asynchronous launch lets
    // the test drive the window while RunWine blocks.
    run_ = std::async(std::launch::async, [=] { return RunWine(program, {file}, timeoutSeconds); });
}

BuilderRun::~BuilderRun() {
    // get in Close leaves the future invalid, so a run already closed is not closed again here.
    if (run_.valid()) Close();
}

RunResult BuilderRun::Close() {
    // The close request is sent only while the program has not yet ended on its own.
    if (run_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) VTestTool({"close", title_});
    askedToSave_ = run_.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (askedToSave_) VTestTool({"click", "Save Changes", "No"});
    // Blocks until the Wine run returns, which its own timeout bounds.
    return run_.get();
}

}  // namespace testing_support
