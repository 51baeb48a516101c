// The update checker's decisions, portable: reading the update information file, whether it offers
// a newer version, whether that version's setup may be run, and when an automatic check is due.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "programs/updater/UpdaterSettings.h"
#include "shared/hash/Sha256.h"

namespace updater {

// The update information file on the author's web site: plain text, line 1 the newest version,
// line 2 the address of its setup. An optional line 3 "SHA256=<64 hex digits>" gives the setup's
// digest, so that a setup fetched over plain http can be checked before it runs.
struct UpdateInfo {
    std::string version;
    std::string address;
    std::optional<hash::Sha256Digest> sha256 = {};
};

// Nothing, with the reason in error, for a file that does not have this form.
std::optional<UpdateInfo> ParseUpdateInfo(std::string_view bytes, std::string& error);

// The newest version is greater than the installed one (equal or older: nothing to do).
bool OffersNewerVersion(const UpdateInfo& info, const Settings& settings);

// Smart notification (CheckSmartNotification): a version the user asked not to hear about again is
// not offered by silent and logon checks any more; a check the user started always offers it.
bool IsSkipped(const Settings& settings, const UpdateInfo& info, std::string_view skippedVersion, bool userStarted);

// What follows when the user declines an offered version: nothing, asking "Do not tell me about
// this version again" (notification methods 0 and 2), or remembering it at once (method 3). Method
// 1 (open the options) asks nothing.
enum class AfterDecline { Nothing, AskToSkip, Skip };
AfterDecline AfterDeclining(const Settings& settings);

// The address the setup is fetched from: the file's address followed by the author's parameters.
std::string SetupAddress(const UpdateInfo& info, const Settings& settings);

// A downloaded setup is started only when it cannot have been changed on the way: the update
// information came from a secure address (https://, or this computer), and the setup did too or
// its SHA-256 is given there. Otherwise the user is only offered the address in the browser.
bool MayRunSetup(const Settings& settings, const UpdateInfo& info);

// The file name the setup is saved under: the address's last path segment when it names a program
// (".exe" or ".msi"), else "Setup.exe".
std::string SetupFileName(std::string_view address);

// The arguments the new setup is started with: "/S" when updates install silently and the check
// was not started by the user.
std::string SetupArguments(const Settings& settings, bool userStarted);

// Whether the check at logon is due: frequency 0 (or unknown) at every logon, 1 daily, 2 weekly,
// 3 monthly (30 days) after the last check; a last check in the future (clock turned back) counts
// as long ago. Times in seconds since 1970.
bool IsCheckDue(int frequency, std::optional<int64_t> lastCheck, int64_t now);

// The Run value that starts the check at logon: its key (under HKCU or HKLM), name and data.
inline constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
std::string RunValueName(const Settings& settings);
std::string RunValueData(std::string_view updaterPath);

}  // namespace updater
