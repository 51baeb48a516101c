/*
 * Drives Download against a scripted HTTP client that replays queued answers and records the
 * offset of every request. An observer counts progress and retry reports and can cancel. The cases
 * pin down resuming a broken transfer with a range request, and starting over when the range
 * answer does not continue the file. They also cover which statuses are retried and how often, the
 * SHA-256 check, cancelling, and refusing a redirect from https to plain http. Each run uses a
 * fresh temporary folder and expects no partial file left beside the target.
 */
#include "programs/downloader/Download.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "programs/downloader/DownloadRules.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace {

using namespace download;

// 300,000 bytes cycling through the alphabet in steps of 7 with a period of 26, so a body taken
// from a wrong offset such as 5 differs from the expected bytes.
const std::string kContent = [] {
    std::string s;
    for (int i = 0; i < 300000; ++i) s += static_cast<char>('a' + i * 7 % 26);
    return s;
}();

// One scripted answer: its head, the bytes of its body, and whether the body breaks (-1) after them
// instead of ending normally. No answer at all when noAnswer is set.
struct Answer {
    Response head;
    std::string body;
    bool breaks = false;
    bool noAnswer = false;
};

// An answer with this status and no body.
Answer Status(int status) {
    Answer a;
    a.head.status = status;
    return a;
}
Answer Whole(const std::string& content = kContent) {
    Answer a = Status(200);
    a.head.length = content.size();
    a.body = content;
    return a;
}
// The head still announces the whole file, so the downloader sees a transfer that broke partway.
Answer Cut(size_t bytes) {
    Answer a = Whole();
    a.body.resize(bytes);
    a.breaks = true;
    return a;
}
// The rest of the file from offset on, as a range answer.
Answer From(size_t offset) {
    Answer a = Status(206);
    a.head.length = kContent.size() - offset;
    a.head.rangeStart = offset;
    a.head.rangeTotal = kContent.size();
    a.body = kContent.substr(offset);
    return a;
}

// A resumed answer that breaks after bytes.
Answer FromCut(size_t offset, size_t bytes) {
    Answer a = From(offset);
    a.body.resize(bytes);
    a.breaks = true;
    return a;
}

class ScriptedClient : public HttpClient {
public:
    explicit ScriptedClient(std::deque<Answer> answers) : answers_(std::move(answers)) {}
    std::vector<uint64_t> offsets;  // the offset of each request

    std::unique_ptr<Body> Get(const std::string&, uint64_t offset, Response& response, std::string& error) override {
        // The offset is recorded before any answer is taken, so requests that get no answer count
        // as well.
        offsets.push_back(offset);
        // An empty queue behaves as a lost connection: a null body and an error text.
        if (answers_.empty()) return Fail(error);
        Answer a = answers_.front();
        answers_.pop_front();
        if (a.noAnswer) return Fail(error);
        response = a.head;
        return std::make_unique<ScriptedBody>(a.body, a.breaks);
    }

private:
    struct ScriptedBody : Body {
        ScriptedBody(std::string b, bool br) : bytes(std::move(b)), breaks(br) {}
        // Hands out at most 10,000 bytes per call, so the whole file takes 30 reads. At the end it
        // returns 0 for a clean end or -1 for a broken one.
        int64_t Read(void* buffer, size_t size) override {
            if (at == bytes.size()) return breaks ? -1 : 0;
            size_t n = std::min(size, std::min<size_t>(bytes.size() - at, 10000));
            std::memcpy(buffer, bytes.data() + at, n);
            at += n;
            return static_cast<int64_t>(n);
        }
        std::string bytes;
        bool breaks;
        size_t at = 0;
    };
    std::unique_ptr<Body> Fail(std::string& error) {
        error = "no connection";
        return nullptr;
    }
    std::deque<Answer> answers_;
};

struct CountingObserver : Observer {
    int retries = 0;
    int cancelAfterProgress = -1;  // cancels once this many progress reports came
    int progressReports = 0;
    void Progress(uint64_t, std::optional<uint64_t>) override { ++progressReports; }
    void Retrying(int, const std::string&) override { ++retries; }
    // With the default -1 it never cancels; with 3 it cancels from the third progress report on.
    bool Cancelled() override { return cancelAfterProgress >= 0 && progressReports >= cancelAfterProgress; }
    void Pause(int) override {}
};

struct Case {
    const char* name;
    std::deque<Answer> answers;
    bool ok;
    std::vector<uint64_t> offsets;  // the requests the downloader should have made
};

