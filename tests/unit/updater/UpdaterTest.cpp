/*
 * Tests the updater's decision logic without any network or registry: how the command line picks a
 * start form, how settings come from an uninstall log or a bare Updater.ini, how the update
 * information text is parsed, and when an offered version counts as newer. It also covers when a
 * setup may run, how the downloaded file is named and started, when a logon check is due, and the
 * skip rules of smart notification. Nearly every test feeds a table of literal inputs to one
 * function and compares each result, with the rejected edge cases listed next to the accepted
 * ones.
 */
#include <gtest/gtest.h>

#include "programs/updater/UpdateCheck.h"
#include "programs/updater/UpdaterArguments.h"
#include "programs/updater/UpdaterSettings.h"

namespace {

using namespace updater;

// The start forms the builder, the engine and the Run value use; anything else is refused.
TEST(UpdaterArguments, StartForms) {
    // Each row holds the arguments, the start form expected, and the /AUTORUNON frequency
    // expected, which is empty when the switch is absent.
    const struct {
        std::vector<std::string> args;
        Start start;
        std::optional<int> frequency;
    } cases[] = {
        {{}, Start::Interactive, {}},
        {{"/A"}, Start::Interactive, {}},
        {{"/S"}, Start::Silent, {}},
        {{"/x"}, Start::Logon, {}},
        {{"/S", "/AUTORUNON", "2"}, Start::Silent, 2},
        {{"/s", "/autorunon", "0"}, Start::Silent, 0},
        {{"/L", "C:\\App\\App.exe"}, Start::Silent, {}},
    };
    // One error string is reused across all calls and printed only when an expectation fails.
    std::string error;
    for (const auto& c : cases) {
        auto a = ParseArguments(c.args, error);
        ASSERT_TRUE(a) << ::testing::PrintToString(c.args) << error;
        EXPECT_EQ(a->start, c.start);
        EXPECT_EQ(a->autoRunFrequency, c.frequency);
        // launch holds a path only for the exact two-argument "/L path" form, and every other row
        // expects it to be empty.
        EXPECT_EQ(a->launch, c.args.size() == 2 && c.args[0] == "/L" ? c.args[1] : "");
    }
    // The following are refused: /AUTORUNON without a number, the values 4, -1 and 12, an unknown
    // switch, and a bare address.
    for (std::vector<std::string> bad : {std::vector<std::string>{"/AUTORUNON"},
                                         {"/AUTORUNON", "4"},
                                         {"/AUTORUNON", "-1"},
                                         {"/AUTORUNON", "12"},
                                         {"/Q"},
                                         {"http://x"}})
        EXPECT_FALSE(ParseArguments(bad, error)) << ::testing::PrintToString(bad);
}

// The uninstall log carries everything; "Updater.ini" of a check before installation only [General],
// so its texts are the English ones with the product name put in.
TEST(UpdaterSettings, FromLogOrUpdaterIni) {
    // The [Updater] section supplies numbered translated texts, and the spaces around UpdateURL
    // are expected to be trimmed by ReadSettings.
    auto log = ini::IniDocument::Parse(
        "[General]\r\nAppName=Foo\r\nAppVersion=1.2\r\nGUID={G}\r\nCurrentUser=0\r\nUpdateURL= https://h/u.txt \r\n"
        "CheckUpdaterTitle=1\r\nCheckUseDownloader=1\r\nAutoCheckUpdate=1\r\nUpdateFrequency=2\r\n"
        "AutoSilentUpdate=1\r\nCheckUpdaterParam=?id=1.2\r\n[Updater]\r\n0=Foo Aktualisierung\r\n6=Aktuell<#>!\r\n");
    auto s = ReadSettings(log);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->appName, "Foo");
    EXPECT_EQ(s->appVersion, "1.2");
    EXPECT_EQ(s->updateUrl, "https://h/u.txt");
    EXPECT_FALSE(s->currentUser);
    EXPECT_TRUE(s->useDownloader && s->autoCheck && s->autoSilent && s->productTitle);
    EXPECT_EQ(s->frequency, 2);
    EXPECT_EQ(s->addressParameters, "?id=1.2");
    // With CheckUpdaterTitle=1 the title is the bare product name; the second document lacks that
    // key and gets "Bar Update".
    EXPECT_EQ(s->Title(), "Foo");
    // "<#>" in a text becomes CRLF, and a number missing from [Updater] falls back to the English
    // default.
    EXPECT_EQ(s->Text(Txt::UpToDate), "Aktuell\r\n!");
    EXPECT_EQ(s->Text(Txt::InstallNow), "Do you want to download and install it now?");

