// Environment variables at user and system level: set, appended to, prepended to or removed, each
// change recorded so that the uninstaller can undo it.
//
// The decisions (which level, what the new value is, which record undoes it) are portable and take
// the variable's current state; the registry keys that hold the variables are an EnvironmentStore,
// which EnvironmentActions_win.cpp gives for Windows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/InstallRunActions.h"
#include "shared/package/UninstallLogFormat.h"

namespace actions {

// A persistent environment variable as the registry holds it.
struct EnvironmentValue {
    std::string text;
    bool expandable = false;  // REG_EXPAND_SZ: "%Name%" in it refers to other variables
    bool operator==(const EnvironmentValue&) const = default;
};

// The key of one level, opened for reading and writing.
class EnvironmentKey {
public:
    virtual ~EnvironmentKey() = default;
    virtual std::optional<EnvironmentValue> Read(const std::string& name) = 0;
    virtual bool Write(const std::string& name, const EnvironmentValue& value) = 0;
    virtual bool Delete(const std::string& name) = 0;
};

class EnvironmentStore {
public:
    virtual ~EnvironmentStore() = default;
    // The user's ("Environment" of HKEY_CURRENT_USER) or the system's key; never created. Nothing
    // when it cannot be opened for writing (the system key without administrator rights).
    virtual std::unique_ptr<EnvironmentKey> Open(bool system) = 0;
};

// What to do with a variable when it exists; "SKIP" keeps an existing variable as it is.
enum class EnvironmentMode { Overwrite, Append, Prepend, Remove, Skip };

// One [Environments] record, its fields expanded and read.
struct EnvironmentRequest {
    std::string name;
    std::string value;
    EnvironmentMode mode = EnvironmentMode::Skip;
    bool recordForUninstall = false;  // field 3 is "YES" and the uninstaller is created
    logformat::EnvironmentLevel level = logformat::EnvironmentLevel::Default;
    std::string levelText;  // field 4 as written, for the log line of a failure
};

// What the change does to the variable, and the record that undoes it (written once it is done).
struct EnvironmentChangePlan {
    enum class Effect { None, Write, Delete };
    Effect effect = Effect::None;
    EnvironmentValue value;  // for Write
    std::optional<logformat::EnvironmentRecord> undo;
};

// Nothing for a record without exactly five fields. `expand` is applied to the name and the value.
std::optional<EnvironmentRequest> ReadEnvironmentRecord(const std::vector<std::string>& fields, bool uninstallerCreated,
                                                        const std::function<std::string(std::string_view)>& expand);

// The change for a variable that holds `current` (nothing: it does not exist).
EnvironmentChangePlan PlanEnvironmentChange(const EnvironmentRequest& request,
                                            const std::optional<EnvironmentValue>& current);

// Applies [Environments] in key order through the store; failures are logged, reported unless
// silent and mark the run as installed with error. The caller broadcasts the change afterwards.
ActionResult ApplyEnvironmentRecords(InstallContext& context, EnvironmentStore& store);

// [Environments], in key order, on this machine's registry.
ActionResult ApplyEnvironment(InstallContext& context);

}  // namespace actions
