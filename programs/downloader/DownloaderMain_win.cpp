// Downloader.exe: fetches one file from a web address (see DownloadArguments.h for the command line).
// Exit codes: 0 the file lies at the target path (and was opened with "/L"), 2 it does not (any
// failure; nothing is left at the target path), 3 it was downloaded but not opened because it could
// not be trusted ("/L" for a plain-http download without "/SHA256") or could not be started.
#include <windows.h>

#include "programs/common/ProgramIo_win.h"
#include "programs/downloader/Download.h"
#include "programs/downloader/DownloadRules.h"
#include "programs/downloader/DownloadWindow_win.h"
#include "programs/downloader/WinInetClient_win.h"
#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"
#include "shared/win/Process.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 2;
constexpr int kNotOpened = 3;

// The reason goes to standard error when the caller gave one (logs, tests); a window shows it only
// for a wrong command line, which is the author's to fix, and never with "/Q".
void Report(const std::string& message) { companion::ReportLine("Downloader", message); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    security::RestrictDllSearch();
    std::vector<std::string> raw = sys::CommandLineArguments();
    std::string error;
    std::optional<download::Arguments> args = download::ParseArguments(raw, error);
    if (!args) {
        Report(error);
        bool quiet = false;
        for (const std::string& a : raw) quiet = quiet || text::EqualsNoCase(a, "/Q");
        if (!quiet) MessageBoxW(nullptr, text::Utf8ToWide(error).c_str(), L"Velmar Downloader", MB_ICONERROR);
        return kFailed;
    }
    std::unique_ptr<download::HttpClient> client = download::CreateWinInetClient(args->timeoutSeconds, error);
    if (!client) {
        Report(error);
        return kFailed;
    }
    download::QuietObserver quiet(Report);
    download::Outcome outcome =
        args->quiet ? download::Download(*args, *client, quiet) : download::DownloadWithWindow(*args, *client);
    if (!outcome.ok) {
        Report(outcome.error);
        return kFailed;
    }
    if (!args->launch) return kDone;
    if (!download::MayOpen(*args, outcome.finalAddress)) {
        Report("Not opened: " + args->target + " came over plain http without a SHA-256 to check it against.");
        return kNotOpened;
    }
    sys::Launch open;
    open.file = args->target;
    open.verb = sys::Verb::Open;
    if (!sys::StartProgram(open)) {
        Report("Cannot open " + args->target + ": " + std::to_string(GetLastError()));
        return kNotOpened;
    }
    return kDone;
}
