/*
 * Turns an [Extensions] record into the keys and values of one association, picks the registry
 * root for it, and classifies the file type an extension named before the installation. Nothing
 * here touches the registry: the Windows side reads the previous values, passes them in and writes
 * what these functions return.
 */
#include "engine/actions/AssociationActions.h"

#include "engine/actions/ShortcutActions.h"
#include "shared/text/Text.h"

namespace actions {

std::optional<Association> AssociationFromRecord(const std::vector<std::string>& fields,
                                                 const std::function<std::string(std::string_view)>& expand) {
    // The record needs at least five fields, since at() is used on indexes 0 to 4.
    const std::string& extension = fields.at(0);
    if (extension.empty() || extension.find('\\') != std::string::npos) return std::nullopt;
    Association a;
    a.extension = extension;
    a.extensionKey = std::string(kClassesKey) + "\\." + extension;
    a.fileType = extension + "file";
    a.fileTypeKey = std::string(kClassesKey) + "\\" + a.fileType;
    std::string program = expand(fields.at(1));
    a.description = expand(fields.at(2));
    std::string icon = expand(fields.at(3));
    // With no icon file, the program's first icon is used. For example, an empty icon field and
    // the program "C:\A\a.exe" give "C:\A\a.exe,0".
    a.defaultIcon = icon.empty() ? program + ",0" : icon + "," + std::to_string(NumberOrZero(fields.at(4)));
    a.openCommand = program + " \"%1\"";
    return a;
}

reg::Root AssociationRoot(bool currentUserScope, bool administrator) {
    return !currentUserScope && administrator ? reg::Root::LocalMachine : reg::Root::CurrentUser;
}

PreviousType ClassifyPreviousType(std::string_view previousType, const Association& a,
                                  const std::optional<std::string>& sameNameCommand) {
    if (previousType.empty()) return PreviousType::None;
    if (!text::EqualsNoCase(previousType, a.fileType)) return PreviousType::Foreign;
    // A same-named type whose command could not be read (nullopt) counts as ours. Only a command
    // that differs from ours makes it foreign.
    return sameNameCommand && !text::EqualsNoCase(*sameNameCommand, a.openCommand) ? PreviousType::Foreign
                                                                                   : PreviousType::Ours;
}

}  // namespace actions
