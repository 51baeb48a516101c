/*
 * Runs a download on a worker thread while a modal dialog shows its progress. SharedProgress is
 * the Observer the worker reports into, and it is the one object both threads touch: atomics hold
 * the counts and flags, and a mutex guards the retry text. The dialog polls it on a 100 ms timer
 * and ends itself once done is set. Cancel sets the cancel flag and also cancels the HTTP client,
 * so its pending waits give up. DownloadWithWindow joins the worker only after the dialog has
 * closed, so the outcome is read only once the worker has written it.
 */
#include "programs/downloader/DownloadWindow_win.h"

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "programs/downloader/DownloadRules.h"
#include "programs/downloader/DownloadWindowRes.h"
#include "shared/win/Dialog.h"

namespace download {
namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr int kProgressSteps = 1000;

// What the worker thread reports and the window reads.
struct SharedProgress : Observer {
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> total{0};  // 0: not known
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::string retry;  // guarded by mutex

    void Progress(uint64_t r, std::optional<uint64_t> t) override {
        received = r;
        // An unknown length is stored as 0, which Refresh shows as no total and an empty bar.
        total = t.value_or(0);
    }
    void Retrying(int attempt, const std::string& reason) override {
        std::lock_guard<std::mutex> lock(mutex);
        // The status then shows a second line such as "<reason> Trying again (2)...".
        retry = reason + " Trying again (" + std::to_string(attempt) + ")...";
    }
    bool Cancelled() override { return cancel; }
    void Pause(int milliseconds) override {
        // Sleeps in 50 ms slices so that a cancel cuts the pause short within about 50 ms. The
        // wait is rounded up to a multiple of 50.
        for (int waited = 0; waited < milliseconds && !cancel; waited += 50) Sleep(50);
    }
    std::string Retry() {
        std::lock_guard<std::mutex> lock(mutex);
        return retry;
    }
};

class DownloadWindow : public ui::Dialog {
public:
    DownloadWindow(const Arguments& args, SharedProgress& progress, HttpClient& client)
        : args_(args), progress_(progress), client_(client) {}

protected:
    bool OnInit() override {
        // When the target has no separator, find_last_of gives npos and npos + 1 wraps to 0, so
        // the whole target becomes the name.
        std::string name = args_.target.substr(args_.target.find_last_of("\\/") + 1);
        SetItemText(IDC_STATIC_FILE, "Downloading " + name);
        // The bar runs from 0 to 1000, so it moves in steps of a tenth of a percent.
        SendDlgItemMessageW(Handle(), IDC_PROGRESS_DOWNLOAD, PBM_SETRANGE32, 0, kProgressSteps);
        SetTimer(Handle(), kRefreshTimer, 100, nullptr);
        Refresh();
        return true;
    }

    bool OnCommand(int id, int, HWND) override {
        if (id != IDCANCEL) return false;
        // Both are needed: the flag ends the worker's pauses and its Cancelled checks, and
        // client_.Cancel makes a waiting network call give up. The dialog itself stays open until
        // the worker sets done.
        progress_.cancel = true;
        client_.Cancel();
        EnableWindow(Item(IDCANCEL), FALSE);
        SetItemText(IDC_STATIC_STATUS, "Cancelling...");
        return true;
    }

    // Closing the window counts as Cancel, not as an end: the dialog still waits for the worker to
    // finish.
    void OnClose() override { OnCommand(IDCANCEL, 0, nullptr); }

    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) override {
        if (message != WM_TIMER) return false;
        // done is tested first, so a finished download ends the dialog even after a cancel. While
        // cancelling, Refresh is skipped so that "Cancelling..." stays on screen.
        if (progress_.done) {
            KillTimer(Handle(), kRefreshTimer);
            End(IDOK);
        } else if (!progress_.cancel) {
            Refresh();
        }
        result = TRUE;
        return true;
    }

private:
    void Refresh() {
        uint64_t received = progress_.received, total = progress_.total;
        // The arithmetic is done in double so that kProgressSteps * received cannot overflow.
        // Example: 524288 of 2097152 bytes gives 1000 * 0.25 = 250.
        int position = total ? static_cast<int>(kProgressSteps * static_cast<double>(received) / total) : 0;
        SendDlgItemMessageW(Handle(), IDC_PROGRESS_DOWNLOAD, PBM_SETPOS, position, 0);
        std::string status = SizeText(received) + (total ? " of " + SizeText(total) : std::string());
        std::string retry = progress_.Retry();
        if (!retry.empty()) status += "\r\n" + retry;
        // The text is set only when it changed, which avoids redrawing the control every 100 ms.
        if (status != shown_) SetItemText(IDC_STATIC_STATUS, shown_ = status);
    }

    const Arguments& args_;
    SharedProgress& progress_;
    HttpClient& client_;
    std::string shown_;
};

}  // namespace

Outcome DownloadWithWindow(const Arguments& args, HttpClient& client) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    SharedProgress progress;
    Outcome outcome;
    // The lambda captures args, client, progress and outcome by reference. They outlive the thread
    // because join comes before the return.
    std::thread worker([&] {
        outcome = Download(args, client, progress);
        progress.done = true;
    });
    DownloadWindow window(args, progress, client);
    // Without a window (no desktop) the download simply goes on to its end.
    window.DoModal(GetModuleHandleW(nullptr), IDD_DOWNLOAD, nullptr);
    worker.join();
    return outcome;
}

}  // namespace download
