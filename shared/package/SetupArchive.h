// Names of the files that travel in the setup archive, which the builder writes and the engine
// unpacks into its setup temporary folder, and of the data archive's copy there. The configuration
// "visetup.ini" is setupkeys::kSetupIniName.
#pragma once

#include <string>
#include <string_view>

namespace package {

inline constexpr std::string_view kUninstallerEntry = "Uninstall.exe";
inline constexpr std::string_view kUpdaterEntry = "Updater.exe";
// The update checker's settings; also the name the uninstall log is installed under when the
// package has an update checker but no uninstaller.
inline constexpr std::string_view kUpdaterIniEntry = "Updater.ini";
inline constexpr std::string_view kDownloaderEntry = "Downloader.exe";
inline constexpr std::string_view kSevenZipEntry = "7za.exe";
inline constexpr std::string_view kWizardBitmapEntry = "viwizard.bmp";
inline constexpr std::string_view kHeaderBitmapEntry = "viheader.bmp";
inline constexpr std::string_view kLogoBitmapEntry = "vilogo.bmp";

// A setup language's file: the language name followed by "vi.lng", e.g. "Germanvi.lng".
inline constexpr std::string_view kLanguageEntrySuffix = "vi.lng";
inline std::string LanguageEntryName(std::string_view language) {
    return std::string(language) + std::string(kLanguageEntrySuffix);
}

// The data archive, copied out of the package into the setup temporary folder before its files are
// installed.
inline constexpr std::string_view kDataArchiveCopy = "vidatafile.zip";

}  // namespace package
