/*
 * Implements the Destination page's decisions as free functions over the run state and plain
 * strings. Folders are handled as backslash paths: small helpers drop one trailing backslash, give
 * a bare drive its backslash and step to a parent, and Browse's start folder and result are built
 * from them. A component's size comes from its size number or, with "$SIZE", from the SpaceFigures
 * that FiguresOf reads from the configuration. RequiredSpace combines these sizes by method, and
 * FollowComponents stores the result in state.totalSize. ApplyUserInfo compares installDir with
 * ConfiguredFolder before the user values change and computes the folder again afterwards.
 */
#include "engine/wizard/DestinationRules.h"

#include "engine/checks/InstallScope.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Decimal.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

// The language section that the required-space and free-space labels are read from.
constexpr char kDestination[] = "DestinationFolder";

// Drops at most one trailing backslash, so "C:\" becomes "C:" and a doubled backslash keeps one.
std::string WithoutTrailingBackslash(std::string_view path) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

// "C:" gets its backslash: the folder is the drive's root.
std::string AsFolder(std::string path) {
    if (path.size() == 2 && path[1] == ':') path += '\\';
    return path;
}

// "C:\Apps\Tool\" gives "C:\Apps", and "C:\Apps" gives "C:\" through AsFolder. "C:" or a name with
// no backslash gives empty, which ends BrowseStartFolder's climb.
std::string ParentOf(std::string_view path) {
    std::string folder = WithoutTrailingBackslash(path);
    size_t slash = folder.rfind('\\');
    if (slash == std::string::npos) return std::string();
    return AsFolder(folder.substr(0, slash));
}

// The size is put in place of "%s" first, and expansion runs on the finished text.
std::string SpaceText(engine::RunState& state, int key, uint64_t bytes, std::string_view separator) {
    return state.Expand(text::ReplaceAll(state.language.Text(kDestination, key), "%s", FormatSize(bytes, separator)));
}

// The contents are upper-cased before the search, so callers pass the designator in upper case; an
// occurrence anywhere, even inside a longer word, counts.
bool Contains(const engine::ComponentEntry& entry, std::string_view designator) {
    return text::UpperCase(entry.contents).find(designator) != std::string::npos;
}

// "$SIZE" in any letter case means the size comes from the designator the contents name.
bool SizeFromContents(const engine::ComponentEntry& entry) { return text::EqualsNoCase(entry.size, "$SIZE"); }

// A size field that does not parse, or that is 0 or negative, counts as 0.
uint64_t SizeNumber(const engine::ComponentEntry& entry) {
    int64_t n = ini::ParseInteger(entry.size).value_or(0);
    return n > 0 ? static_cast<uint64_t>(n) : 0;
}

// The size a component counts for in the required space (ComponentSize without "$DATAFILE").
uint64_t CountedSize(const engine::ComponentEntry& entry, const SpaceFigures& figures) {
    // A "$SIZE" entry naming "$DATAFILE" counts 0 only when it names none of the designators
    // ComponentSize checks earlier; with "$TOTALFILES" as well, for example, it counts the total.
    if (Contains(entry, "$DATAFILE") && SizeFromContents(entry) && !Contains(entry, "$ALLFILES") &&
        !Contains(entry, "$TOTALFILES") && !Contains(entry, "$SOURCEDIR") && !Contains(entry, "$ADDONFILES"))
        return 0;
    return ComponentSize(entry, figures);
}

}  // namespace

// At most two levels above the parent are tried. For "C:\A\B\C" with nothing existing, the tries
// are "C:\A\B" and then "C:\A", and "C:\" is returned without a check. An empty folder stops the
// climb.
std::string BrowseStartFolder(std::string_view current, const std::function<bool(const std::string&)>& folderExists) {
    std::string folder = ParentOf(text::Trim(current));
    for (int up = 0; up < 2 && !folder.empty() && !folderExists(folder); ++up) folder = ParentOf(folder);
    return folder;
}

