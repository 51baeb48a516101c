// The update checker's settings: the [General] and [Updater] sections of the uninstall log beside it,
// or the "Updater.ini" the build writes for a check before installation (its [General] only; the
// texts then are the English defaults).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ini/IniDocument.h"
#include "shared/package/UninstallLogFormat.h"

namespace updater {

// The files looked for beside Updater.exe, first found first: the logs of the three uninstaller
// names, then "Updater.ini".
std::vector<std::string> SettingsFileNames();

// The [Updater] texts by their key.
enum class Txt {
    Title = 0,
    Checking = 1,
    NewVersion = 2,
    InstalledVersion = 3,  // "%s": the installed version
    OfferedVersion = 4,    // "%s": the new version
    InstallNow = 5,
    UpToDate = 6,
    CheckFailed = 7,
    Downloading = 8,
    DownloadFailed = 10,
    SkipVersion = 20,
};

struct Settings {
    std::string appName, appVersion, guid, installDir;
    std::string updateUrl;
    std::string addressParameters;  // CheckUpdaterParam: appended to the new version's address
    bool currentUser = true;
    bool productTitle = false;   // CheckUpdaterTitle
    bool useDownloader = false;  // CheckUseDownloader
    bool autoCheck = false;
    bool autoSilent = false;
    bool smartNotification = false;
    int frequency = -1;
    int smartMethod = 0;
    std::array<std::string, logformat::kUpdaterTextCount> texts;

    std::string Text(Txt which) const { return texts[static_cast<size_t>(which)]; }
    // The window title: the product name with CheckUpdaterTitle, else text 0.
    std::string Title() const;
};

// Nothing when the document names no update address.
std::optional<Settings> ReadSettings(const ini::IniDocument& doc);

// Replaces the first "%s" of a text by value.
std::string Fill(std::string_view text, std::string_view value);

}  // namespace updater
