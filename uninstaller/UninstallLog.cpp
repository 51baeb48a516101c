#include "uninstaller/UninstallLog.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "shared/text/Text.h"

namespace uninstall {
namespace {

std::optional<uint64_t> DecimalKey(std::string_view key) {
    if (key.empty() || key.size() > 18) return std::nullopt;
    uint64_t n = 0;
    for (char c : key) {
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
        const std::string* value;
    };
    std::vector<Keyed> keyed;
    for (size_t i = 0; i < s->entries.size(); ++i) {
        const ini::Entry& e = s->entries[i];
        if (e.value.empty()) continue;
        keyed.push_back({DecimalKey(e.key).value_or(UINT64_MAX), i, &e.value});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
    for (const Keyed& k : keyed) out.push_back(*k.value);
    return out;
}

LogContents ReadLog(const ini::IniDocument& log) {
    LogContents c;
    GeneralSettings& g = c.general;
    auto str = [&](const char* key) { return log.ReadString("General", key); };
    auto flag = [&](const char* key) { return log.ReadFlag("General", key, false); };
    g.appName = str("AppName");
    g.guid = str("GUID");
    g.installDir = str("InstallDir");
    g.mainExecutable = str("MainExecutable");
    g.programGroupDir = str("ProgramGroupDir");
    g.closeApp = str("CloseApp");
    g.closeAppName = str("CloseAppName");
    g.settingsCommand = str("UninstallSettingsCommand");
    g.feedbackUrl = str("UninstallURL");
    g.regAsmExe = str("RegAsmExe");
    g.admin = flag("Admin");
    g.currentUser = flag("CurrentUser");
    g.x64 = flag("x64");
    g.silentMode = flag("SilentMode");
    g.force = flag("UninstallForce");
    g.restart = flag("UninstallRestart");
    g.closeMainExe = flag("CloseMainExe");
    for (int i = 0; i < 10; ++i) c.messages.push_back(log.ReadString("Messages", std::to_string(i)));
    c.files = ReadRecords(log, "Files");
    c.folders = ReadRecords(log, "Folders");
    c.registryKeys = ReadRecords(log, "RegistryKeys");
    c.registryValues = ReadRecords(log, "RegistryValues");
    c.iniValues = ReadRecords(log, "INIValues");
    c.environment = ReadRecords(log, "Environment");
    c.activeX = ReadRecords(log, "ActiveX");
    c.assemblies = ReadRecords(log, ".NET-Assembly");
    c.typeLibraries = ReadRecords(log, "TypeLibrary");
    c.fonts = ReadRecords(log, "Fonts");
    c.screenSavers = ReadRecords(log, "ScreenSaver");
    // The wallpaper record may be empty on purpose (no wallpaper before): keep it.
    if (const ini::Section* s = log.FindSection("Wallpaper"))
        for (const ini::Entry& e : s->entries) c.wallpapers.push_back(e.value);
    c.execAtStart = ReadRecords(log, "ExecAtUninstallStart");
    c.execBefore = ReadRecords(log, "ExecBeforeUninstall");
    c.execAfter = ReadRecords(log, "ExecAfterUninstall");
    return c;
}

std::string LogPathForProgram(const std::string& programPath) {
    if (text::EndsWithNoCase(programPath, ".exe")) return programPath.substr(0, programPath.size() - 4) + ".ini";
    return programPath + ".ini";
}

}  // namespace uninstall
