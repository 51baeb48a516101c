// End-to-end helpers (Linux only): run our Windows programs under the test Wine prefix and look at
// what they left under drive_c. scripts/test.sh exports WINE, WINEPREFIX, DISPLAY and VELMAR_DIST.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;  // stdout and stderr together
};

// The folder laid out like the builder's installed folder, holding the programs the tests run.
std::string DistDir();
std::string WinePrefix();
// Linux path of C:\ in the prefix.
std::string DriveC();
// A Linux path as Wine's Windows path (Z:\...).
std::string ToWindowsPath(const std::string& linuxPath);
// A Windows path under C:\ as the Linux path in the prefix.
std::filesystem::path OnDriveC(const std::string& windowsPath);
// A file's whole bytes; empty when it cannot be read.
std::string ReadAll(const std::string& path);

// Runs a Windows program under Wine with these arguments; output goes through a file (never a pipe,
// which Wine's background processes would keep open). Kills it after timeoutSeconds.
RunResult RunWine(const std::string& program, const std::vector<std::string>& args, int timeoutSeconds = 120);
// Runs a Linux program (e.g. dist/vinstaller).
RunResult RunNative(const std::string& program, const std::vector<std::string>& args, int timeoutSeconds = 120);
// Waits until every Windows process of the prefix has ended (e.g. an uninstaller's copy).
void WaitForWineProcesses();
// Reads a registry value through "wine reg query" (an empty name: the key's default value); empty
// when absent.
std::string RegQuery(const std::string& key, const std::string& value, bool view64 = true);

}  // namespace testing_support
