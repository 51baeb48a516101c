/*
 * The updater's decisions, with no input or output of their own. The code parses the first three
 * lines of the update file, compares versions, maps the notification settings to what follows a
 * decline, names the setup file and judges when a logon check is due. MayRunSetup reuses the
 * downloader's IsSecureAddress, so both programs share one definition of a secure address.
 */
#include "programs/updater/UpdateCheck.h"

#include <vector>

#include "programs/downloader/DownloadRules.h"
#include "shared/text/Text.h"
#include "shared/version/Version.h"

namespace updater {

std::optional<UpdateInfo> ParseUpdateInfo(std::string_view bytes, std::string& error) {
    // A UTF-8 byte order mark at the start is dropped so it does not become part of the version.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::vector<std::string> lines;
    // Using start <= size lets an empty file, or one without a final newline, still give a last,
    // possibly empty, line. At most three lines are read and the rest is ignored.
    for (size_t start = 0; start <= bytes.size() && lines.size() < 3;) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(text::Trim(bytes.substr(start, end - start)));
        start = end + 1;
    }
    UpdateInfo info;
    info.version = lines.size() > 0 ? lines[0] : "";
    info.address = lines.size() > 1 ? lines[1] : "";
    // Any digit is enough, so "v2" passes; comparing versions is left to IsNewerVersion.
    if (info.version.find_first_of("0123456789") == std::string::npos) {
        error = "The update information names no version.";
        return std::nullopt;
    }
    if (!download::IsWebAddress(info.address)) {
        error = "The update information names no http:// or https:// address for the new version.";
        return std::nullopt;
    }
    // A third line that does not start with "SHA256=" is ignored rather than refused.
    if (lines.size() > 2 && text::StartsWithNoCase(lines[2], "SHA256=")) {
        info.sha256 = hash::ParseSha256Hex(text::Trim(lines[2].substr(7)));
        if (!info.sha256) {
            error = "The SHA-256 in the update information is not 64 hexadecimal digits.";
            return std::nullopt;
        }
    }
    return info;
}

bool OffersNewerVersion(const UpdateInfo& info, const Settings& settings) {
    return version::IsNewerVersion(info.version, settings.appVersion, false);
}

bool IsSkipped(const Settings& settings, const UpdateInfo& info, std::string_view skippedVersion, bool userStarted) {
    // A version is hidden only if it is not newer than the skipped one. After skipping 2.0, 2.0
    // stays hidden, but 2.1 is offered again.
    return settings.smartNotification && !userStarted && !skippedVersion.empty() &&
           !version::IsNewerVersion(info.version, skippedVersion, false);
}

AfterDecline AfterDeclining(const Settings& settings) {
    if (!settings.smartNotification) return AfterDecline::Nothing;
    switch (settings.smartMethod) {
        case 0:
        // Any other method, and smart notification turned off, lead to Nothing.
        case 2: return AfterDecline::AskToSkip;
        case 3: return AfterDecline::Skip;
        default: return AfterDecline::Nothing;
    }
}

std::string SetupAddress(const UpdateInfo& info, const Settings& settings) {
    return info.address + settings.addressParameters;
}

bool MayRunSetup(const Settings& settings, const UpdateInfo& info) {
    // The update file's own address must always be secure, since a SHA-256 line fetched over plain
    // http could itself have been changed on the way.
    return download::IsSecureAddress(settings.updateUrl) &&
           (info.sha256 || download::IsSecureAddress(SetupAddress(info, settings)));
}

std::string SetupFileName(std::string_view address) {
    std::string_view path = address.substr(0, address.find_first_of("?#"));
    std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    bool program = text::EndsWithNoCase(name, ".exe") || text::EndsWithNoCase(name, ".msi");
    // Names of four characters or fewer (just ".exe"), names containing a character Windows
    // forbids in file names, and names starting with a dot all fall back to Setup.exe.
    bool plain = name.size() > 4 && name.find_first_of(":*?\"<>|") == std::string_view::npos && name[0] != '.';
    return program && plain ? std::string(name) : "Setup.exe";
}

std::string SetupArguments(const Settings& settings, bool userStarted) {
    return settings.autoSilent && !userStarted ? "/S" : "";
}

bool IsCheckDue(int frequency, std::optional<int64_t> lastCheck, int64_t now) {
    constexpr int64_t kDay = 24 * 60 * 60;
    int64_t interval = frequency == 1 ? kDay : frequency == 2 ? 7 * kDay : frequency == 3 ? 30 * kDay : 0;
    // Frequency 0 or any unknown value gives interval 0, so the check is due every time.
    if (interval == 0 || !lastCheck || *lastCheck > now) return true;
    // Example: frequency 2 with the last check 3 days ago gives 259200 < 604800 seconds, so it is
    // not due.
    return now - *lastCheck >= interval;
}

std::string RunValueName(const Settings& settings) { return settings.appName + " update"; }

std::string RunValueData(std::string_view updaterPath) {
    std::string data = "\"";
    data.append(updaterPath);
    return data.append("\" /X");
}

}  // namespace updater
