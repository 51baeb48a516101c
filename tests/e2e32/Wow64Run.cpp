/*
 * Runs the tier's Windows programs inside a Wine prefix and inspects what they left behind. A
 * global test environment points WINEPREFIX and VELMAR_DIST at the tier's prefix and dist folder
 * for the whole program. It also starts one persistent wineserver before the first test and stops
 * it after the last. RunProgram runs a program through RunWine, then polls /proc until no process
 * of that prefix remains apart from Wine's own services. Registry reads and writes go through the
 * 64-bit loader with an explicit /reg view. Report gathers the exit code, output, setup log, a
 * file listing and leftover processes into one failure message.
 */
#include "tests/e2e32/Wow64Run.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace wow64 {
namespace {

namespace stdfs = std::filesystem;
using testing_support::DriveC;
using testing_support::RunNative;
using testing_support::RunWine;
using testing_support::WinePrefix;

// An unset variable and an empty one both give "", so callers only test empty().
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// WINESERVER, when set, overrides the default server path.
std::string Server() {
    std::string server = Env("WINESERVER");
    return server.empty() ? "/usr/lib/wine/wineserver64" : server;
}

// The prefix named by VELMAR_WINE32_PREFIX becomes WINEPREFIX and the shipped dist folder becomes
// VELMAR_DIST for the whole program; its wineserver stays up from the first test to the last.
class PersistentPrefix : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string prefix = Env("VELMAR_WINE32_PREFIX");
        // A skip in the environment's SetUp skips every test in the program.
        if (prefix.empty()) GTEST_SKIP() << "VELMAR_WINE32_PREFIX is not set (scripts/test.sh runs this tier)";
        setenv("WINEPREFIX", prefix.c_str(), 1);
        const std::string dist = Env("VELMAR_SHIPPED_DIST");
        setenv("VELMAR_DIST", dist.empty() ? "dist" : dist.c_str(), 1);
        // Requires syswow64, because the 32-bit engine cannot run in a prefix without its 32-bit
        // half.
        ASSERT_TRUE(stdfs::exists(prefix + "/drive_c/windows/syswow64"))
            << prefix
            << " is no 64-bit prefix with its 32-bit half (wine32_prefix_up in scripts/wine-env.sh makes one)";
        // Stops any earlier server first; its result is ignored because usually none is running.
        RunNative(Server(), {"-k"}, 120);  // a server left behind by an interrupted run
        // With -p the server stays up between programs, so tests do not pay its start-up cost on
        // each run.
        RunResult server = RunNative(Server(), {"-p"}, 120);
        ASSERT_EQ(server.exitCode, 0) << server.output;
        // TearDown stops the server only when this SetUp got that far, so a skipped run kills
        // nothing.
        started_ = true;
    }
    void TearDown() override {
        if (started_) RunNative(Server(), {"-k"}, 120);
    }

private:
    bool started_ = false;
};

// Registered during static initialisation, so the environment exists before RUN_ALL_TESTS.
[[maybe_unused]] testing::Environment* const kPrefix = testing::AddGlobalTestEnvironment(new PersistentPrefix);

// Programs Wine starts for itself and keeps while the server runs.
constexpr const char* kWineServices[] = {"wineserver",   "services.exe", "explorer.exe", "winedevice.exe",
                                         "plugplay.exe", "svchost.exe",  "rpcss.exe"};

// Processes started with this prefix, as command lines; under emulation a 32-bit program shows as
// "qemu-i386-static /usr/lib/wine/wine C:\...\program.exe ...".
std::vector<std::string> PrefixPrograms() {
    // A process counts as the prefix's only when its environment has exactly this entry.
    const std::string marker = "WINEPREFIX=" + WinePrefix();
    const std::string self = std::to_string(getpid());
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : stdfs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        // Skips non-numeric /proc entries and this test process, which carries the same WINEPREFIX
        // after the setenv above.
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
        std::istringstream environ(ReadAll((entry.path() / "environ").string()));
        bool ours = false;
        // environ is NUL-separated; the scan stops at the first match.
        for (std::string var; !ours && std::getline(environ, var, '\0');) ours = var == marker;
        if (!ours) continue;
        std::string command = ReadAll((entry.path() / "cmdline").string());
        for (char& c : command)
            if (c == '\0') c = ' ';
        bool service = false;
        // This is a substring match, so any command line that contains a service name anywhere is
        // ignored.
        for (const char* name : kWineServices) service = service || command.find(name) != std::string::npos;
        if (!service && !command.empty()) found.push_back(pid + ": " + command);
    }
    return found;
}