    // A document without CurrentUser or UpdateFrequency yields currentUser true and frequency -1.
    auto before = ReadSettings(ini::IniDocument::Parse("[General]\r\nAppName=Bar\r\nAppVersion=2\r\nUpdateURL=x\r\n"));
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->currentUser);
    EXPECT_EQ(before->frequency, -1);
    EXPECT_EQ(before->Title(), "Bar Update");
    // Fill puts the version into the text's placeholder.
    EXPECT_EQ(Fill(before->Text(Txt::InstalledVersion), "2"), "Installed version: 2");

    // An empty UpdateURL makes ReadSettings fail.
    EXPECT_FALSE(ReadSettings(ini::IniDocument::Parse("[General]\r\nAppName=Foo\r\nUpdateURL=\r\n")));
}

// Line 1 the version, line 2 the address, an optional line 3 with the setup's SHA-256.
TEST(UpdateInfo, Parse) {
    // The input uses upper-case hex, but ToHex gives lower case, so the digest round trip also
    // shows that case is ignored.
    std::string hex(64, 'A');
    std::string error;
    // A leading byte-order mark and the spaces around the version are stripped; two lines are
    // enough, and sha256 stays empty.
    auto info = ParseUpdateInfo("\xEF\xBB\xBF 1.3 \r\nhttp://h/Setup13.exe\r\n", error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->version, "1.3");
    EXPECT_EQ(info->address, "http://h/Setup13.exe");
    EXPECT_FALSE(info->sha256);

    // LF line endings work too, and lines after the third are ignored.
    info = ParseUpdateInfo("2.0\nhttps://h/s.exe\nSHA256=" + hex + "\nignored", error);
    ASSERT_TRUE(info && info->sha256) << error;
    EXPECT_EQ(hash::ToHex(*info->sha256), std::string(64, 'a'));

    // Refused: fewer than two lines, a non-numeric version, an address that is a local path or a
    // file URL, and a digest that is not 64 hex digits.
    for (std::string bad : {"", "1.3", "1.3\r\n", "beta\r\nhttp://h/s.exe", "1.3\r\nC:\\s.exe",
                            "1.3\r\nfile:///C:/s.exe", "1.3\r\nhttp://h/s.exe\r\nSHA256=12"})
        EXPECT_FALSE(ParseUpdateInfo(bad, error)) << bad;
}

// Only a greater version is offered; equal and older ones are not.
TEST(UpdateCheck, NewerVersionsAndTrust) {
    Settings s;
    s.appVersion = "1.2";
    s.updateUrl = "https://example.com/update.txt";
    const struct {
        const char* offered;
        bool newer;
    } versions[] = {{"1.3", true},      {"1.2.0.1", true}, {"2", true},   {"1.2", false},
                    {"1.2.0.0", false}, {"1.1.9", false},  {"0.9", false}};
    for (const auto& v : versions)
        EXPECT_EQ(OffersNewerVersion({v.offered, "http://h/s.exe"}, s), v.newer) << v.offered;

    // A setup runs only when neither the information nor the setup could be changed on the way.
    const struct {
        const char* updateUrl;
        const char* setup;
        bool digest;
        bool mayRun;
    } trust[] = {
        {"https://e.com/u.txt", "https://e.com/s.exe", false, true},
        {"https://e.com/u.txt", "http://e.com/s.exe", true, true},
        {"https://e.com/u.txt", "http://e.com/s.exe", false, false},
        {"http://e.com/u.txt", "https://e.com/s.exe", false, false},
        {"http://e.com/u.txt", "https://e.com/s.exe", true, false},
        {"http://127.0.0.1:8000/u.txt", "http://127.0.0.1:8000/s.exe", false, true},
    };
    // An https information file allows the setup when the setup is https or a digest is present;
    // an http information file is refused even with a digest, except on the loopback address.
    for (const auto& t : trust) {
        s.updateUrl = t.updateUrl;
        UpdateInfo info{"9", t.setup};
        // Only the presence of a digest matters to MayRunSetup in these rows.
        if (t.digest) info.sha256 = hash::Sha256Digest{};
        EXPECT_EQ(MayRunSetup(s, info), t.mayRun) << t.updateUrl << " " << t.setup;
    }
    s.addressParameters = "?id=1.2";
    // addressParameters are appended to the setup address unchanged.
    EXPECT_EQ(SetupAddress({"9", "https://e.com/s.exe"}, s), "https://e.com/s.exe?id=1.2");
}

