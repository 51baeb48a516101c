/*
 * Builds the values of the installed program's Windows uninstall entry: its key name, registry
 * root and view, and a list of named text or number values. EntryKeyName finds a free key name for
 * side-by-side installs, EstimatedSizeKib combines this run's size with an earlier one in
 * overwrite mode, and EntryValues gathers the rest from the run state and configuration. The
 * queries supply file checks, the previously recorded size and today's date; writing the values is
 * left to the caller.
 */
#include "engine/actions/InstalledProgramEntry.h"

#include <algorithm>

#include "engine/core/RunState.h"
#include "shared/version/Version.h"

namespace actions {
namespace {

// Side-by-side names run from "_vi1" to "_vi9".
constexpr int kMaxSideBySide = 9;

EntryValue Text(std::string_view name, std::string text) { return {std::string(name), std::move(text), std::nullopt}; }
// A value without a number is a text value; Number leaves the text empty.
EntryValue Number(std::string_view name, uint32_t number) { return {std::string(name), {}, number}; }

}  // namespace

std::optional<std::string> EntryKeyName(const std::string& guid, bool sideBySide,
                                        const std::function<bool(const std::string& name)>& taken) {
    // An empty GUID, or one with a backslash that would name a subkey, gives no key name.
    if (guid.empty() || guid.find('\\') != std::string::npos) return std::nullopt;
    if (!sideBySide || !taken(guid)) return guid;
    // Example: when "{G}" and "{G}_vi1" are taken and "{G}_vi2" is free, the result is "{G}_vi2";
    // when all nine are taken, the plain GUID is returned and that entry is reused.
    for (int i = 1; i <= kMaxSideBySide; ++i) {
        std::string name = guid + "_vi" + std::to_string(i);
        if (!taken(name)) return name;
    }
    return guid;
}

std::optional<uint32_t> EstimatedSizeKib(uint64_t totalBytes, bool overwriteMode, const PreviousSize& previous) {
    // Bytes are rounded down to KiB, e.g. 5000 bytes give 4; in overwrite mode an Absent previous
    // size leaves the value unwritten and a Present one of 100 gives 104.
    uint64_t kib = totalBytes / 1024;
    if (overwriteMode) {
        if (previous.state == PreviousSize::State::Absent) return std::nullopt;
        if (previous.state == PreviousSize::State::Present) kib += previous.kib;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(kib, UINT32_MAX));
}

reg::Root EntryRoot(const engine::RunState& state) {
    return state.currentUserScope ? reg::Root::CurrentUser : reg::Root::LocalMachine;
}

reg::View EntryView(const engine::RunState& state) { return state.package64 ? reg::View::Bit64 : reg::View::Bit32; }

std::vector<EntryValue> EntryValues(engine::RunState& state, EntryQueries& queries) {
    namespace keys = setupkeys;
    const engine::SetupConfig& config = state.config;
    std::vector<EntryValue> values;
    // An update that keeps the installed product's name keeps its name and version here too.
    if (!(config.Flag(keys::kUpgradeMode) && config.Flag(keys::kCheckNoUpdate))) {
        std::string name = state.Expand("<AppName>");
        std::string version = state.Expand("<AppVersion>");
        // IfInstalled 3 or kUseAppVersion shows the version in the name, e.g. "App 2.1".
        bool withVersion = config.Integer(keys::kIfInstalled) == 3 || state.Option(engine::options::kUseAppVersion);
        values.push_back(Text("DisplayName", withVersion ? name + " " + version : name));
        values.push_back(Text("DisplayVersion", version));
        version::Version parsed = version::ParseVersion(version);
        values.push_back(Number("VersionMajor", static_cast<uint32_t>(parsed[0])));
        values.push_back(Number("VersionMinor", static_cast<uint32_t>(parsed[1])));
    }
    std::string icon = config.Text(keys::kIcon);
    // A configured icon is used only if the expanded file exists; only without a configured icon
    // is the main executable used.
    if (!icon.empty()) {
        icon = state.Expand(icon);
        if (queries.FileExists(icon)) values.push_back(Text("DisplayIcon", icon));
    } else if (!state.mainExecutable.empty()) {
        values.push_back(Text("DisplayIcon", state.mainExecutable));
    }
    values.push_back(Text("InstallLocation", state.installDir));
    if (std::optional<uint32_t> size = EstimatedSizeKib(state.totalSize, state.overwriteMode,
                                                        state.overwriteMode ? queries.EstimatedSize() : PreviousSize{}))
        values.push_back(Number("EstimatedSize", *size));
    values.push_back(Text("InstallDate", queries.Today()));
    values.push_back(Text("HelpLink", state.Expand("<SupportLink>")));
    values.push_back(Text("Publisher", state.Expand("<CompanyName>")));
    values.push_back(Text("UninstallString", state.installDir + "\\" + state.uninstallerFileName));
    values.push_back(Text("URLInfoAbout", state.Expand("<WebSite>")));
    // In the uninstall entry these numbers hide the Modify and Repair choices and keep Remove.
    values.push_back(Number("NoModify", 1));
    values.push_back(Number("NoRepair", 1));
    values.push_back(Number("NoRemove", 0));
    return values;
}

}  // namespace actions
