/*
 * Loads the update checker's settings from an already parsed INI document into one Settings value.
 * ReadSettings takes the [General] keys and one text per index from [Updater]; when a text key is
 * missing it uses the English default with "<AppName>" replaced by the product name. Because of
 * that, appName must be read before the texts. Callers show texts through Text, Title and Fill,
 * and use SettingsFileNames to pick the file to parse.
 */
#include "programs/updater/UpdaterSettings.h"

#include "shared/text/Text.h"

namespace updater {
namespace {

namespace general = logformat::general;

// The English texts, for settings without an [Updater] section ("<AppName>" is replaced).
constexpr std::string_view kDefaultTexts[logformat::kUpdaterTextCount] = {
    "<AppName> Update",
    "Checking for updates...",
    "A new version of <AppName> is available.",
    "Installed version: %s",
    "New version: %s",
    "Do you want to download and install it now?",
    "<AppName> is up to date.",
    "Could not check for updates. Please check your Internet connection.",
    "Downloading the update...",
    "Download complete.",
    "The download failed.",
    "Installing the update...",
    "Close <AppName> before the update is installed.",
    "Update Options",
    "Check for updates automatically",
    "When Windows starts",
    "Every day",
    "Every week",
    "Every month",
    "Install updates silently",
    "Do not tell me about this version again",
    "Change how updates are checked?",
    "Check Now",
    "Download",
    "Later",
    "OK",
    "Cancel",
    "What is new:",
    "Visit the web site",
};

}  // namespace

std::vector<std::string> SettingsFileNames() {
    return {"Uninstall.ini", "Uninstall1.ini", "Uninstall2.ini", "Updater.ini"};
}

std::string Settings::Title() const {
    // With CheckUpdaterTitle set but no AppName, the title still falls back to text 0 rather than
    // an empty string.
    if (productTitle && !appName.empty()) return appName;
    return Text(Txt::Title);
}

std::optional<Settings> ReadSettings(const ini::IniDocument& doc) {
    auto str = [&doc](std::string_view key) { return doc.ReadString(logformat::kGeneral, key); };
    auto flag = [&doc](std::string_view key) { return doc.ReadFlag(logformat::kGeneral, key, false); };
    Settings s;
    s.updateUrl = text::Trim(str(general::kUpdateUrl));
    // The address is trimmed first, so a value of only spaces counts as missing and no settings
    // are returned.
    if (s.updateUrl.empty()) return std::nullopt;
    s.appName = str(general::kAppName);
    s.appVersion = str(general::kAppVersion);
    s.guid = str(general::kGuid);
    s.installDir = str(general::kInstallDir);
    s.addressParameters = text::Trim(str(general::kCheckUpdaterParam));
    // Unlike the other flags, this one is true when the key is absent.
    s.currentUser = doc.ReadFlag(logformat::kGeneral, general::kCurrentUser, true);
    s.productTitle = flag(general::kCheckUpdaterTitle);
    s.useDownloader = flag(general::kCheckUseDownloader);
    s.autoCheck = flag(general::kAutoCheckUpdate);
    s.autoSilent = flag(general::kAutoSilentUpdate);
    s.smartNotification = flag(general::kCheckSmartNotification);
    // With no UpdateFrequency key the value stays -1, the same as the field's default.
    s.frequency = static_cast<int>(doc.ReadInteger(logformat::kGeneral, general::kUpdateFrequency, -1));
    s.smartMethod = static_cast<int>(doc.ReadInteger(logformat::kGeneral, general::kUpdateSmartMethod, 0));
    // The keys are the decimal indexes "0", "1", ... so text 3 (InstalledVersion) comes from key
    // "3". A key that is present but empty is still used as given, not replaced by the default.
    for (int i = 0; i < logformat::kUpdaterTextCount; ++i) {
        std::string key = std::to_string(i);
        s.texts[i] = doc.HasKey(logformat::kUpdater, key)
                         ? text::ExpandLineSeparators(doc.ReadString(logformat::kUpdater, key))
                         : text::ReplaceAll(kDefaultTexts[i], "<AppName>", s.appName);
    }
    return s;
}

std::string Fill(std::string_view text, std::string_view value) {
    std::string out(text);
    // Only the first "%s" is replaced, and the inserted value is not scanned again.
    // Fill("Installed version: %s", "2.1") gives "Installed version: 2.1", and a text with no "%s"
    // comes back unchanged.
    if (size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

}  // namespace updater
