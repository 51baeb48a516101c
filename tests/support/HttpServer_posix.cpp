/*
 * Starts the Python handler as a child process and learns its port from a file the handler writes
 * into state_, where it also logs requests. The constructor polls that file for up to 20 seconds;
 * Stop ends and reaps the child and leaves pid_ at -1, so calling it twice is harmless.
 */
#include "tests/support/HttpServer.h"

#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/SourceTree.h"
#include "tests/support/Wine.h"

namespace testing_support {

HttpServer::HttpServer(const std::string& folder) {
    std::string logPath = state_ / "requests.log";
    std::string portPath = state_ / "port";
    std::string script = SourceTree() + "/tests/support/http_server.py";

    pid_ = fork();
    if (pid_ == 0) {
        execlp("python3", "python3", script.c_str(), folder.c_str(), portPath.c_str(), logPath.c_str(), nullptr);
        // Reached only when exec fails; the parent then sees the child end without a port file.
        _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start the HTTP server");

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string port = ReadAll(portPath);
        // An empty read counts as the port not being written yet.
        if (!port.empty()) {
            port_ = std::stoi(port);
            return;
        }
        int status = 0;
        // A child that has already ended is reaped here, so pid_ is cleared and Stop sends no
        // signal to a number the system may reuse.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A throwing constructor runs no destructor, so a child still running at the deadline is
    // stopped here.
    Stop();
    throw std::runtime_error("the HTTP server did not start (python3 with http.server needed)");
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // The blocking wait reaps the child so it does not remain as a zombie.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::string HttpServer::Requests() const { return ReadAll(state_ / "requests.log"); }

}  // namespace testing_support
