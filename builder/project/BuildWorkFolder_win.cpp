/*
 * Chooses the Windows work folder on the desktop. It first removes a folder that an earlier run
 * remembered in the current user's settings key, then draws a new name and stores that name for
 * the next start.
 */
#include <windows.h>
#include <shlobj.h>

#include <random>

#include "builder/project/BuildWorkFolder.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace project {
namespace {

constexpr std::string_view kSettingsKey = "Software\\Kestrova\\Velmar Installer\\Settings";
constexpr std::string_view kRememberedValue = "VITMPDIR";

std::string DesktopFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return text::WideToUtf8(path);
}

}  // namespace

BuildWorkFolder::BuildWorkFolder() {
    const std::string desktop = DesktopFolder();
    // Without a desktop, path_ stays empty and nothing is removed or remembered.
    if (desktop.empty()) return;
    // A leftover of an earlier run is removed only from the desktop and only when the settings exist.
    if (std::optional<reg::Key> settings = reg::Key::Open(reg::Root::CurrentUser, kSettingsKey)) {
        std::optional<std::string> leftover = settings->ReadString(kRememberedValue);
        if (leftover && fs::DirectoryExists(*leftover) && IsInsideFolder(*leftover, desktop)) {
            RemoveBuildWorkFolder(*leftover);
        }
    }
    // random_device feeds a uniform draw from 0 to 99, so the names run from VIBUILD0 to
    // VIBUILD99.
    std::random_device source;
    std::uniform_int_distribution<int> number(0, 99);
    path_ = BuildWorkFolderName(
        desktop, [&] { return number(source); }, fs::DirectoryExists);
    // Create opens the key or makes it, so the name is stored even on a first run.
    if (std::optional<reg::Key> settings = reg::Key::Create(reg::Root::CurrentUser, kSettingsKey)) {
        settings->WriteString(kRememberedValue, path_);
    }
}

}  // namespace project
