/*
 * Pairs the Windows system queries and dialogs with an empty variable state.
 */
#include "engine/actions/VariableSteps.h"

namespace actions {

VariableServices WindowsVariableServices() {
    VariableServices services;
    services.system = MakeWindowsSystemQueries();
    services.dialogs = MakeWindowsVariableDialogs();
    return services;
}

}  // namespace actions
