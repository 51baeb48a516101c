#include "engine/actions/EnvironmentActions.h"

#include "engine/core/RunState.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/ListText.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

using Effect = EnvironmentChangePlan::Effect;
using logformat::EnvironmentChange;
using logformat::EnvironmentLevel;

EnvironmentMode ModeFromText(const std::string& upper) {
    if (upper == "OVERWRITE") return EnvironmentMode::Overwrite;
    if (upper == "APPEND") return EnvironmentMode::Append;
    if (upper == "PREPEND") return EnvironmentMode::Prepend;
    if (upper == "REMOVE") return EnvironmentMode::Remove;
    return EnvironmentMode::Skip;
}

// The list without one separator at each end, as a prepended entry is joined to it.
std::string TrimmedList(std::string list) {
    if (!list.empty() && list.back() == ';') list.pop_back();
    if (!list.empty() && list.front() == ';') list.erase(0, 1);
    return list;
}

std::string InFront(const std::string& entry, const std::string& list) {
    return list.empty() ? entry : entry + ";" + list;
}

bool IsSystemLevel(const EnvironmentRequest& request, bool currentUserScope) {
    return request.level == EnvironmentLevel::System ||
           (request.level == EnvironmentLevel::Default && !currentUserScope);
}

// Carries one request out; false on any failure (the key cannot be opened, a value not written).
bool ApplyRequest(const EnvironmentRequest& request, bool system, EnvironmentStore& store, UninstallLog& log) {
    std::unique_ptr<EnvironmentKey> key = store.Open(system);
    if (!key) return false;
    EnvironmentChangePlan plan = PlanEnvironmentChange(request, key->Read(request.name));
    bool done = plan.effect == Effect::None ||
                (plan.effect == Effect::Write ? key->Write(request.name, plan.value) : key->Delete(request.name));
    if (done && plan.effect != Effect::None && plan.undo && request.recordForUninstall)
        log.AppendEnvironment(*plan.undo);
    return done;
}

void ReportFailure(InstallContext& context, const EnvironmentRequest& request) {
    engine::RunState& state = context.state;
    state.log.AddLine("Access Denied: Unable to set environment variable (" + request.levelText + "): " + request.name);
    state.installedWithError = true;
    if (!state.silent)
        context.ui.ShowActionError(state.Message(engine::msg::kEnvironmentVariableFailed) + " " + request.name +
                                   "\r\n\r\n" + state.Message(engine::msg::kEnvironmentError));
}

}  // namespace

std::optional<EnvironmentRequest> ReadEnvironmentRecord(const std::vector<std::string>& fields, bool uninstallerCreated,
                                                        const std::function<std::string(std::string_view)>& expand) {
    if (fields.size() != setupkeys::kEnvironments.fields) return std::nullopt;
    EnvironmentRequest request;
    request.name = expand(fields[0]);
    request.value = expand(fields[1]);
    request.mode = ModeFromText(text::UpperCase(fields[2]));
    request.recordForUninstall = uninstallerCreated && text::UpperCase(fields[3]) == "YES";
    request.levelText = fields[4];
    // Only the two named levels choose a key; any other text follows the installation's scope and is
    // recorded as "D", which the uninstaller resolves the same way.
    std::string level = text::UpperCase(fields[4]);
    request.level = level == "USER"     ? EnvironmentLevel::User
                    : level == "SYSTEM" ? EnvironmentLevel::System
                                        : EnvironmentLevel::Default;
    // A variable without a name would be the key's default value, which is no variable at all.
    if (request.name.empty()) return std::nullopt;
    return request;
}

EnvironmentChangePlan PlanEnvironmentChange(const EnvironmentRequest& request,
                                            const std::optional<EnvironmentValue>& current) {
    const bool isPath = text::EqualsNoCase(request.name, "PATH");
    EnvironmentChangePlan plan;
    auto undo = [&](EnvironmentChange change, std::string text) {
        plan.undo = logformat::EnvironmentRecord{change, request.level, request.name, std::move(text)};
    };
    // "PATH" is always written expandable, and a variable that was expandable stays so: written as a
    // plain string, its references to other variables ("%SystemRoot%") would stop working.
    auto write = [&](std::string text) {
        plan.effect = Effect::Write;
        plan.value = {std::move(text), isPath || (current && current->expandable)};
    };

    if (!current) {
        // A missing variable is created by every mode but "REMOVE", and deleted again on uninstall.
        if (request.mode == EnvironmentMode::Remove) return plan;
        write(request.value);
        undo(EnvironmentChange::Delete, "");
        return plan;
    }
    switch (request.mode) {
        case EnvironmentMode::Skip: break;
        case EnvironmentMode::Remove:
            if (isPath) break;  // "PATH" is never removed
            plan.effect = Effect::Delete;
            undo(EnvironmentChange::Restore, current->text);
            break;
        case EnvironmentMode::Overwrite:
            write(request.value);
            undo(EnvironmentChange::Restore, current->text);
            break;
        case EnvironmentMode::Append: {
            if (request.value.empty() || text::ListHasEntry(current->text, request.value)) break;
            std::string list = current->text;
            if (!list.empty() && list.back() != ';') list += ';';
            if (!list.empty() && list.front() == ';') list.erase(0, 1);
            write(list + request.value);
            undo(EnvironmentChange::Unlist, request.value);
            break;
        }
        case EnvironmentMode::Prepend: {
            std::string list = TrimmedList(current->text);
            if (request.value.empty() || text::ListStartsWithEntry(list, request.value)) break;
            if (text::ListHasEntry(list, request.value)) {
                // Moved to the front: the entry was there before, so nothing is undone.
                write(InFront(request.value, text::ListWithoutEntry(list, request.value)));
                break;
            }
            write(InFront(request.value, list));
            undo(EnvironmentChange::Unlist, request.value);
            break;
        }
    }
    return plan;
}

ActionResult ApplyEnvironmentRecords(InstallContext& context, EnvironmentStore& store) {
    engine::RunState& state = context.state;
    auto expand = [&](std::string_view text) { return state.Expand(text); };
    for (const engine::Record& record : state.config.List(setupkeys::kEnvironments)) {
        std::optional<EnvironmentRequest> request =
            ReadEnvironmentRecord(record.fields, state.createUninstaller, expand);
        if (!request) continue;
        if (!ApplyRequest(*request, IsSystemLevel(*request, state.currentUserScope), store, context.log))
            ReportFailure(context, *request);
    }
    return ActionResult::Continue;
}

}  // namespace actions