std::string BrowseResult(std::string_view current, std::string_view chosen, FolderMode mode) {
    std::string folder = WithoutTrailingBackslash(chosen);
    switch (mode) {
        case FolderMode::AppendName: {
            std::string name = WithoutTrailingBackslash(text::Trim(current));
            // Keeps the name after the last backslash. Current "C:\Program Files\Tool" with choice
            // "D:\Apps\" gives "D:\Apps\Tool". A current "C:\" trims to "C:", whose ':' means
            // nothing is appended.
            name = name.substr(name.rfind('\\') == std::string::npos ? 0 : name.rfind('\\') + 1);
            if (!name.empty() && name.find(':') == std::string::npos) folder += "\\" + name;
            break;
        }
        case FolderMode::Chosen: break;
        // "D:\Data\" becomes "D:" and then "D:\". With no colon in the choice, find gives npos,
        // npos + 1 wraps to 0, and the result is empty.
        case FolderMode::DriveOnly: folder = folder.substr(0, folder.find(':') + 1); break;
        // Returns the trimmed field text unchanged and skips AsFolder.
        case FolderMode::Fixed: return text::Trim(current);
    }
    return AsFolder(folder);
}

std::string FormatSize(uint64_t bytes, std::string_view decimalSeparator) {
    if (bytes == 0) return "0 byte";
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    struct Unit {
        uint64_t size;
        const char* name;
    };
    // Units run from largest to smallest, so the first one not larger than the value is used. Any
    // value from 1024 up matches at least KB.
    const Unit units[] = {{1024ull * 1024 * 1024, "GB"}, {1024ull * 1024, "MB"}, {1024, "KB"}};
    for (const Unit& unit : units) {
        if (bytes < unit.size) continue;
        // Hundredths rounded to the nearest, halves to even (as printf's "%.2f" rounds the exact
        // quotient), in integers: no floating-point formatting code in the engine.
        uint64_t hundredths = bytes / unit.size * 100 + bytes % unit.size * 100 / unit.size;
        // The remainder of the fraction's division is compared with half a unit. For 1030 bytes,
        // hundredths is 100 + 600 / 1024 = 100 and rest is 600; since 1200 > 1024, the result is
        // "1.01 KB". For 1536 bytes the rest is 0, giving "1.50 KB".
        uint64_t rest = bytes % unit.size * 100 % unit.size;
        if (2 * rest > unit.size || (2 * rest == unit.size && hundredths % 2 == 1)) ++hundredths;
        return std::to_string(hundredths / 100) + std::string(decimalSeparator) +
               text::ZeroPadded(hundredths % 100, 2) + " " + unit.name;
    }
    return std::string();
}

std::string FreeSpaceRoot(std::string_view path) {
    // A UNC path such as "\\server\share" has '\' second, so it gives empty.
    if (path.size() < 2 || path[1] != ':') return std::string();
    return std::string(path.substr(0, 2)) + "\\";
}

