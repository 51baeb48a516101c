/*
 * Checks the downloader's command-line parser, the rule deciding which addresses and redirect
 * targets may be opened, and the text for byte counts. ParseArguments gives the Arguments, or
 * nothing with a reason in error. IsSecureAddress judges one address, and MayOpen combines the
 * requested address, an optional SHA-256 and the final address a transfer ended at.
 */
#include "programs/downloader/DownloadArguments.h"

#include <gtest/gtest.h>

#include "programs/downloader/DownloadRules.h"

namespace {

using namespace download;

// The command line the engine and the authors' commands pass, and what is refused.
TEST(DownloadArguments, Parse) {
    std::string hex(64, 'a');
    std::string error;
    // Without /SHA256, /L, /Q or /TIMEOUT, the defaults are no hash, no launch, not quiet and 30
    // seconds.
    auto a = ParseArguments({"/S", "http://h/f.zip", "/D", "C:\\T\\f.zip"}, error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->address, "http://h/f.zip");
    EXPECT_EQ(a->target, "C:\\T\\f.zip");
    EXPECT_FALSE(a->sha256 || a->launch || a->quiet);
    EXPECT_EQ(a->timeoutSeconds, 30);

    // Switches match in any case and any order, and the scheme check ignores case too. The
    // 64-character hex string is taken as a SHA-256.
    a = ParseArguments({"/d", "C:\\f", "/sha256", hex, "/l", "/q", "/timeout", "5", "/s", "HTTPS://h/f"}, error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->address, "HTTPS://h/f");
    EXPECT_TRUE(a->sha256 && a->launch && a->quiet);
    EXPECT_EQ(a->timeoutSeconds, 5);

    // Refused: missing switches or values, schemes other than http and https, an address with no
    // host, a hash of the wrong length, a zero or non-numeric timeout, and an unknown switch. Each
    // must also leave a reason in error.
    const std::vector<std::string> refused[] = {
        {},
        {"/S", "http://h/f"},
        {"/D", "C:\\f"},
        {"/S", "http://h/f", "/D"},
        {"/S", "ftp://h/f", "/D", "C:\\f"},
        {"/S", "file:///C:/Windows/win.ini", "/D", "C:\\f"},
        {"/S", "C:\\local.zip", "/D", "C:\\f"},
        {"/S", "http://", "/D", "C:\\f"},
        {"/S", "http://h/f", "/D", "C:\\f", "/SHA256", "abc"},
        {"/S", "http://h/f", "/D", "C:\\f", "/TIMEOUT", "0"},
        {"/S", "http://h/f", "/D", "C:\\f", "/TIMEOUT", "x"},
        {"/S", "http://h/f", "/D", "C:\\f", "/X"},
    };
    for (const auto& args : refused) {
        error.clear();
        EXPECT_FALSE(ParseArguments(args, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
}

// Only https:// and this computer's own address count as secure, whatever the address pretends.
TEST(DownloadRules, SecureAddresses) {
    const struct {
        const char* address;
        bool secure;
    } cases[] = {
        {"https://example.com/setup.exe", true},
        {"HTTPS://example.com", true},
        {"http://127.0.0.1:8080/setup.exe", true},
        {"http://localhost/setup.exe", true},
        {"http://LocalHost:99/x", true},
        {"http://[::1]:80/x", true},
        {"http://example.com/setup.exe", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://localhost@example.com/x", false},
        {"http://example.com/?http://127.0.0.1/", false},
        {"http://127.0.0.1@example.com/", false},
        {"ftp://127.0.0.1/x", false},
        {"https://", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSecureAddress(c.address), c.secure) << c.address;

    // Plain http may open only when the final address is https or a SHA-256 is present. An https
    // address may not end at plain http.
    Arguments plain;
    plain.address = "http://example.com/setup.exe";
    EXPECT_FALSE(MayOpen(plain, ""));
    EXPECT_TRUE(MayOpen(plain, "https://example.com/setup.exe"));
    plain.sha256 = hash::Sha256Digest{};
    EXPECT_TRUE(MayOpen(plain, ""));
    Arguments secure;
    secure.address = "https://example.com/setup.exe";
    EXPECT_TRUE(MayOpen(secure, ""));
    EXPECT_FALSE(MayOpen(secure, "http://example.com/setup.exe"));
}

TEST(DownloadRules, SizeText) {
    EXPECT_EQ(SizeText(0), "0 bytes");
    EXPECT_EQ(SizeText(1023), "1023 bytes");
    // Units step by 1024 and show one decimal: 1536 / 1024 = 1.5 KB.
    EXPECT_EQ(SizeText(1536), "1.5 KB");
    EXPECT_EQ(SizeText(20 * 1024 * 1024), "20.0 MB");
    EXPECT_EQ(SizeText(1288490189), "1.2 GB");
}

}  // namespace
