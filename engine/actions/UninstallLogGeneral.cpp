// The [General], [Messages] and [Updater] parts of the uninstall log, in the order and under the
// conditions the install run writes them.
#include "engine/actions/UninstallLog.h"

#include <string>

#include "shared/text/Text.h"

namespace actions {
namespace {

constexpr std::string_view kSetup = "Setup";
constexpr int kUninstallTexts = 10;  // [Uninstall] "0".."9"  -> [Messages]
constexpr int kUpdaterTexts = 29;    // [Updater]   "0".."28" -> [Updater]
// Language texts mark line breaks with "%n" or "<#>"; the log stores both as "<#>".

}  // namespace

void WriteGeneralKeys(UninstallLog& log, const ini::IniDocument& config, const ini::IniDocument& languageFile,
                      const GeneralValues& values, const std::function<std::string(std::string_view)>& expand) {
    auto flag = [&](std::string_view key) { return config.ReadFlag(kSetup, key, false); };
    auto expandedKey = [&](std::string_view key) { return expand(config.ReadString(kSetup, key)); };

    // An update that must not change the installed product's name and version keeps them, and the
    // texts of the installed language with them.
    const bool keepProduct = flag("UpgradeMode") && flag("CheckNoUpdate");

    if (!keepProduct) {
        log.SetGeneral("AppName", expand("<AppName>"));
        log.SetGeneral("AppVersion", expand("<AppVersion>"));
    }
    log.SetGeneral("GUID", expand("<GUID>"));
    log.SetGeneralFlag("CurrentUser", values.currentUser);
    log.SetGeneralFlag("Admin", values.admin);
    log.SetGeneralFlag("x64", values.package64);
    log.SetGeneral("InstallDir", values.installDir);
    if (!values.mainExecutable.empty()) log.SetGeneral("MainExecutable", values.mainExecutable);
    log.SetGeneral("ProgramGroupDir", expand("<PROGRAMGROUP>"));

    if (values.createUninstaller) {
        log.SetGeneralFlag("SilentMode", flag("SilentUninstall"));
        log.SetGeneralFlag("UninstallForce", flag("UninstallForce"));
        log.SetGeneralFlag("UninstallRestart", flag("UninstallRestart"));
        log.SetGeneral("UninstallSettingsCommand",
                       flag("UninstallSettings") ? expandedKey("UninstallSettingsCommand") : std::string());
        log.SetGeneral("UninstallURL", flag("VisitUninstallPage") ? expandedKey("UninstallURL") : std::string());
        log.SetGeneralFlag("CloseMainExe", flag("CloseMainExe"));
        if (flag("UninstallCloseApp")) {
            log.SetGeneral("CloseApp", expandedKey("UninstallCloseAppFile"));
            log.SetGeneral("CloseAppName", expandedKey("UninstallCloseAppText"));
        }
    }

    if (flag("Updater")) {
        log.SetGeneral("UpdateURL", expandedKey("UpdateURL"));
        for (std::string_view key :
             {"CheckUpdaterTitle", "CheckUseDownloader", "UpdaterNewDialog", "AllowChangeUpdate", "AutoCheckUpdate"})
            log.SetGeneralFlag(key, flag(key));
        const bool autoCheck = flag("AutoCheckUpdate");
        log.SetGeneralInteger("UpdateFrequency", autoCheck ? config.ReadInteger(kSetup, "UpdateFrequency", -1) : 0);
        if (autoCheck && flag("AutoSilentUpdate")) log.SetGeneralFlag("AutoSilentUpdate", true);
        if (flag("CheckUpdateOnLaunch")) log.SetGeneralFlag("CheckUpdateOnLaunch", true);
        const bool smart = flag("CheckSmartNotification");
        log.SetGeneralFlag("CheckSmartNotification", smart);
        if (smart) log.SetGeneralInteger("UpdateSmartMethod", config.ReadInteger(kSetup, "UpdateSmartMethod", 0));
        log.SetGeneral("CheckUpdaterParam", expandedKey("CheckUpdaterParam"));
        std::string parameters = config.ReadString(kSetup, "UpdaterParameters");
        if (!parameters.empty()) log.SetGeneral("UpdaterParameters", expand(parameters));
    }

    if (keepProduct) return;
    for (int i = 0; i < kUninstallTexts; ++i) {
        std::string key = std::to_string(i);
        log.SetText("Messages", key, expand(text::ExpandLanguageLineBreaks(languageFile.ReadString("Uninstall", key))));
    }
    for (int i = 0; i < kUpdaterTexts; ++i) {
        std::string key = std::to_string(i);
        log.SetText("Updater", key, expand(text::ExpandLanguageLineBreaks(languageFile.ReadString("Updater", key))));
    }
}

}  // namespace actions
