// Registry records and INI values: written in the view and encoding each record asks for, and
// recorded in the uninstall log for the uninstaller to undo. The decisions are portable; the
// registry itself is reached through RegistryAccess (RegistryActions_win.cpp), files through the
// install run's InstallSystem.
#pragma once

#include <string>

#include "engine/actions/InstallRunActions.h"
#include "engine/actions/RegistryRecord.h"

namespace actions {

// The registry as the registry action uses it: one key (root, path, view) at a time.
class RegistryAccess {
public:
    virtual ~RegistryAccess() = default;
    virtual bool KeyExists(reg::Root root, const std::string& path, reg::View view) = 0;
    // Creates the key with its missing levels; true when it can be written afterwards.
    virtual bool CreateKey(reg::Root root, const std::string& path, reg::View view) = 0;
    virtual bool ValueExists(reg::Root root, const std::string& path, reg::View view, const std::string& name) = 0;
    virtual bool WriteValue(reg::Root root, const std::string& path, reg::View view, const std::string& name,
                            const RegistryData& data) = 0;
};

// One registry record of seven fields: a [Registry] entry or a Run key of the install run. Stop
// when a key or value could not be written and the person installing declined to go on.
ActionResult ApplyRegistryRecord(InstallContext& context, const std::vector<std::string>& fields);
ActionResult ApplyRegistryRecord(InstallContext& context, RegistryAccess& registry,
                                 const std::vector<std::string>& fields);

// [INI], in key order.
ActionResult ApplyIniValues(InstallContext& context);

}  // namespace actions
