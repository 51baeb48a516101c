// The product's entry in Programs and Features: its key below the scope's Uninstall key, in the
// package's registry view, and the values it holds. The decisions are portable
// (InstalledProgramEntry.cpp); InstalledProgramEntry_win.cpp writes the key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/InstallRunActions.h"
#include "shared/win/Registry.h"

namespace engine {
struct RunState;
}

namespace actions {

// Below HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE; every installed program has a key here.
inline constexpr std::string_view kUninstallListKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The entry's key name: the GUID; with several versions side by side ([Setup] "IfInstalled" 3)
// and that key taken, the GUID + "_vi" + the first of 1..9 not taken, or the plain GUID when all
// are. Nothing when the GUID is empty or holds a backslash: the key would be the list itself, or a
// key inside another one, and the uninstaller would delete it with everything below.
std::optional<std::string> EntryKeyName(const std::string& guid, bool sideBySide,
                                        const std::function<bool(const std::string& name)>& taken);

// A value of the entry: a text or a DWORD.
struct EntryValue {
    std::string name;
    std::string text;
    std::optional<uint32_t> number;  // set for a DWORD
    bool operator==(const EntryValue&) const = default;
};

// What the entry's key already holds as "EstimatedSize" (read in overwrite mode).
struct PreviousSize {
    enum class State { Absent, Unreadable, Present } state = State::Absent;
    uint32_t kib = 0;
};

// "EstimatedSize" in KiB: the total size truncated; in overwrite mode added to the previous value,
// nothing when there is none, the computed size when it cannot be read. At most 0xFFFFFFFF.
std::optional<uint32_t> EstimatedSizeKib(uint64_t totalBytes, bool overwriteMode, const PreviousSize& previous);

// What the values need from the system.
class EntryQueries {
public:
    virtual ~EntryQueries() = default;
    virtual bool FileExists(const std::string& path) = 0;
    virtual std::string Today() = 0;  // "yyyymmdd"
    virtual PreviousSize EstimatedSize() = 0;
};

// The values in the order they are written, with their conditions.
std::vector<EntryValue> EntryValues(engine::RunState& state, EntryQueries& queries);

// The scope's root: HKEY_CURRENT_USER for the current user, else HKEY_LOCAL_MACHINE.
reg::Root EntryRoot(const engine::RunState& state);
// The package's view: the 64-bit one for a 64-bit package, else the 32-bit one.
reg::View EntryView(const engine::RunState& state);

ActionResult RegisterInstalledProgram(InstallContext& context);

}  // namespace actions
