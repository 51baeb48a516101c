// Resolvers of the built-in variables and the engine's expansion context: ExpandText over the run
// state, the variable state and the system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/actions/BuiltInNames.h"
#include "engine/actions/ExpandText.h"
#include "engine/actions/SystemQueries.h"
#include "engine/actions/VariableState.h"
#include "engine/core/RunState.h"

namespace actions {

// Everything a resolver may consult.
struct VariableRun {
    engine::RunState& state;
    VariableState& vars;
    SystemQueries& system;
};

// The value of built-in variable `index` (position in kBuiltInNames) at this moment, with one
// trailing backslash removed; nullopt when its resolver fails (a known folder Windows does not
// report).
std::optional<std::string> ResolveBuiltInVariable(size_t index, const VariableRun& run);
inline std::optional<std::string> ResolveBuiltInVariable(BuiltIn which, const VariableRun& run) {
    return ResolveBuiltInVariable(static_cast<size_t>(which), run);
}

// The package's registry view: 64-bit for a 64-bit package.
bool PackageView64(const engine::RunState& state);

class RunExpansion : public ExpansionContext {
public:
    explicit RunExpansion(const VariableRun& run) : run_(run) {}

    bool ComponentsEnabled() const override;
    std::optional<bool> ComponentTicked(int number) const override;
    std::string LastExitCode() const override;
    const std::vector<std::string>& AuthorVariables() const override;
    std::optional<std::string> BuiltInValue(size_t index) override;
    std::string EnvironmentVariable(const std::string& name) const override;

private:
    VariableRun run_;
};

std::string ExpandText(std::string_view text, const VariableRun& run);

}  // namespace actions
