/*
 * Decides, without touching the system, what each [Shortcuts] record becomes. It checks whether
 * the Additional Tasks boxes let the record through, adjusts the location placeholders for the
 * install scope, renames a side-by-side desktop link, and builds the expanded link fields, routing
 * the main program's link through the updater. LinkFromRecord adjusts the location before
 * expanding it, so names such as "<CommonDesktop>" are still there for the text replacements to
 * find. The file also sets the run-as-administrator flag in saved link bytes, and builds the
 * compatibility registry record that the Windows side falls back to.
 */
#include "engine/actions/ShortcutActions.h"

#include <array>
#include <charconv>
#include <utility>

#include "shared/text/Text.h"

namespace actions {
namespace {

// Both arguments must already be upper case. Callers upper-case the record text and pass
// upper-case literals.
bool Contains(std::string_view upperText, std::string_view upperNeedle) {
    return upperText.find(upperNeedle) != std::string_view::npos;
}

// Per-user location names and their all-users counterparts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kScopeLocations{{
    {"<Desktop>", "<CommonDesktop>"},
    {"<StartMenu>", "<CommonStartMenu>"},
    {"<ProgramsMenu>", "<CommonProgramsMenu>"},
    {"<StartUp>", "<CommonStartUp>"},
}};

// Only the first match is replaced, and the input comes back unchanged when there is none. For
// example, "<commondesktop>\A.lnk" with "<CommonDesktop>" to "<Desktop>" gives "<Desktop>\A.lnk".
std::string ReplaceFirstNoCase(std::string_view s, std::string_view from, std::string_view to) {
    size_t at = text::FindNoCase(s, from);
    if (at == std::string::npos) return std::string(s);
    return std::string(s.substr(0, at)) + std::string(to) + std::string(s.substr(at + from.size()));
}

}  // namespace

bool MentionsStartMenu(std::string_view recordText) {
    std::string upper = text::UpperCase(recordText);
    // The needles end in ">" with no "<", so the all-users names "<CommonStartMenu>" and
    // "<CommonProgramsMenu>" match as well. "DESKTOP>" likewise covers "<CommonDesktop>".
    return Contains(upper, "PROGRAMGROUP>") || Contains(upper, "PROGRAMSMENU>") || Contains(upper, "STARTMENU>");
}

bool MentionsDesktop(std::string_view recordText) { return Contains(text::UpperCase(recordText), "DESKTOP>"); }

// A record that mentions both locations is made only when both boxes are ticked.
bool TaskBoxesAllow(std::string_view recordText, bool startMenuTicked, bool desktopTicked) {
    if (!startMenuTicked && MentionsStartMenu(recordText)) return false;
    if (!desktopTicked && MentionsDesktop(recordText)) return false;
    return true;
}

std::string LocationForScope(std::string_view linkPath, bool currentUserScope, bool administrator) {
    std::string path(linkPath);
    if (currentUserScope && !administrator) {
        for (const auto& [user, common] : kScopeLocations) path = ReplaceFirstNoCase(path, common, user);
    } else if (!currentUserScope && administrator) {
        // "<Desktop>" is not found inside "<CommonDesktop>": the names start with "<".
        for (const auto& [user, common] : kScopeLocations) path = ReplaceFirstNoCase(path, user, common);
    }
    // The other two combinations, current-user with administrator rights and all-users without
    // them, keep the path as written.
    return path;
}

std::string SideBySideLinkPath(std::string_view linkPath, std::string_view productText) {
    // Only a link named "<AppName>.lnk" placed directly in a desktop folder, per-user or common,
    // is renamed. For example, "<Desktop>\<AppName>.lnk" with product text "Tool 2.0" becomes
    // "<Desktop>\Tool 2.0.lnk".
    if (!Contains(text::UpperCase(linkPath), "DESKTOP>\\<APPNAME>.LNK")) return std::string(linkPath);
    return ReplaceFirstNoCase(linkPath, "<AppName>.lnk", std::string(productText) + ".lnk");
}

int ShowCommandFor(std::string_view showField) {
    if (text::EqualsNoCase(showField, "MAXIMIZED")) return kShowMaximized;
    if (text::EqualsNoCase(showField, "MINIMIZED")) return kShowMinNoActivate;
    return kShowNormal;
}

int NumberOrZero(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must consume the whole text. "12x" gives 0 and "-2" gives -2, while "+2" gives 0
    // because std::from_chars accepts no plus sign.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

ShortcutLink LinkFromRecord(const std::vector<std::string>& fields, const ShortcutSettings& settings,
                            const std::function<std::string(std::string_view)>& expand) {
    // fields.at throws std::out_of_range when the record has fewer than nine fields. The scope and
    // side-by-side steps run on the unexpanded path so that the placeholders still match.
    std::string location = LocationForScope(fields.at(0), settings.currentUserScope, settings.administrator);
    if (settings.sideBySide) location = SideBySideLinkPath(location, settings.productText);
    ShortcutLink link;
    link.path = expand(location);
    link.target = expand(fields.at(1));
    link.description = expand(fields.at(2));
    link.parameters = expand(fields.at(3));
    link.workingFolder = expand(fields.at(4));
    link.iconFile = expand(fields.at(5));
    // The icon index, show mode and run-as-administrator fields are used as written, without
    // expansion.
    link.iconIndex = NumberOrZero(fields.at(6));
    link.showCommand = ShowCommandFor(fields.at(7));
    link.runAsAdministrator = text::EqualsNoCase(fields.at(8), "YES");
    // The comparison uses the expanded target and ignores case, and an empty target never matches.
    // The icon and parameters read link.target before the next line overwrites it, so the order of
    // these three assignments matters.
    if (settings.updateOnLaunch && !link.target.empty() && text::EqualsNoCase(link.target, settings.mainExecutable)) {
        link.iconFile = link.target;
        link.parameters = "/L \"" + link.target + "\"";
        link.target = settings.installDir + "\\Updater.exe";
    }
    return link;
}

bool SetRunAsAdministratorFlag(std::string& linkBytes) {
    // ShellLinkHeader: HeaderSize 0x0000004C, LinkCLSID 00021401-0000-0000-C000-000000000046,
    // then LinkFlags (little-endian) at offset 20.
    static constexpr unsigned char kHeader[20] = {0x4C, 0, 0,    0, 0x01, 0x14, 0x02, 0, 0, 0,
                                                  0,    0, 0xC0, 0, 0,    0,    0,    0, 0, 0x46};
    constexpr size_t kFlagByte = 21;
    constexpr unsigned char kRunAsUserBit = 0x20;
    // A file shorter than the 0x4C-byte header is rejected before byte 21 is indexed.
    if (linkBytes.size() < 0x4C ||
        linkBytes.compare(0, sizeof kHeader, reinterpret_cast<const char*>(kHeader), sizeof kHeader) != 0)
        return false;
    linkBytes[kFlagByte] = static_cast<char>(static_cast<unsigned char>(linkBytes[kFlagByte]) | kRunAsUserBit);
    return true;
}

std::vector<std::string> RunAsAdministratorRecord(std::string_view target) {
    // The seven fields are read by the registry action: the value name is the target path, the
    // data is "RUNASADMIN", and the value is overwritten, removed on uninstall and written in the
    // default view.
    return {"HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers",
            std::string(target),
            "REG_SZ",
            "RUNASADMIN",
            "Yes",
            "Yes",
            "Default"};
}

}  // namespace actions
