// File associations: the extension's and its file type's keys below the scope's Classes key.
//
// An [Extensions] record has five fields: extension without the dot (used as written), program,
// description, icon file and icon index. Extension E gets the key ".E" whose default value names
// the file type "Efile"; the file type holds the description, "DefaultIcon" and
// "shell\open\command". The decisions below are portable; AssociationActions_win.cpp writes them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/InstallRunActions.h"
#include "shared/win/Registry.h"

namespace actions {

// [Extensions], in key order; the caller notifies the shell afterwards.
ActionResult ApplyAssociations(InstallContext& context);

// Below the root's Classes key: "SOFTWARE\Classes".
inline constexpr std::string_view kClassesKey = "SOFTWARE\\Classes";

struct Association {
    std::string extension;     // as written, without the dot
    std::string extensionKey;  // "SOFTWARE\Classes\.E"
    std::string fileType;      // "Efile"
    std::string fileTypeKey;   // "SOFTWARE\Classes\Efile"
    std::string description;
    std::string defaultIcon;  // "icon,index", or "program,0" without an icon file
    std::string openCommand;  // program + " \"%1\"" (the program itself is not quoted)
};

// Nothing for an extension that cannot name one key: empty, or holding a backslash.
std::optional<Association> AssociationFromRecord(const std::vector<std::string>& fields,
                                                 const std::function<std::string(std::string_view)>& expand);

// HKEY_LOCAL_MACHINE only for an all-users install with administrator rights.
reg::Root AssociationRoot(bool currentUserScope, bool administrator);

// What the file type the extension named before the installation is: none, our own (a later run of
// the same package), or another program's, which is saved as "<type>_copy" and given back at
// uninstallation. A type of our own name counts as another program's when its open command is not
// ours (Windows' own "txtfile" for the extension txt, say); sameNameCommand is that command, read
// only when the names agree.
enum class PreviousType { None, Ours, Foreign };
PreviousType ClassifyPreviousType(std::string_view previousType, const Association& a,
                                  const std::optional<std::string>& sameNameCommand);

}  // namespace actions