// Every way an answer can end: the download completes with exactly the served bytes, or fails with
// no file at the target and no partial file left beside it.
TEST(Download, AnswersAndRetries) {
    std::string hex = hash::Sha256Hex(kContent);
    Answer noAnswer;
    noAnswer.noAnswer = true;
    Answer noLength = Whole();
    noLength.head.length.reset();
    // The head announces kContent's length, but the body carries five bytes more.
    Answer longer = Whole(kContent + "extra");
    longer.head.length = kContent.size();
    Answer rangeElsewhere = From(5);
    // Traced: Cut(1000) keeps 1000 bytes, the request at 1000 brings 5000 more and breaks, so the
    // third asks from 6000. "Never any answer" makes four requests, one attempt and three retries,
    // and the repeated Cut(10) also stops after four, its fifth answer unused. Each Cut(10) is a
    // 200 answer to a range request, so the file restarts and the next request asks from 10 again.
    const Case cases[] = {
        {"whole file", {Whole()}, true, {0}},
        {"no Content-Length: the end of the body is the end", {noLength}, true, {0}},
        {"broken, then resumed from the bytes kept", {Cut(100000), From(100000)}, true, {0, 100000}},
        {"broken twice, each resume brings more", {Cut(1000), FromCut(1000, 5000), From(6000)}, true, {0, 1000, 6000}},
        {"server ignores the range: started over", {Cut(100000), Whole()}, true, {0, 100000}},
        {"a range that does not continue the file: started over",
         {Cut(100000), rangeElsewhere, Whole()},
         true,
         {0, 100000, 0}},
        {"range not satisfiable: started over", {Cut(100000), Status(416), Whole()}, true, {0, 100000, 0}},
        {"no answer, then the file", {noAnswer, Whole()}, true, {0, 0}},
        {"server error, then the file", {Status(503), Whole()}, true, {0, 0}},
        {"not found: no retry", {Status(404), Whole()}, false, {0}},
        {"forbidden: no retry", {Status(403), Whole()}, false, {0}},
        {"never any answer", {}, false, {0, 0, 0, 0}},
        {"broken every time at the same place", {Cut(10), Cut(10), Cut(10), Cut(10), Cut(10)}, false, {0, 10, 10, 10}},
        {"more bytes than announced", {longer, longer, longer, longer}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        Arguments args;
        args.address = "http://example.test/file.bin";
        args.target = dir / "file.bin";
        // The client takes its own copy of the answers, so each case starts from the full script.
        ScriptedClient client(c.answers);
        CountingObserver observer;
        Outcome outcome = Download(args, client, observer);
        EXPECT_EQ(outcome.ok, c.ok) << c.name << ": " << outcome.error;
        EXPECT_EQ(client.offsets, c.offsets) << c.name;
        std::optional<std::string> got = fs::ReadWholeFile(args.target);
        if (c.ok)
            EXPECT_TRUE(got && *got == kContent) << c.name;
        else
            EXPECT_FALSE(got) << c.name;
        // On failure nothing may be at the target, and in every case the partial file that
        // PartialPath names must be gone.
        EXPECT_FALSE(fs::FileExists(PartialPath(args.target))) << c.name;
    }
}

// A known SHA-256 is checked before the download counts: a different file never reaches the target,
// and a file that was at the target before stays as it was.
TEST(Download, Sha256DecidesAndFailureKeepsTheOldTarget) {
    testing_support::TempDir dir;
    Arguments args;
    args.address = "http://example.test/file.bin";
    args.target = dir / "file.bin";
    ASSERT_TRUE(fs::WriteWholeFile(args.target, "old"));
    CountingObserver observer;

    // The expected digest is of other text, so the check must fail, and the error has to name the
    // digest of what actually arrived.
    args.sha256 = hash::ParseSha256Hex(hash::Sha256Hex("something else"));
    ScriptedClient wrong({Whole()});
    Outcome outcome = Download(args, wrong, observer);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find(hash::Sha256Hex(kContent)), std::string::npos) << outcome.error;
    EXPECT_EQ(fs::ReadWholeFile(args.target), "old");
    EXPECT_FALSE(fs::FileExists(PartialPath(args.target)));

    args.sha256 = hash::ParseSha256Hex(hash::Sha256Hex(kContent));
    // The digest must hold over the bytes joined across the break and the resume.
    ScriptedClient right({Cut(1234), From(1234)});
    EXPECT_TRUE(Download(args, right, observer).ok);
    EXPECT_EQ(fs::ReadWholeFile(args.target), kContent);
}

// With no retries allowed, the first broken attempt ends the download.
TEST(Download, NoRetriesGivesUpAtOnce) {
    testing_support::TempDir dir;
    Arguments args;
    args.address = "http://example.test/file.bin";
    args.target = dir / "file.bin";
    // With retries 0 there is one attempt: the second answer is never asked for, and Retrying is
    // never reported.
    args.retries = 0;
    Answer noAnswer;
    noAnswer.noAnswer = true;
    ScriptedClient client({noAnswer, Whole()});
    CountingObserver observer;
    EXPECT_FALSE(Download(args, client, observer).ok);
    EXPECT_EQ(client.offsets, std::vector<uint64_t>{0});
    EXPECT_EQ(observer.retries, 0);
}

TEST(Download, CancelStopsAndCleansUp) {
    testing_support::TempDir dir;
    Arguments args;
    args.address = "http://example.test/file.bin";
    args.target = dir / "file.bin";
    ScriptedClient client({Whole()});
    CountingObserver observer;
    observer.cancelAfterProgress = 3;
    Outcome outcome = Download(args, client, observer);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("cancelled"), std::string::npos);
    EXPECT_FALSE(fs::FileExists(args.target));
    EXPECT_FALSE(fs::FileExists(PartialPath(args.target)));
}

// A secure address must not hand the download over to an insecure one.
TEST(Download, RedirectFromSecureToPlainHttpFails) {
    testing_support::TempDir dir;
    Arguments args;
    args.address = "https://example.test/file.bin";
    args.target = dir / "file.bin";
    Answer redirected = Whole();
    // finalAddress plays the address the client ended at after redirects, and a successful outcome
    // reports it back.
    redirected.head.finalAddress = "http://mirror.example.test/file.bin";
    Answer toHttps = Whole();
    toHttps.head.finalAddress = "https://mirror.example.test/file.bin";
    CountingObserver observer;
    ScriptedClient insecure({redirected});
    EXPECT_FALSE(Download(args, insecure, observer).ok);
    EXPECT_FALSE(fs::FileExists(args.target));
    ScriptedClient secure({toHttps});
    Outcome outcome = Download(args, secure, observer);
    EXPECT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.finalAddress, "https://mirror.example.test/file.bin");
}

}  // namespace
