// Carries out the steps of a removal plan on this machine. Every step is attempted; what could not
// be removed is collected for the closing message instead of stopping the removal.
#pragma once

#include <string>
#include <vector>

#include "uninstaller/RemovalPlan.h"

namespace uninstall {

struct ExecutionContext {
    bool x64 = false;          // registry view "D" is the 64-bit view
    bool currentUser = false;  // environment level "D" is the user's
    bool silent = false;
    std::string regAsmExe;
    int lastExitCode = -1;  // of the last command waited for; "<ExitCode>" in later commands
    std::vector<std::string> leftovers;
    bool restartNeeded = false;  // a file in use was left for removal at restart
    bool environmentChanged = false;
    bool fontsChanged = false;
    bool cancelled = false;  // the user declined to close the running program
};

// Returns false when the step failed (the item is then in leftovers).
bool CarryOut(const Step& step, ExecutionContext& context);
// Announces what changed once, after all steps (environment, fonts).
void FinishExecution(ExecutionContext& context);

// The machine's folders an uninstaller never removes, for PlanOptions::protectedFolders.
paths::ProtectedFolders SystemFolders();

}  // namespace uninstall
