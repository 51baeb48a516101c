/*
 * Reads the arguments from left to right. Each of /S, /A, /X and /L overwrites start, so the last
 * one given decides the form. /AUTORUNON only sets the frequency. Any unknown or incomplete switch
 * refuses the whole command line with the usage text.
 */
#include "programs/updater/UpdaterArguments.h"

#include "shared/text/Text.h"

namespace updater {

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    Arguments result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (text::EqualsNoCase(a, "/S")) {
            result.start = Start::Silent;
        } else if (text::EqualsNoCase(a, "/A")) {
            result.start = Start::Interactive;
        } else if (text::EqualsNoCase(a, "/X")) {
            result.start = Start::Logon;
        } else if (text::EqualsNoCase(a, "/L") && i + 1 < args.size() && !args[i + 1].empty()) {
            result.start = Start::Silent;
            result.launch = args[++i];
        } else if (text::EqualsNoCase(a, "/AUTORUNON") && i + 1 < args.size() && args[i + 1].size() == 1 &&
                   args[i + 1][0] >= '0' && args[i + 1][0] <= '3') {
            result.autoRunFrequency = args[++i][0] - '0';
        } else {
            error = "Unknown or incomplete argument: " + a +
                    "\r\n\r\nUsage: Updater.exe [/S | /A | /X | /L \"program\"] [/AUTORUNON 0|1|2|3]";
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace updater
