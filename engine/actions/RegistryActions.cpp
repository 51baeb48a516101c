#include "engine/actions/RegistryActions.h"

#include "engine/core/RunState.h"
#include "shared/package/ProtectedRegistryKeys.h"

namespace actions {
namespace {

namespace msg = engine::msg;

// "HKEY_CURRENT_USER\Software\Vendor": how messages and log lines name a key.
std::string KeyText(const logformat::RegistryRecord& key) {
    return std::string(reg::LongRootName(key.root)) + "\\" + key.keyPath;
}

// Reports a failed key or value; false when the person installing declines to go on.
bool ReportFailure(InstallContext& context, const std::string& logLine, int message, const std::string& item) {
    engine::RunState& state = context.state;
    state.log.AddLine(logLine);
    state.installedWithError = true;
    if (state.silent) return true;
    return context.ui.AskContinueAfterActionError(state.Message(message, {item}) + "\r\n\r\n" +
                                                  state.Message(msg::kContinueAnyway));
}

// The key levels that do not exist yet, outermost first; a root's own first level and the other
// keys no installation may delete are left out, so no uninstaller is ever told to remove them.
std::vector<std::string> MissingLevels(RegistryAccess& registry, const logformat::RegistryRecord& key, reg::View view) {
    std::vector<std::string> missing;
    for (std::string& level : KeyLevels(key.keyPath))
        if (!logformat::IsProtectedRegistryKey(key.root, level) && !registry.KeyExists(key.root, level, view))
            missing.push_back(std::move(level));
    return missing;
}

}  // namespace

ActionResult ApplyRegistryRecord(InstallContext& context, RegistryAccess& registry,
                                 const std::vector<std::string>& fields) {
    engine::RunState& state = context.state;
    RootRules rules{state.currentUserScope, state.system.administrator};
    std::optional<RegistryRequest> request = ReadRegistryRecord(
        fields, [&](std::string_view t) { return state.Expand(t); }, rules);
    if (!request) return ActionResult::Continue;
    const logformat::RegistryRecord& key = request->key;
    const reg::View view = RegistryViewFor(key.view, state.package64);
    const bool record = state.createUninstaller && request->removeOnUninstall;

    bool recordedLevels = false;
    if (record && !registry.KeyExists(key.root, key.keyPath, view)) {
        for (const std::string& level : MissingLevels(registry, key, view)) {
            context.log.AppendRegistryKey({key.view, key.root, level, {}});
            recordedLevels = true;
        }
    }
    if (!registry.CreateKey(key.root, key.keyPath, view)) {
        if (recordedLevels) context.log.WithdrawContainedKeys(key);
        bool goOn = ReportFailure(context, "Error creating registry key: " + KeyText(key), msg::kRegistryKeyError,
                                  KeyText(key));
        context.ui.PumpMessages();
        return goOn ? ActionResult::Continue : ActionResult::Stop;
    }

    if (!request->overwrite && registry.ValueExists(key.root, key.keyPath, view, key.valueName)) {
        context.ui.PumpMessages();
        return ActionResult::Continue;
    }
    ConvertedData data = ConvertRegistryData(request->typeName, request->data);
    // A type this engine does not know writes nothing, and nothing is recorded for it.
    if (!data.value && data.error == DataError::UnknownType) {
        context.ui.PumpMessages();
        return ActionResult::Continue;
    }
    if (!data.value || !registry.WriteValue(key.root, key.keyPath, view, key.valueName, *data.value)) {
        std::string item = KeyText(key) + ": " + key.valueName;
        bool goOn = ReportFailure(context, "Error writing registry value: " + item, msg::kRegistryValueError, item);
        context.ui.PumpMessages();
        return goOn ? ActionResult::Continue : ActionResult::Stop;
    }

    if (state.createUninstaller) {
        if (request->removeOnUninstall)
            context.log.AppendRegistryValue(key);
        else
            context.log.WithdrawContainedKeys(key);  // the key now holds a value that stays
    }
    context.ui.PumpMessages();
    return ActionResult::Continue;
}

}  // namespace actions
