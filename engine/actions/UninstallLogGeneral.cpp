// The [General], [Messages] and [Updater] parts of the uninstall log, in the order and under the
// conditions the install run writes them.
#include <string>

#include "engine/actions/UninstallLog.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

namespace keys = logformat::general;
namespace setup = setupkeys;

// The language file's sections whose texts the log carries for the uninstaller ([Uninstall] into
// [Messages]) and the update checker ([Updater] into [Updater]).
constexpr std::string_view kUninstallTexts = "Uninstall";
constexpr std::string_view kUpdaterTexts = "Updater";

// Language texts mark line breaks with "%n" or "<#>"; the log stores both as "<#>".
void CopyTexts(UninstallLog& log, std::string_view logSection, const ini::IniDocument& languageFile,
               std::string_view languageSection, int count,
               const std::function<std::string(std::string_view)>& expand) {
    // Keys "0" to count-1 are all written, including any the language file lacks. Line-break
    // markers are converted before expand runs.
    for (int i = 0; i < count; ++i) {
        std::string key = std::to_string(i);
        log.SetText(logSection, key,
                    expand(text::ExpandLanguageLineBreaks(languageFile.ReadString(languageSection, key))));
    }
}

}  // namespace

void WriteGeneralKeys(UninstallLog& log, const ini::IniDocument& config, const ini::IniDocument& languageFile,
                      const GeneralValues& values, const std::function<std::string(std::string_view)>& expand) {
    // Each reader falls back to the default held in the key descriptor. Text keys are expanded
    // after reading.
    auto flag = [&](const setup::FlagKey& key) { return config.ReadFlag(key.section, key.name, key.def); };
    auto integer = [&](const setup::IntKey& key) { return config.ReadInteger(key.section, key.name, key.def); };
    auto expandedKey = [&](const setup::TextKey& key) { return expand(config.ReadString(key.section, key.name)); };

    // An update that must not change the installed product's name and version keeps them, and the
    // texts of the installed language with them.
    const bool keepProduct = flag(setup::kUpgradeMode) && flag(setup::kCheckNoUpdate);

    // Under keepProduct these keys are not written, so any values already in the log stay.
    if (!keepProduct) {
        log.SetGeneral(keys::kAppName, expand("<AppName>"));
        log.SetGeneral(keys::kAppVersion, expand("<AppVersion>"));
    }
    log.SetGeneral(keys::kGuid, expand("<GUID>"));
    log.SetGeneralFlag(keys::kCurrentUser, values.currentUser);
    log.SetGeneralFlag(keys::kAdmin, values.admin);
    log.SetGeneralFlag(keys::kX64, values.package64);
    log.SetGeneral(keys::kInstallDir, values.installDir);
    // An empty main executable leaves the key out rather than writing it empty.
    if (!values.mainExecutable.empty()) log.SetGeneral(keys::kMainExecutable, values.mainExecutable);
    log.SetGeneral(keys::kProgramGroupDir, expand("<PROGRAMGROUP>"));

    // Uninstaller keys are written only when an uninstaller is created. The settings command and
    // URL are written empty when their flag is off, while the two close-app keys are left out
    // entirely.
    if (values.createUninstaller) {
        log.SetGeneralFlag(keys::kSilentMode, flag(setup::kSilentUninstall));
        log.SetGeneralFlag(keys::kUninstallForce, flag(setup::kUninstallForce));
        log.SetGeneralFlag(keys::kUninstallRestart, flag(setup::kUninstallRestart));
        log.SetGeneral(keys::kUninstallSettingsCommand,
                       flag(setup::kUninstallSettings) ? expandedKey(setup::kUninstallSettingsCommand) : std::string());
        log.SetGeneral(keys::kUninstallUrl,
                       flag(setup::kVisitUninstallPage) ? expandedKey(setup::kUninstallUrl) : std::string());
        log.SetGeneralFlag(keys::kCloseMainExe, flag(setup::kCloseMainExe));
        if (flag(setup::kUninstallCloseApp)) {
            log.SetGeneral(keys::kCloseApp, expandedKey(setup::kUninstallCloseAppFile));
            log.SetGeneral(keys::kCloseAppName, expandedKey(setup::kUninstallCloseAppText));
        }
    }

    if (flag(setup::kUpdater)) {
        log.SetGeneral(keys::kUpdateUrl, expandedKey(setup::kUpdateUrl));
        const std::pair<std::string_view, setup::FlagKey> copied[] = {
            {keys::kCheckUpdaterTitle, setup::kCheckUpdaterTitle},
            {keys::kCheckUseDownloader, setup::kCheckUseDownloader},
            {keys::kUpdaterNewDialog, setup::kUpdaterNewDialog},
            {keys::kAllowChangeUpdate, setup::kAllowChangeUpdate},
            {keys::kAutoCheckUpdate, setup::kAutoCheckUpdate},
        };
        // These five flags go to their log keys unchanged.
        for (const auto& [logKey, setupKey] : copied) log.SetGeneralFlag(logKey, flag(setupKey));
        const bool autoCheck = flag(setup::kAutoCheckUpdate);
        // UpdateFrequency is always written here. It is 0 when automatic checks are off, whatever
        // frequency is configured.
        log.SetGeneralInteger(keys::kUpdateFrequency, autoCheck ? integer(setup::kUpdateFrequency) : 0);
        // These two keys are written only as true; when off they are left out rather than written
        // as 0.
        if (autoCheck && flag(setup::kAutoSilentUpdate)) log.SetGeneralFlag(keys::kAutoSilentUpdate, true);
        if (flag(setup::kCheckUpdateOnLaunch)) log.SetGeneralFlag(keys::kCheckUpdateOnLaunch, true);
        const bool smart = flag(setup::kCheckSmartNotification);
        log.SetGeneralFlag(keys::kCheckSmartNotification, smart);
        if (smart) log.SetGeneralInteger(keys::kUpdateSmartMethod, integer(setup::kUpdateSmartMethod));
        log.SetGeneral(keys::kCheckUpdaterParam, expandedKey(setup::kCheckUpdaterParam));
        // The raw setting is read first so that an empty value leaves the key out.
        // CheckUpdaterParam, by contrast, is always written.
        std::string parameters = config.ReadString(setup::kUpdaterParameters.section, setup::kUpdaterParameters.name);
        if (!parameters.empty()) log.SetGeneral(keys::kUpdaterParameters, expand(parameters));
    }

    // Only the language texts are skipped; every key above has already been written.
    if (keepProduct) return;
    CopyTexts(log, logformat::kMessages, languageFile, kUninstallTexts, logformat::kMessageCount, expand);
    CopyTexts(log, logformat::kUpdater, languageFile, kUpdaterTexts, logformat::kUpdaterTextCount, expand);
}

}  // namespace actions
