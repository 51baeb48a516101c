// vinstaller: the builder as a Linux command for CI machines. "vinstaller /S project.vip" builds the
// project's setup package with the engine files beside this program and exits 0 when it was built,
// 1 otherwise. There is no window: every message goes to standard error as one "error: ",
// "warning: " or "question: " paragraph (a question with the answer taken, the one that never builds
// from missing input); on success standard output gets one line naming the package written.
// "--strict" turns the warnings about the project file into errors.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "builder/package/UnattendedBuild.h"
#include "builder/project/ProjectPaths.h"

namespace {

class ConsoleObserver : public build::BuildObserver {
public:
    void Warning(const build::Prompt& prompt) override { Print(build::ConsoleText(prompt, "warning")); }
    void Error(const build::Prompt& prompt) override { Print(build::ConsoleText(prompt, "error")); }
    build::Answer Question(const build::Prompt& prompt) override {
        Print(build::ConsoleQuestion(prompt));
        return prompt.safeAnswer;
    }

private:
    static void Print(const std::string& text) { std::fputs(text.c_str(), stderr); }
};

std::string ProgramFolder(const char* argv0) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string self = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0);
    return project::FolderOf(self);
}

// The project path as given, made absolute against the current folder: the project's relative
// paths are taken against the project's folder.
std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    build::BuilderArguments arguments = build::ParseBuilderArguments(args);
    if (!arguments.unattendedProject) {
        std::fputs(
            "usage: vinstaller /S project.vip [/NOF] [/W] [--strict]\n"
            "Builds the project's setup package; exit code 0 when it was built, 1 otherwise.\n"
            "--strict: warnings about the project file are errors (no package is built).\n",
            stderr);
        return 1;
    }
    arguments.unattendedProject = AbsolutePath(*arguments.unattendedProject);
    ConsoleObserver observer;
    std::string setupFile;
    int code = build::RunUnattendedBuild(arguments, ProgramFolder(argv[0]), observer, &setupFile);
    if (code == 0) std::printf("Build completed successfully: %s\n", setupFile.c_str());
    return code;
}