bool OnLetteredDrive(std::string_view path) {
    // Unlike FreeSpaceRoot, a letter must come before the colon, so "1:" counts as no drive here
    // even though FreeSpaceRoot gives "1:\".
    if (path.size() < 2 || path[1] != ':') return false;
    char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string RequiredSpaceText(engine::RunState& state, uint64_t bytes, std::string_view decimalSeparator) {
    return SpaceText(state, 5, bytes, decimalSeparator);
}

std::string FreeSpaceText(engine::RunState& state, uint64_t bytes, std::string_view decimalSeparator) {
    return SpaceText(state, 6, bytes, decimalSeparator);
}

SpaceFigures FiguresOf(const engine::RunState& state) {
    return {state.config.Size(setupkeys::kTotalSize), state.config.Size(setupkeys::kSourceSize),
            state.config.Size(setupkeys::kAddonSize), state.dataFileSize};
}

uint64_t ComponentSize(const engine::ComponentEntry& entry, const SpaceFigures& figures) {
    // Designators are tested in this order, so contents naming several of them take the first:
    // "$ALLFILES $SOURCEDIR" gives total plus data file.
    if (!SizeFromContents(entry)) return SizeNumber(entry);
    if (Contains(entry, "$ALLFILES")) return figures.total + figures.dataFile;
    if (Contains(entry, "$TOTALFILES")) return figures.total;
    if (Contains(entry, "$SOURCEDIR")) return figures.source;
    if (Contains(entry, "$ADDONFILES")) return figures.addon;
    if (Contains(entry, "$DATAFILE")) return figures.dataFile;
    return 0;
}

std::string ComponentInfo(const engine::ComponentEntry& entry, const SpaceFigures& figures,
                          std::string_view decimalSeparator) {
    uint64_t size = ComponentSize(entry, figures);
    // A size of 0 shows the description alone, even when the description is empty.
    if (size == 0) return entry.description;
    std::string formatted = FormatSize(size, decimalSeparator);
    return entry.description.empty() ? formatted : entry.description + " (" + formatted + ")";
}

uint64_t RequiredSpace(const std::vector<engine::ComponentEntry>& entries, const SpaceFigures& figures,
                       int64_t method) {
    // Any nonzero method sums the ticked entries.
    if (method != 0) {
        uint64_t sum = 0;
        for (const engine::ComponentEntry& entry : entries)
            if (entry.ticked) sum += CountedSize(entry, figures);
        return sum;
    }
    // Example: total 100 and data file 20, with unticked sizes 30 and 200. 120 - 30 leaves 90, and
    // 200 is not below 90, so the result is 0. The clamp keeps the unsigned value from wrapping.
    uint64_t space = figures.total + figures.dataFile;
    for (const engine::ComponentEntry& entry : entries) {
        if (entry.ticked) continue;
        uint64_t size = CountedSize(entry, figures);
        space = size < space ? space - size : 0;
    }
    return space;
}

bool FolderFixed(const engine::RunState& state) {
    // Mode 3 is FolderMode::Fixed.
    return state.config.Integer(setupkeys::kSelectFolderMode) == 3 ||
           state.commandLine.Has(engine::switches::kFixedDestination) || state.overwriteMode;
}

std::string ConfiguredFolder(engine::RunState& state) {
    std::string given = state.commandLine.Value(engine::switches::kDestination);
    // A "/D" value wins even when the scope choice is shown: language selection first, then
    // expansion, then trimming.
    if (!given.empty()) return text::Trim(state.Expand(state.SelectLanguage(given)));
    // A hidden scope choice, or a null key from ScopeFolderKey, falls back to [Setup]
    // "InstallDir".
    const setupkeys::TextKey* key =
        state.scopeChoiceShown
            ? checks::ScopeFolderKey(state.config.Integer(setupkeys::kInstallLevel), state.scopeChoiceItem)
            : nullptr;
    return text::Trim(state.ConfigText(key ? *key : setupkeys::kInstallDir));
}

void ApplyUserInfo(engine::RunState& state, const std::function<void()>& apply) {
    // The comparison must come before apply, because afterwards ConfiguredFolder may already read
    // the new values and no longer match. A fixed folder is never changed here.
    bool follows = !FolderFixed(state) && state.installDir == ConfiguredFolder(state);
    apply();
    if (follows) state.installDir = ConfiguredFolder(state);
}

bool FollowComponents(engine::RunState& state) {
    // Without the flag, or with the list hidden, state.totalSize keeps its value.
    if (!state.config.Flag(setupkeys::kCalcCompoSize) || !state.controls.components.shown) return false;
    state.totalSize = RequiredSpace(state.controls.components.entries, FiguresOf(state),
                                    state.config.Integer(setupkeys::kCalcReqSizeMethod));
    return true;
}

bool ComponentSelectionAccepted(const engine::RunState& state) {
    const engine::ComponentListControl& list = state.controls.components;
    // With the flag set and a shown list that has no entries, the loop finds nothing and the
    // result is false.
    if (!list.shown || !state.config.Flag(setupkeys::kCompoMustSelect)) return true;
    for (const engine::ComponentEntry& entry : list.entries)
        if (entry.ticked) return true;
    return false;
}

}  // namespace wizard
