/*
 * Hands the command line to cmd.exe through the shared process starter; the result is true when a
 * process was started.
 */
#include "builder/package/SignCommand.h"

#include "shared/win/Process.h"

namespace build {

bool StartSignCommand(const std::string& command) {
    return sys::StartProgram({.file = "cmd.exe", .parameters = command, .verb = sys::Verb::Open}).has_value();
}

}  // namespace build
