// Downloader.exe under Wine against a local HTTP server: the file arrives whole or not at all, exit
// code 2 on every failure, and no partial file stays beside the target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "shared/hash/Sha256.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;

namespace {

std::string Payload() {
    std::string s;
    for (int i = 0; i < 200000; ++i) s += static_cast<char>(i * 31 % 251);
    return s;
}

struct Case {
    const char* name;
    std::string path;                // on the server
    std::vector<std::string> extra;  // arguments after /S and /D
    int exitCode;
};

}  // namespace

TEST(Downloader, ServerAnswersUnderWine) {
    TempDir served, targets;
    const std::string payload = Payload();
    std::ofstream(served / "payload.bin", std::ios::binary) << payload;
    HttpServer server(served.Path());
    std::string good = hash::Sha256Hex(payload), other = hash::Sha256Hex("other");

    const Case cases[] = {
        {"plain file", "payload.bin", {"/Q"}, 0},
        {"with its SHA-256", "payload.bin", {"/Q", "/SHA256", good}, 0},
        {"without Content-Length", "noLength/payload.bin", {"/Q"}, 0},
        {"dropped once, then resumed", "dropfirst/payload.bin", {"/Q"}, 0},
        {"progress window", "slow/payload.bin", {}, 0},
        {"not found", "404/payload.bin", {"/Q"}, 2},
        {"missing on the server", "nothing.bin", {"/Q"}, 2},
        {"dropped every time", "drop/payload.bin", {"/Q"}, 2},
        {"different SHA-256", "payload.bin", {"/Q", "/SHA256", other}, 2},
        {"server falls silent", "stall/payload.bin", {"/Q", "/TIMEOUT", "2"}, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string target = targets / ("download" + std::to_string(n++) + ".bin");
        std::vector<std::string> args = {"/S", server.Url(c.path), "/D", ToWindowsPath(target)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunResult r = RunWine(DistDir() + "/Downloader.exe", args, 180);
        ASSERT_FALSE(r.timedOut) << c.name;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.output;
        if (c.exitCode == 0)
            EXPECT_TRUE(ReadAll(target) == payload) << c.name;
        else
            EXPECT_FALSE(std::filesystem::exists(target)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(target + ".part")) << c.name;
    }
    // The dropped download continued from where it broke rather than starting over.
    EXPECT_NE(server.Requests().find("GET /dropfirst/payload.bin range=bytes="), std::string::npos)
        << server.Requests();
}

// Cancel in the progress window ends a download that waits for a silent server at once, not after
// the time-out, with nothing left behind.
TEST(Downloader, CancelEndsAWaitingDownload) {
    TempDir served, targets;
    std::ofstream(served / "payload.bin", std::ios::binary) << Payload();
    HttpServer server(served.Path());
    std::string target = targets / "cancelled.bin";
    auto run = std::async(std::launch::async, [&] {
        // Far below the 300 s the default time-out would take over all attempts.
        return RunWine(DistDir() + "/Downloader.exe",
                       {"/S", server.Url("stall/payload.bin"), "/D", ToWindowsPath(target)}, 25);
    });
    std::string tool = DistDir() + "/Tools/vtesttool.exe";
    ASSERT_EQ(RunWine(tool, {"wait-window", "Velmar Downloader"}).exitCode, 0);
    EXPECT_EQ(RunWine(tool, {"click", "Velmar Downloader", "Cancel"}).exitCode, 0);
    RunResult r = run.get();
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}
