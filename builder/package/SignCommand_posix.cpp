/*
 * Runs the command through "/bin/sh -c" with this process's environment and blocks until the shell
 * ends.
 */
#include "builder/package/SignCommand.h"

#include <spawn.h>
#include <cerrno>
#include <sys/wait.h>

extern char** environ;

namespace build {

bool StartSignCommand(const std::string& command) {
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
    int status = 0;
    // A wait cut short by a signal is retried, and the command's exit status is not looked at.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace build
