// Other registrations: libraries, .NET assemblies, type libraries, fonts, the screen saver and the
// wallpaper.
//
// Which tool runs with which arguments, the checks, messages and records are portable; the few
// Windows calls that are not a program start (type libraries, the font table, the wallpaper) are a
// RegistrationSystem, which OtherRegistrations_win.cpp gives for Windows. Libraries and assemblies
// are registered by their tools in processes of their own, never loaded into the engine.
#pragma once

#include <optional>
#include <string>

#include "engine/actions/InstallRunActions.h"

namespace actions {

class RegistrationSystem {
public:
    enum class TypeLibraryResult { Registered, NotLoaded, Failed };

    virtual ~RegistrationSystem() = default;
    // Loads the type library from the file and registers it with the file's folder as help folder.
    virtual TypeLibraryResult RegisterTypeLibrary(const std::string& file) = 0;
    // Adds the font file to the system font table until the next restart and, when that worked,
    // tells the top-level windows that the fonts changed.
    virtual bool AddFont(const std::string& file) = 0;
    // Sets "Wallpaper" = file and "TileWallpaper" = "0" in HKEY_CURRENT_USER "Control Panel\Desktop"
    // (write failures ignored) and gives the wallpaper set before ("" when none); nothing when the key
    // cannot be opened. Either way Windows is then asked to apply the setting.
    virtual std::optional<std::string> ReplaceWallpaper(const std::string& file) = 0;
};

// Applies [Others] in key order; emptied records (files that were not installed) are ignored.
ActionResult ApplyRegistrationRecords(InstallContext& context, RegistrationSystem& registrations);

// [Others], in key order, on this machine.
ActionResult ApplyOtherRegistrations(InstallContext& context);

}  // namespace actions
