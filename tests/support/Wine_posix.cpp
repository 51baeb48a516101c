/*
 * Runs Windows programs under Wine, and native programs, as child processes with a timeout,
 * collecting stdout and stderr through a temporary file, and converts paths between Linux and the
 * Wine prefix. Env supplies every setting from the environment, with a fallback. Run is the shared
 * path behind RunWine, RunNative, WaitForWineProcesses and RegQuery: fork, poll, kill on the
 * deadline, then read the output file.
 */
#include "tests/support/Wine.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/TempDir.h"

namespace testing_support {
namespace {

// An empty variable counts as unset, so an empty WINE still falls back.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

RunResult Run(const std::vector<std::string>& argv, int timeoutSeconds) {
    TempDir dir;
    std::string outPath = dir / "output.txt";
    RunResult result;
    pid_t pid = fork();
    if (pid == 0) {
        // In the child, stdin reads /dev/null so that nothing waits on the terminal, while stdout
        // and stderr both go to the output file.
        int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nul = open("/dev/null", O_RDONLY);
        dup2(nul, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        // A process group of its own lets the timeout kill every process the program started in
        // that group.
        setpgid(0, 0);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; 127 is the shell's usual code for a command that was not
        // found.
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            // The whole group is killed first, then the child itself, which is reaped so that no
            // zombie remains; exitCode stays -1.
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal also keeps exitCode -1.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    std::ifstream in(outPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    result.output = ss.str();
    return result;
}

}  // namespace

std::string DistDir() { return Env("VELMAR_DIST", "build/test-dist"); }
std::string WinePrefix() { return Env("WINEPREFIX", "build/wine"); }
std::string DriveC() { return WinePrefix() + "/drive_c"; }

std::string ToWindowsPath(const std::string& linuxPath) {
    // For example, /tmp/a becomes Z:\tmp\a.
    std::string p = "Z:" + linuxPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::filesystem::path OnDriveC(const std::string& windowsPath) {
    // Drops the drive part, so C:\Program Files\X becomes drive_c/Program Files/X; input shorter
    // than 3 characters makes substr throw std::out_of_range.
    std::string rest = windowsPath.substr(3);
    for (char& c : rest)
        if (c == '\\') c = '/';
    return std::filesystem::path(DriveC()) / rest;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

RunResult RunWine(const std::string& program, const std::vector<std::string>& args, int timeoutSeconds) {
    std::vector<std::string> argv{Env("WINE", "/usr/lib/wine/wine64"), program};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, timeoutSeconds);
}

RunResult RunNative(const std::string& program, const std::vector<std::string>& args, int timeoutSeconds) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, timeoutSeconds);
}

// wineserver -w blocks until the prefix has no processes left.
void WaitForWineProcesses() { Run({Env("WINESERVER", "/usr/lib/wine/wineserver64"), "-w"}, 120); }

std::string RegQuery(const std::string& key, const std::string& value, bool view64) {
    std::vector<std::string> args{"query", key};
    if (value.empty())
        args.push_back("/ve");
    else
        args.insert(args.end(), {"/v", value});
    args.push_back(view64 ? "/reg:64" : "/reg:32");
    RunResult r = RunWine("reg", args, 60);
    if (r.exitCode != 0) return {};
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The value line looks like "    Path    REG_SZ    C:\x"; the text after the type name and
        // the spaces that follow it is returned, which here gives C:\x.
        auto pos = line.find("REG_");
        if (pos == std::string::npos) continue;
        auto valueStart = line.find_first_not_of(' ', line.find(' ', pos));
        return valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    return {};
}

}  // namespace testing_support
