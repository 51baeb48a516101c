// A local HTTP server for end-to-end tests (Linux only): serves one folder on 127.0.0.1 with a free
// port, started by the test and stopped when the object goes away. Besides plain files (with
// "Range: bytes=N-" for resumed downloads) it can answer badly, chosen by the first path element:
// "/404/f" not found, "/drop/f" half the file then a closed connection, "/dropfirst/f" dropped the
// first time only, "/stall/f" half the file then silence, "/slow/f" in small pieces, "/noLength/f"
// without Content-Length. The handler is tests/support/http_server.py (Python 3's http.server).
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

class HttpServer {
public:
    // Serves the files below folder; throws std::runtime_error when the server does not start.
    explicit HttpServer(const std::string& folder);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/" followed by path (e.g. "drop/setup.exe").
    std::string Url(const std::string& path) const;
    // One line per request so far: "<method> <path> range=<Range header>".
    std::string Requests() const;

private:
    void Stop();

    TempDir state_;  // the port file and the request log
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
