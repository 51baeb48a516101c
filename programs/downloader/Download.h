// One download from a web address to a file, portable: the HTTP requests go through HttpClient
// (WinINet on Windows, a script in the tests), the user sees it through Observer.
//
// The data is written to PartialPath(target) and renamed to the target only when it is complete
// (every announced byte arrived) and, when a SHA-256 is given, matches it. A broken transfer is
// resumed with a range request when the server honours ranges, and started again from the first
// byte when it does not; failures in a row that bring no new bytes end the download after
// Arguments::retries. On failure the partial file is removed and the target path is not touched: a file
// that was there before stays, no new one appears.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "programs/downloader/DownloadArguments.h"

namespace download {

// The head of one answer.
struct Response {
    int status = 0;                      // HTTP status code
    std::optional<uint64_t> length;      // Content-Length
    std::optional<uint64_t> rangeStart;  // first byte of a 206 answer (Content-Range)
    std::optional<uint64_t> rangeTotal;  // whole size named by Content-Range
    std::string finalAddress;            // the address answered after redirects
};

// The body of one answer, read in pieces.
class Body {
public:
    virtual ~Body() = default;
    // Bytes read (at most size); 0 at the regular end; -1 when the connection broke or timed out.
    virtual int64_t Read(void* buffer, size_t size) = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends GET for address, with "Range: bytes=<offset>-" when offset > 0. nullptr with a message in
    // error when no answer came (no connection, name not found, time-out, certificate refused).
    virtual std::unique_ptr<Body> Get(const std::string& address, uint64_t offset, Response& response,
                                      std::string& error) = 0;
    // Called from another thread (the window's Cancel): a Get or Read waiting for the server gives up
    // soon instead of waiting for its time-out.
    virtual void Cancel() {}
};

class Observer {
public:
    virtual ~Observer() = default;
    // Bytes in the partial file so far, and the whole size when the server named it.
    virtual void Progress(uint64_t received, std::optional<uint64_t> total) = 0;
    // A broken attempt is about to be repeated (attempt counts from 1).
    virtual void Retrying(int attempt, const std::string& reason) = 0;
    virtual bool Cancelled() = 0;
    // Pauses before the next attempt; may return early when cancelled.
    virtual void Pause(int milliseconds) = 0;
};

// The observer of a download without a window: each retry's reason goes to report, pauses sleep.
class QuietObserver : public Observer {
public:
    explicit QuietObserver(std::function<void(const std::string&)> report) : report_(std::move(report)) {}
    void Progress(uint64_t, std::optional<uint64_t>) override {}
    void Retrying(int attempt, const std::string& reason) override;
    bool Cancelled() override { return false; }
    void Pause(int milliseconds) override;

private:
    std::function<void(const std::string&)> report_;
};

struct Outcome {
    bool ok = false;
    std::string error;         // what failed, for the user and the log
    std::string finalAddress;  // the address the file came from after redirects
};

Outcome Download(const Arguments& args, HttpClient& client, Observer& observer);

}  // namespace download
