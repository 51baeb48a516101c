/*
 * Implements HttpClient on top of WinINet functions that are looked up at run time.
 * CreateWinInetClient loads them, opens a session with the time-outs and hands both to InetClient.
 * Each Get opens the address, sending a Range header when resuming. It then reads the status,
 * Content-Length, Content-Range and the address after redirects, and returns an InetBody that
 * reads the content. Opening and reading run through WithTimeout on a detached thread. The client
 * and its bodies share one cancel flag, so after Cancel their waits give up.
 */
#include "programs/downloader/WinInetClient_win.h"

#include <windows.h>

#include <wininet.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"

namespace download {
namespace {

// The WinINet functions the client uses, looked up in the DLL from the system folder.
struct WinInet {
    // Each pointer has the exact type of the declared function, so calls through it are checked
    // against its prototype.
    decltype(&InternetOpenW) open = nullptr;
    decltype(&InternetOpenUrlW) openUrl = nullptr;
    decltype(&InternetSetOptionW) setOption = nullptr;
    decltype(&InternetQueryOptionW) queryOption = nullptr;
    decltype(&HttpQueryInfoW) queryInfo = nullptr;
    decltype(&InternetReadFile) readFile = nullptr;
    decltype(&InternetCloseHandle) close = nullptr;

    bool Load() {
        auto module = static_cast<HMODULE>(security::LoadSystemLibrary(L"wininet.dll"));
        if (!module) return false;
        // get stores the looked-up address in the member it is given and reports whether it was
        // found. The && chain stops at the first missing function and makes Load fail.
        auto get = [module](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                reinterpret_cast<void*>(GetProcAddress(module, name)));
            return fn != nullptr;
        };
        return get(open, "InternetOpenW") && get(openUrl, "InternetOpenUrlW") && get(setOption, "InternetSetOptionW") &&
               get(queryOption, "InternetQueryOptionW") && get(queryInfo, "HttpQueryInfoW") &&
               get(readFile, "InternetReadFile") && get(close, "InternetCloseHandle");
    }
};

std::string ErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
    HMODULE wininet = GetModuleHandleW(L"wininet.dll");
    // When both FROM_SYSTEM and FROM_HMODULE are set, FormatMessage searches the module's message
    // table first and then the system's.
    if (wininet) flags |= FORMAT_MESSAGE_FROM_HMODULE;
    DWORD n = FormatMessageW(flags, wininet, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string message = n ? text::Trim(text::WideToUtf8(std::wstring(buffer, n))) : "";
    if (buffer) LocalFree(buffer);
    // The code is always included. For example, code 5 with a text found gives "<text> (5)", and
    // with none gives "error 5".
    return message.empty() ? "error " + std::to_string(code) : message + " (" + std::to_string(code) + ")";
}

std::optional<uint64_t> ParseNumber(std::string_view s) {
    // Allowing at most 19 digits keeps n below 10^19, which fits in uint64_t, so the loop cannot
    // overflow. Signs, spaces and empty text give nullopt.
    if (s.empty() || s.size() > 19) return std::nullopt;
    uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

void SetTimeouts(const WinInet& api, HINTERNET handle, DWORD milliseconds) {
    // Return values are ignored: an option that cannot be set keeps WinINet's default.
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        api.setOption(handle, option, &milliseconds, sizeof milliseconds);
}

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// Runs call on a thread of its own and waits at most milliseconds for it, or until cancelled is set.
// WinINet's blocking calls do not always honour its time-outs (Wine's reads wait for ever on a silent
// server) and cannot be interrupted, so a call that takes too long is given up on: its thread is left
// to finish or to end with the process, and whatever it holds (a request handle) is not touched
// again. nullopt when it timed out or was cancelled.
template <typename Result, typename Call>
std::optional<Result> WithTimeout(Call call, DWORD milliseconds, const CancelFlag& cancelled) {
    // The promise is shared with the thread, so it outlives this function when the wait is given
    // up. The late set_value then goes to a future nobody reads.
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    // call is copied into the detached thread, so whatever it uses must be captured by value.
    std::thread([promise, call]() mutable { promise->set_value(call()); }).detach();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Polling every 100 ms means a cancel or the deadline ends the wait within about 100 ms.
    while (result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        if (*cancelled || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    return result.get();
}

class InetBody : public Body {
public:
    InetBody(const WinInet& api, HINTERNET request, DWORD timeoutMilliseconds, CancelFlag cancelled)
        : api_(api), request_(request), timeoutMilliseconds_(timeoutMilliseconds), cancelled_(std::move(cancelled)) {}
    ~InetBody() override {
        if (!abandoned_) api_.close(request_);
    }

    int64_t Read(void* buffer, size_t size) override {
        // After one read was given up, its thread may still be using the handle. Later reads
        // therefore fail at once, and the destructor leaves the handle alone.
        if (abandoned_) return -1;
        // The read fills a buffer of its own: after a time-out it may still write into it.
        auto piece = std::make_shared<std::vector<char>>(size);
        // The lambda copies the function table and the handle, so the detached thread does not
        // depend on this InetBody staying alive.
        auto read = [api = api_, request = request_, piece]() -> int64_t {
            DWORD got = 0;
            if (!api.readFile(request, piece->data(), static_cast<DWORD>(piece->size()), &got)) return -1;
            return got;
        };
        std::optional<int64_t> n = WithTimeout<int64_t>(read, timeoutMilliseconds_, cancelled_);
        if (!n) {
            abandoned_ = true;
            return -1;
        }
        // Data is copied only from a read that finished in time. A successful read of 0 bytes
        // means the content has ended.
        if (*n > 0) std::memcpy(buffer, piece->data(), static_cast<size_t>(*n));
        return *n;
    }

private:
    WinInet api_;
    HINTERNET request_;
    DWORD timeoutMilliseconds_;
    CancelFlag cancelled_;
    bool abandoned_ = false;
};

class InetClient : public HttpClient {
public:
    InetClient(WinInet api, HINTERNET session, DWORD timeoutMilliseconds)
        : api_(api), session_(session), timeoutMilliseconds_(timeoutMilliseconds) {}
    // Only the session is closed here; each InetBody closes its own request handle.
    ~InetClient() override { api_.close(session_); }

    std::unique_ptr<Body> Get(const std::string& address, uint64_t offset, Response& response,
                              std::string& error) override {
        std::wstring headers;
        // Resuming: offset 1000 sends "Range: bytes=1000-", asking for everything from byte 1000
        // on. Offset 0 sends no extra header.
        if (offset > 0) headers = L"Range: bytes=" + std::to_wstring(offset) + L"-\r\n";
        // Always fetched from the server and kept out of the cache, without WinINet's dialogs,
        // cookies or automatic authentication.
        DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                      INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH;
        auto open = [api = api_, session = session_, url = text::Utf8ToWide(address), headers, flags] {
            HINTERNET request = api.openUrl(session, url.c_str(), headers.empty() ? nullptr : headers.c_str(),
                                            headers.empty() ? 0 : static_cast<DWORD>(-1), flags, 0);
            // GetLastError is read inside the worker thread, because the last error is kept per
            // thread.
            return std::make_pair(request, request ? 0 : GetLastError());
        };
        // Connecting and the answer's head get twice the time-out: WinINet applies it to each step.
        std::optional<std::pair<HINTERNET, DWORD>> opened =
            WithTimeout<std::pair<HINTERNET, DWORD>>(open, 2 * timeoutMilliseconds_, cancelled_);
        // A timed-out open leaves any handle it gets to its abandoned thread; it is never closed
        // here.
        if (!opened) {
            error = "No answer from " + address + " within the time-out.";
            return nullptr;
        }
        HINTERNET request = opened->first;
        if (!request) {
            error = "Cannot reach " + address + ": " + ErrorText(opened->second);
            return nullptr;
        }
        // The body is created before the checks below, so its destructor closes the request on
        // each error return from here on.
        auto body = std::make_unique<InetBody>(api_, request, timeoutMilliseconds_, cancelled_);
        // Also on the request itself: Windows passes the session's time-outs on, Wine's WinINet
        // only applies those of the request to the body's reads.
        SetTimeouts(api_, request, timeoutMilliseconds_);
        DWORD status = 0, size = sizeof status;
        // HTTP_QUERY_FLAG_NUMBER returns the status as a DWORD, for example 200, or 206 for a
        // range.
        if (!api_.queryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
            error = "No HTTP answer from " + address + ": " + ErrorText(GetLastError());
            return nullptr;
        }
        response.status = static_cast<int>(status);
        // A missing or non-numeric Content-Length gives nullopt.
        response.length = ParseNumber(Header(request, HTTP_QUERY_CONTENT_LENGTH));
        // "bytes <first>-<last>/<total>"
        std::string range = Header(request, HTTP_QUERY_CONTENT_RANGE);
        if (text::StartsWithNoCase(range, "bytes ")) {
            std::string_view r(range);
            r.remove_prefix(6);
            size_t dash = r.find('-'), slash = r.find('/');
            if (dash != std::string_view::npos) response.rangeStart = ParseNumber(r.substr(0, dash));
            if (slash != std::string_view::npos) response.rangeTotal = ParseNumber(r.substr(slash + 1));
        }
        // The address after any redirects, which MayOpen judges in place of the one asked for.
        response.finalAddress = FinalAddress(request);
        return body;
    }

    void Cancel() override { *cancelled_ = true; }

private:
    // A value longer than the 256-character buffer makes the query fail and reads as empty. On
    // success, size is the byte count without the terminator, so dividing by sizeof(wchar_t) gives
    // characters.
    std::string Header(HINTERNET request, DWORD which) {
        wchar_t buffer[256];
        DWORD size = sizeof buffer;
        if (!api_.queryInfo(request, which, buffer, &size, nullptr)) return "";
        return text::Trim(text::WideToUtf8(std::wstring(buffer, size / sizeof(wchar_t))));
    }

    std::string FinalAddress(HINTERNET request) {
        DWORD size = 0;
        // The first call passes no buffer and only learns the size in bytes. Its failure is
        // expected and ignored; a size of 0 means no address.
        api_.queryOption(request, INTERNET_OPTION_URL, nullptr, &size);
        if (size == 0) return "";
        // The spare character and the wcsnlen trim drop the zero terminator and anything after it.
        std::wstring url(size / sizeof(wchar_t) + 1, L'\0');
        if (!api_.queryOption(request, INTERNET_OPTION_URL, url.data(), &size)) return "";
        url.resize(wcsnlen(url.c_str(), url.size()));
        return text::WideToUtf8(url);
    }

    WinInet api_;
    HINTERNET session_;
    DWORD timeoutMilliseconds_;
    // One flag per client, shared with every body it returns. Cancel sets it for good, so any
    // later open or read that lasts over about 100 ms gives up too.
    CancelFlag cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace

std::unique_ptr<HttpClient> CreateWinInetClient(int timeoutSeconds, std::string& error) {
    WinInet api;
    if (!api.Load()) {
        error = "The system's Internet functions (wininet.dll) are not available.";
        return nullptr;
    }
    // INTERNET_OPEN_TYPE_PRECONFIG takes the proxy settings from the system's configuration.
    HINTERNET session = api.open(L"Velmar Downloader", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!session) {
        error = "Cannot use the system's Internet functions: " + ErrorText(GetLastError());
        return nullptr;
    }
    // For example, 30 seconds become 30000 ms. The session gets them here, and Get sets them again
    // on each request.
    DWORD milliseconds = static_cast<DWORD>(timeoutSeconds) * 1000;
    SetTimeouts(api, session, milliseconds);
    return std::make_unique<InetClient>(api, session, milliseconds);
}

}  // namespace download
