/*
 * Supplies the Windows registry behind the portable environment logic. RegistryEnvironmentStore
 * opens the user or machine Environment key in the view that matches the package. It wraps that
 * key in a RegistryEnvironmentKey, which reads, writes and deletes named values. ApplyEnvironment
 * builds a store for the run and hands it to ApplyEnvironmentRecords, which decides every change.
 */
#include "engine/actions/EnvironmentActions.h"

#include "engine/core/RunState.h"
#include "shared/win/Registry.h"

namespace actions {
namespace {

constexpr std::string_view kUserKey = "Environment";
constexpr std::string_view kSystemKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

class RegistryEnvironmentKey : public EnvironmentKey {
public:
    explicit RegistryEnvironmentKey(reg::Key key) : key_(std::move(key)) {}

    std::optional<EnvironmentValue> Read(const std::string& name) override {
        std::optional<reg::Type> type = key_.TypeOf(name);
        // A value that does not exist gives nothing, which PlanEnvironmentChange treats as a
        // missing variable.
        if (!type) return std::nullopt;
        // A value of another type counts as empty text: it is replaced by a text value if written.
        return EnvironmentValue{key_.ReadString(name).value_or(""), *type == reg::Type::ExpandString};
    }
    bool Write(const std::string& name, const EnvironmentValue& value) override {
        // The expandable flag chooses between the expand-string and plain-string type, so a value
        // Read as expandable is written back the same way.
        return value.expandable ? key_.WriteExpandString(name, value.text) : key_.WriteString(name, value.text);
    }
    bool Delete(const std::string& name) override { return key_.DeleteValue(name); }

private:
    reg::Key key_;
};

class RegistryEnvironmentStore : public EnvironmentStore {
public:
    // Only a 64-bit package forces the 64-bit view; any other package uses the default view.
    explicit RegistryEnvironmentStore(bool package64) : view_(package64 ? reg::View::Bit64 : reg::View::Default) {}

    std::unique_ptr<EnvironmentKey> Open(bool system) override {
        std::optional<reg::Key> key = reg::Key::Open(system ? reg::Root::LocalMachine : reg::Root::CurrentUser,
                                                     system ? kSystemKey : kUserKey, view_, reg::Access::ReadWrite);
        // A key that cannot be opened for read-write gives null, which ApplyRequest reports as a
        // failed request.
        if (!key) return nullptr;
        return std::make_unique<RegistryEnvironmentKey>(std::move(*key));
    }

private:
    reg::View view_;
};

}  // namespace

ActionResult ApplyEnvironment(InstallContext& context) {
    RegistryEnvironmentStore store(context.state.package64);
    return ApplyEnvironmentRecords(context, store);
}

}  // namespace actions
