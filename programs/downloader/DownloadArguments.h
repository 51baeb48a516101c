// Downloader.exe's command line:
//   /S "<address>" /D "<target path>" [/SHA256 <64 hex digits>] [/L] [/Q] [/TIMEOUT <seconds>]
// "/S" names the source address (http:// or https:// only), "/D" the file to create. "/SHA256" is the
// digest the file must have before it counts as downloaded; "/L" opens the file when it is done (only
// when it is trusted, see DownloadRules.h); "/Q" shows no window; "/TIMEOUT" is how long a silent
// server is waited for. Switches are matched without regard to case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/hash/Sha256.h"

namespace download {

struct Arguments {
    std::string address;
    std::string target;
    std::optional<hash::Sha256Digest> sha256;
    bool launch = false;
    bool quiet = false;
    int timeoutSeconds = 30;
    int retries = 3;  // failed attempts in a row, without new bytes, that are tried again (not on the command line)
};

// The arguments after the program name; nullopt with a message in error when they are not usable.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace download
