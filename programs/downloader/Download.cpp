/*
 * Carries out one download as a Transfer, which owns the partial file and the counters its
 * attempts share. RunAttempts opens the partial file once. It then repeats Once until an attempt
 * completes, fails for good, or too many broken attempts in a row added no bytes, pausing longer
 * after each. Once turns each answer's status into continuing, restarting or giving up, then
 * copies the body in 64 KB pieces while reporting progress. A complete file is closed, checked
 * against the SHA-256 when one is given and renamed onto the target; any failure removes the
 * partial file.
 */
#include "programs/downloader/Download.h"

#include <chrono>
#include <thread>
#include <vector>

#include "programs/downloader/DownloadRules.h"
#include "shared/fs/FileIo.h"

namespace download {
namespace {

// How one attempt ended.
enum class Attempt { Complete, Broken, Failed };

class Transfer {
public:
    Transfer(const Arguments& args, HttpClient& client, Observer& observer)
        : args_(args), client_(client), observer_(observer), partial_(PartialPath(args.target)) {}

    Outcome Run() {
        Outcome outcome = RunAttempts();
        // Every failure, including a refused hash or rename, ends here, so the partial file never
        // outlives a failed run.
        if (!outcome.ok) {
            file_.Close();
            fs::RemoveFile(partial_);
        }
        return outcome;
    }

private:
    Outcome RunAttempts() {
        // Checked before the partial file is created, so a folder target fails without leaving a
        // file behind.
        if (fs::DirectoryExists(args_.target)) return Fail("The target is a folder: " + args_.target);
        if (!file_.Open(partial_, fs::File::Mode::CreateWrite))
            return Fail("Cannot create " + partial_ + ": " + fs::LastErrorText());
        int failures = 0;
        uint64_t mostReceived = 0;
        for (;;) {
            if (observer_.Cancelled()) return Fail("The download was cancelled.");
            Attempt attempt = Once();
            if (attempt == Attempt::Failed) return Fail(error_);
            if (attempt == Attempt::Complete) break;
            // Broken: another try, unless too many in a row brought nothing new.
            if (received_ > mostReceived) {
                mostReceived = received_;
                failures = 0;
            }
            if (++failures > args_.retries) return Fail(error_);
            observer_.Retrying(failures, error_);
            // With retries 3 the pauses are 1, 2 and 3 seconds.
            observer_.Pause(1000 * failures);
        }
        // Closed before hashing and renaming, which work on the file by path.
        file_.Close();
        if (args_.sha256) {
            std::optional<hash::Sha256Digest> actual = hash::Sha256OfFile(partial_);
            if (!actual) return Fail("Cannot read " + partial_ + ": " + fs::LastErrorText());
            if (*actual != *args_.sha256)
                return Fail("The downloaded file is not the expected one: its SHA-256 is " + hash::ToHex(*actual) +
                            ", expected " + hash::ToHex(*args_.sha256) + ".");
        }
        if (!fs::RenameReplace(partial_, args_.target))
            return Fail("Cannot move the download to " + args_.target + ": " + fs::LastErrorText());
        // finalAddress_ is reported on success and failure alike: the last address the server
        // answered from.
        return {true, "", finalAddress_};
    }

    Outcome Fail(const std::string& error) { return {false, error, finalAddress_}; }

    Attempt Broken(const std::string& error) {
        error_ = error;
        return Attempt::Broken;
    }
    Attempt Failed(const std::string& error) {
        error_ = error;
        return Attempt::Failed;
    }

    // Starts the partial file over: the server cannot continue where the last attempt stopped.
    bool Restart() {
        // With received_ at 0, the next Get sends no Range header and asks for the whole file.
        received_ = 0;
        total_.reset();
        // Truncating drops the earlier bytes, so a shorter new body leaves no tail.
        return file_.Seek(0) && file_.Truncate();
    }

