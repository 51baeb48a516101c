/*
 * Reads the switches in order, each value switch taking the next argument trimmed, and stops at
 * the first unusable one with a message in error. Afterwards it requires both an address and a
 * target and accepts only web addresses.
 */
#include "programs/downloader/DownloadArguments.h"

#include "programs/downloader/DownloadRules.h"
#include "shared/text/Text.h"

namespace download {

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    Arguments result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value switch given as the last argument has no value and so falls through to the
        // unknown-argument error.
        bool hasValue = i + 1 < args.size();
        if (text::EqualsNoCase(a, "/S") && hasValue) {
            // A repeated switch overwrites the earlier value.
            result.address = text::Trim(args[++i]);
        } else if (text::EqualsNoCase(a, "/D") && hasValue) {
            result.target = text::Trim(args[++i]);
        } else if (text::EqualsNoCase(a, "/SHA256") && hasValue) {
            result.sha256 = hash::ParseSha256Hex(text::Trim(args[++i]));
            if (!result.sha256) {
                error = "The SHA-256 after /SHA256 must be 64 hexadecimal digits.";
                return std::nullopt;
            }
        } else if (text::EqualsNoCase(a, "/TIMEOUT") && hasValue) {
            std::string value = text::Trim(args[++i]);
            int seconds = 0;
            // At most five digits keep seconds within 99999, so the sum fits an int; "0" is
            // refused by the zero check, "1a" by the digit check.
            bool valid = !value.empty() && value.size() <= 5;
            for (char c : value) {
                if (c < '0' || c > '9') valid = false;
                seconds = seconds * 10 + (c - '0');
            }
            if (!valid || seconds == 0) {
                error = "The time-out after /TIMEOUT must be a number of seconds.";
                return std::nullopt;
            }
            result.timeoutSeconds = seconds;
        } else if (text::EqualsNoCase(a, "/L")) {
            result.launch = true;
        } else if (text::EqualsNoCase(a, "/Q")) {
            result.quiet = true;
        } else {
            error = "Unknown or incomplete argument: " + a;
            return std::nullopt;
        }
    }
    // Both are checked only after every switch is read, since they may come in any order.
    if (result.address.empty() || result.target.empty()) {
        error = "Usage: Downloader.exe /S \"<address>\" /D \"<target path>\" [/SHA256 <digest>] [/L] [/Q]";
        return std::nullopt;
    }
    if (!IsWebAddress(result.address)) {
        error = "Only http:// and https:// addresses can be downloaded: " + result.address;
        return std::nullopt;
    }
    return result;
}

}  // namespace download
