/*
 * Turns a parsed INI document into LogContents. It reads the [General] strings and flags (flags
 * default to false) and one message text per index. Each record section is read through
 * ReadRecords, which orders it by decimal key and drops empty values. The wallpaper section is
 * then read again in raw file order, keeping its empty values.
 */
#include "uninstaller/UninstallLog.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace uninstall {
namespace {

std::optional<uint64_t> DecimalKey(std::string_view key) {
    // At most 18 digits, so n * 10 + 9 stays below 10^18 and cannot overflow uint64_t.
    if (key.empty() || key.size() > 18) return std::nullopt;
    uint64_t n = 0;
    for (char c : key) {
        // Any non-digit, as in "1a", "-1" or "+1", makes the key non-decimal.
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

}  // namespace

std::vector<std::string> ReadRecords(const ini::IniDocument& log, std::string_view section) {
    std::vector<std::string> out;
    const ini::Section* s = log.FindSection(section);
    if (!s) return out;
    struct Keyed {
        uint64_t order;
        size_t position;
        // Points into the section's entries, which stay valid while the document lives; they are
        // copied out before returning.
        const std::string* value;
    };
    std::vector<Keyed> keyed;
    for (size_t i = 0; i < s->entries.size(); ++i) {
        const ini::Entry& e = s->entries[i];
        // An emptied record counts as withdrawn and is left out.
        if (e.value.empty()) continue;
        // Non-decimal keys get UINT64_MAX, above any 18-digit number, so they sort after every
        // numbered record.
        keyed.push_back({DecimalKey(e.key).value_or(UINT64_MAX), i, &e.value});
    }
    // The stable sort keeps file order among equal keys: keys "2", "x", "1", "y" yield the values
    // of "1", "2", "x", "y".
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
    for (const Keyed& k : keyed) out.push_back(*k.value);
    return out;
}

LogContents ReadLog(const ini::IniDocument& log) {
    namespace keys = logformat::general;
    LogContents c;
    GeneralSettings& g = c.general;
    auto str = [&](std::string_view key) { return log.ReadString(logformat::kGeneral, key); };
    auto flag = [&](std::string_view key) { return log.ReadFlag(logformat::kGeneral, key, false); };
    g.appName = str(keys::kAppName);
    g.guid = str(keys::kGuid);
    g.installDir = str(keys::kInstallDir);
    g.mainExecutable = str(keys::kMainExecutable);
    g.programGroupDir = str(keys::kProgramGroupDir);
    g.closeApp = str(keys::kCloseApp);
    g.closeAppName = str(keys::kCloseAppName);
    g.settingsCommand = str(keys::kUninstallSettingsCommand);
    g.feedbackUrl = str(keys::kUninstallUrl);
    g.regAsmExe = str(keys::kRegAsmExe);
    g.admin = flag(keys::kAdmin);
    g.currentUser = flag(keys::kCurrentUser);
    g.x64 = flag(keys::kX64);
    g.silentMode = flag(keys::kSilentMode);
    g.force = flag(keys::kUninstallForce);
    g.restart = flag(keys::kUninstallRestart);
    g.closeMainExe = flag(keys::kCloseMainExe);
    // Pushes one entry per message index in index order, so MessageText can index the vector by
    // the enumerator's value.
    for (int i = 0; i < logformat::kMessageCount; ++i)
        c.messages.push_back(log.ReadString(logformat::kMessages, std::to_string(i)));
    for (size_t i = 0; i < logformat::kLogSectionCount; ++i) {
        auto section = static_cast<LogSection>(i);
        c.Records(section) = ReadRecords(log, logformat::SectionName(section));
    }
    // The wallpaper record may be empty on purpose (no wallpaper before): keep it.
    std::vector<std::string>& wallpapers = c.Records(LogSection::Wallpaper);
    // The pass above dropped empty values and reordered the entries. Re-reading keeps an empty
    // first wallpaper record as written, which BuildRemovalPlan takes with front().
    wallpapers.clear();
    if (const ini::Section* s = log.FindSection(logformat::SectionName(LogSection::Wallpaper)))
        for (const ini::Entry& e : s->entries) wallpapers.push_back(e.value);
    return c;
}

}  // namespace uninstall
