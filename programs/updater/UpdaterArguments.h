// Updater.exe's start forms:
//   /S                   check silently: a window only when a newer version is found
//   /A                   check interactively: the outcome is always shown ("up to date" included)
//   /S /AUTORUNON <n>    check automatically from now on (n: 0 at every logon, 1 daily, 2 weekly,
//                        3 monthly): the Run value that starts "/X" at logon is written, then /S
//   /X                   the automatic check at logon: as /S when the frequency says it is due
//   /L "<program>"       the main executable's shortcut ("check on launch"): a quick /S, then the
//                        program is started (unless a new setup was started instead)
// No argument is the same as /A (the user started the program). Switches are matched without
// regard to case; anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace updater {

enum class Start { Silent, Interactive, Logon };

struct Arguments {
    Start start = Start::Interactive;
    std::optional<int> autoRunFrequency;  // with /AUTORUNON
    std::string launch;                   // with /L
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace updater