TEST(UpdateCheck, SetupFileName) {
    const struct {
        const char* address;
        const char* name;
    } cases[] = {
        {"https://e.com/dl/FooSetup-1.3.exe", "FooSetup-1.3.exe"},
        {"https://e.com/dl/foo.MSI?id=1.2", "foo.MSI"},
        {"https://e.com/download.php?file=setup.exe", "Setup.exe"},
        {"https://e.com/dl/", "Setup.exe"},
        {"https://e.com/dl/readme.txt", "Setup.exe"},
        {"https://e.com/dl/.exe", "Setup.exe"},
        {"https://e.com/a%5C..%5Cx.exe", "a%5C..%5Cx.exe"},
    };
    // The name is the last path segment without its query, kept only when it ends in .exe or .msi
    // in any case with a non-empty stem, and otherwise "Setup.exe"; percent escapes are not
    // decoded, so "%5C" stays as text.
    for (const auto& c : cases) EXPECT_EQ(SetupFileName(c.address), c.name) << c.address;

    Settings s;
    // autoSilent adds /S, but not when the second argument is true.
    EXPECT_EQ(SetupArguments(s, false), "");
    s.autoSilent = true;
    EXPECT_EQ(SetupArguments(s, false), "/S");
    EXPECT_EQ(SetupArguments(s, true), "");
}

// The logon check runs at every logon for frequency 0, otherwise once per day, week or month.
TEST(UpdateCheck, IsCheckDue) {
    // Times are in seconds, and now sits far enough from zero that subtracting 30 days stays
    // positive.
    constexpr int64_t day = 86400, now = 1000 * day;
    const struct {
        int frequency;
        std::optional<int64_t> last;
        bool due;
    } cases[] = {
        {0, now, true},
        {-1, now, true},
        {1, std::nullopt, true},
        {1, now - day + 1, false},
        {1, now - day, true},
        {2, now - 6 * day, false},
        {2, now - 7 * day, true},
        {3, now - 29 * day, false},
        {3, now - 30 * day, true},
        {2, now + day, true},
    };
    // Frequencies 1, 2 and 3 need 1, 7 and 30 days since the last check and are due exactly at
    // that boundary. Frequencies 0 and -1 are always due, and so are a check with no record and
    // one dated in the future.
    for (const auto& c : cases)
        EXPECT_EQ(IsCheckDue(c.frequency, c.last, now), c.due) << c.frequency << " " << c.last.value_or(-1);

    Settings s;
    s.appName = "Foo";
    // The Run value is named after the product, and its data quotes the updater's path and adds
    // /X, which ParseArguments reads as the logon start.
    EXPECT_EQ(RunValueName(s), "Foo update");
    EXPECT_EQ(RunValueData("C:\\Program Files\\Foo\\Updater.exe"), "\"C:\\Program Files\\Foo\\Updater.exe\" /X");
}

}  // namespace

namespace {

// Smart notification: silent and logon checks stay quiet about a skipped version (and older ones)
// but offer a newer one; a check the user started, or settings without it, always offer. (Named with
// its namespace: testing::Test has an IsSkipped of its own.)
TEST(UpdateCheck, SmartNotification) {
    Settings s;
    s.smartNotification = true;
    const struct {
        const char* offered;
        const char* skipped;
        bool userStarted;
        bool isSkipped;
    } cases[] = {
        {"1.1", "1.1", false, true},  {"1.1", "1.1.0.0", false, true}, {"1.1", "1.2", false, true},
        {"1.2", "1.1", false, false}, {"1.1", "", false, false},       {"1.1", "1.1", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(updater::IsSkipped(s, {c.offered, "https://h/s.exe"}, c.skipped, c.userStarted), c.isSkipped)
            << c.offered << " " << c.skipped;
    s.smartNotification = false;
    EXPECT_FALSE(updater::IsSkipped(s, {"1.1", "https://h/s.exe"}, "1.1", false));

    // Indexed by smartMethod: 0 and 2 ask whether to skip, 1 does nothing and 3 skips.
    const AfterDecline byMethod[] = {AfterDecline::AskToSkip, AfterDecline::Nothing, AfterDecline::AskToSkip,
                                     AfterDecline::Skip};
    for (int method = 0; method < 4; ++method) {
        s.smartMethod = method;
        s.smartNotification = true;
        EXPECT_EQ(AfterDeclining(s), byMethod[method]) << method;
        // With smart notification off, every method leads to Nothing.
        s.smartNotification = false;
        EXPECT_EQ(AfterDeclining(s), AfterDecline::Nothing) << method;
    }
}

}  // namespace