    Attempt Once() {
        Response response;
        std::string error;
        // received_ is the resume offset.
        std::unique_ptr<Body> body = client_.Get(args_.address, received_, response, error);
        if (!body) return Broken(error.empty() ? "No answer from " + args_.address : error);
        if (!response.finalAddress.empty()) finalAddress_ = response.finalAddress;
        // A secure address that leads to a plain one fails for good instead of being retried.
        if (IsSecureAddress(args_.address) && !finalAddress_.empty() && !IsSecureAddress(finalAddress_))
            return Failed("The server sent the download to an address that is not secure: " + finalAddress_);

        // Only a 206 starting exactly at received_ continues the file. Example: 1000 bytes kept
        // and an answer from byte 1000 of 5000 appends, with total_ 5000.
        if (response.status == 206 && received_ > 0 && response.rangeStart == received_) {
            total_ = response.rangeTotal;
        } else if (response.status == 200 || response.status == 206) {
            // A whole answer, or a range that does not continue this file: start over from it.
            if (response.status == 206 && response.rangeStart.value_or(0) != 0) {
                // A 206 starting neither at received_ nor at 0 is unusable: the file is emptied
                // and the next attempt asks from byte 0.
                if (!Restart()) return Failed("Cannot write " + partial_ + ": " + fs::LastErrorText());
                return Broken("The server sent another part of the file than asked for.");
            }
            if (!Restart()) return Failed("Cannot write " + partial_ + ": " + fs::LastErrorText());
            // A 200, or a 206 from byte 0, rewrites the file from its start; the size comes from
            // Content-Length or from the Content-Range total.
            total_ = response.status == 206 ? response.rangeTotal : response.length;
        } else if (response.status == 416) {
            // A refused range also starts over from nothing.
            if (!Restart()) return Failed("Cannot write " + partial_ + ": " + fs::LastErrorText());
            return Broken("The server could not continue the broken download.");
        } else if (response.status >= 400 && response.status < 500) {
            // Other 4xx answers are final; 5xx and any other status count as broken and may be
            // retried.
            return Failed("The server answered " + std::to_string(response.status) + " for " + args_.address + ".");
        } else {
            return Broken("The server answered " + std::to_string(response.status) + " for " + args_.address + ".");
        }

        observer_.Progress(received_, total_);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            if (observer_.Cancelled()) return Failed("The download was cancelled.");
            int64_t n = body->Read(buffer.data(), buffer.size());
            // Bytes already written stay, and the next attempt resumes after them.
            if (n < 0) return Broken("The connection broke after " + std::to_string(received_) + " bytes.");
            if (n == 0) break;
            if (!file_.Write(buffer.data(), static_cast<size_t>(n)))
                return Failed("Cannot write " + partial_ + ": " + fs::LastErrorText());
            received_ += static_cast<uint64_t>(n);
            observer_.Progress(received_, total_);
        }
        // Without a known total, any clean end counts as complete.
        if (total_ && received_ < *total_)
            return Broken("The connection ended after " + std::to_string(received_) + " of " + std::to_string(*total_) +
                          " bytes.");
        if (total_ && received_ > *total_) {
            // A body longer than announced makes the file unusable, so it is emptied before the
            // retry.
            if (!Restart()) return Failed("Cannot write " + partial_ + ": " + fs::LastErrorText());
            return Broken("The server sent more bytes than it announced.");
        }
        return Attempt::Complete;
    }

    const Arguments& args_;
    HttpClient& client_;
    Observer& observer_;
    std::string partial_;
    fs::File file_;
    uint64_t received_ = 0;
    std::optional<uint64_t> total_;
    std::string finalAddress_;
    std::string error_;
};

}  // namespace

void QuietObserver::Retrying(int attempt, const std::string& reason) {
    // Without a report function, retries pass silently.
    if (report_) report_(reason + " Trying again (" + std::to_string(attempt) + ").");
}

// Sleeps the whole time; Cancelled is always false here.
void QuietObserver::Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Outcome Download(const Arguments& args, HttpClient& client, Observer& observer) {
    // A fresh Transfer per call, so counters and the open file never carry over between downloads.
    return Transfer(args, client, observer).Run();
}

}  // namespace download
