// The install actions of this engine on Windows; each kind of action lives in its own file.
#pragma once

#include "engine/actions/AssociationActions.h"
#include "engine/actions/CommandActions.h"
#include "engine/actions/EnvironmentActions.h"
#include "engine/actions/InstallRunActions.h"
#include "engine/actions/InstalledProgramEntry.h"
#include "engine/actions/OtherRegistrations.h"
#include "engine/actions/RegistryActions.h"
#include "engine/actions/ShortcutActions.h"

namespace actions {

// Maps each InstallActions hook to the free function of the same name, so the install run reaches
// every kind of action through one object. The class holds no state and adds no logic: each
// result, including whether the run continues, comes from the function it forwards to.
class EngineActions : public InstallActions {
public:
    ActionResult CreateShortcuts(InstallContext& context) override { return actions::CreateShortcuts(context); }
    ActionResult ApplyAssociations(InstallContext& context) override { return actions::ApplyAssociations(context); }
    // The record's fields pass through unchanged; ApplyRegistryRecord reads and checks them.
    ActionResult ApplyRegistryRecord(InstallContext& context, const std::vector<std::string>& fields) override {
        return actions::ApplyRegistryRecord(context, fields);
    }
    ActionResult ApplyIniValues(InstallContext& context) override { return actions::ApplyIniValues(context); }
    ActionResult ApplyEnvironment(InstallContext& context) override { return actions::ApplyEnvironment(context); }
    ActionResult ApplyOtherRegistrations(InstallContext& context) override {
        return actions::ApplyOtherRegistrations(context);
    }
    ActionResult RunCommandsAfterInstall(InstallContext& context) override {
        return actions::RunCommandsAfterInstall(context);
    }
    ActionResult RegisterInstalledProgram(InstallContext& context) override {
        return actions::RegisterInstalledProgram(context);
    }
};

}  // namespace actions