// Returns the first user's Temp folder that holds the file, or "" when no user has it.
std::string UserTemp(const std::string& name) {
    std::error_code ec;
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users", ec)) {
        stdfs::path p = user.path() / "Temp" / name;
        if (stdfs::exists(p)) return p.string();
    }
    return {};
}

}  // namespace

std::string ProgramFiles86() { return DriveC() + "/Program Files (x86)"; }
std::string ProgramFiles64() { return DriveC() + "/Program Files"; }
std::string System64() { return DriveC() + "/windows/system32"; }
std::string SysWow64() { return DriveC() + "/windows/syswow64"; }

std::vector<std::string> WaitForPrograms(int timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        std::vector<std::string> running = PrefixPrograms();
        // Checks before sleeping, so a deadline that has passed returns the last non-empty
        // snapshot. Polls every 500 ms.
        if (running.empty() || std::chrono::steady_clock::now() > deadline) return running;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    RunResult result = RunWine(program, args, kStartSeconds);
    std::vector<std::string> running = WaitForPrograms();
    if (!running.empty()) {
        // Marks the run as timed out when helpers are still running, even if the program itself
        // exited in time.
        result.timedOut = true;
        for (const std::string& p : running)
            result.output += "\nstill running after " + std::to_string(kStartSeconds) + " s: " + p;
    }
    return result;
}

// args is taken by value, so the view switch and "reg" are added to a copy. For example, {"query",
// K} with 32 runs "wine64 reg query K /reg:32".
RunResult Reg(std::vector<std::string> args, int view) {
    args.push_back("/reg:" + std::to_string(view));
    args.insert(args.begin(), "reg");
    return RunNative("/usr/lib/wine/wine64", args, 120);
}

// Any non-zero exit code counts as the key being absent.
bool KeyExists(const std::string& key, int view) { return Reg({"query", key}, view).exitCode == 0; }

// Once in CI a "reg add" right after an emulated program ended failed with exit code 1 and worked
// when tried again; the marker is the test's own set-up, so it gets a second and third try and a
// failure shows every attempt's output.
RunResult AddViewMarker(const std::string& key, int view) {
    RunResult result;
    std::string attempts;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        result = Reg({"add", key, "/v", "View", "/d", std::to_string(view), "/f"}, view);
        attempts += "attempt " + std::to_string(attempt) + ": exit code " + std::to_string(result.exitCode) + "\n" +
                    result.output + "\n";
        if (result.exitCode == 0) break;
        // A third failure still waits two seconds before the loop ends.
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    // On success too, the output becomes the log of every attempt.
    result.output = attempts;
    return result;
}

std::string SetupLog() {
    std::string path = UserTemp("VISETUPLOG.TXT");
    return path.empty() ? std::string() : ReadAll(path);
}

void RemoveSetupLog() {
    std::string path = UserTemp("VISETUPLOG.TXT");
    if (!path.empty()) stdfs::remove(path);
}

std::string Report(const RunResult& result, const std::string& folder) {
    std::ostringstream s;
    s << "exit code " << result.exitCode << (result.timedOut ? " (timed out)" : "") << "\n--- output\n"
      << result.output << "\n--- VISETUPLOG.TXT\n"
      << SetupLog() << "\n--- files below " << folder << "\n";
    std::error_code ec;
    int shown = 0;
    for (auto it = stdfs::recursive_directory_iterator(folder, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec)) {
        // Lists at most 200 entries. A missing folder sets ec, which ends the listing without an
        // error.
        if (++shown > 200) {
            s << "...\n";
            break;
        }
        s << it->path().string() << "\n";
    }
    for (const std::string& p : PrefixPrograms()) s << "running: " << p << "\n";
    return s.str();
}

// A file that cannot be opened gives "". This is how a process that vanished mid-scan ends up not
// counted.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Truncates any existing file; write errors are not reported.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace wow64
