// The registry action's access to the Windows registry, through reg::Key.
#include "engine/actions/RegistryActions.h"

namespace actions {
namespace {

// Each call opens or creates its key anew and keeps no handle between calls, so the object holds
// no state.
class WindowsRegistry : public RegistryAccess {
public:
    bool KeyExists(reg::Root root, const std::string& path, reg::View view) override {
        return reg::KeyExists(root, path, view);
    }
    bool CreateKey(reg::Root root, const std::string& path, reg::View view) override {
        return reg::Key::Create(root, path, view).has_value();
    }
    bool ValueExists(reg::Root root, const std::string& path, reg::View view, const std::string& name) override {
        std::optional<reg::Key> key = reg::Key::Open(root, path, view);
        // A key that cannot be opened counts as having no value, so the action goes on to write
        // it.
        return key && key->HasValue(name);
    }
    bool WriteValue(reg::Root root, const std::string& path, reg::View view, const std::string& name,
                    const RegistryData& data) override {
        // Reaches the key through Create, as CreateKey does, instead of opening it.
        std::optional<reg::Key> key = reg::Key::Create(root, path, view);
        if (!key) return false;
        switch (data.type) {
            case reg::Type::String: return key->WriteString(name, data.text);
            case reg::Type::ExpandString: return key->WriteExpandString(name, data.text);
            case reg::Type::Dword: return key->WriteDword(name, data.number);
            case reg::Type::Binary: return key->WriteBinary(name, data.bytes);
            case reg::Type::MultiString: return key->WriteMultiString(name, data.strings);
            // ConvertRegistryData never yields a Qword; this case returns false, which the
            // registry action reports as a failed write.
            case reg::Type::Qword: break;
        }
        return false;
    }
};

}  // namespace

// A fresh stateless WindowsRegistry for each record.
ActionResult ApplyRegistryRecord(InstallContext& context, const std::vector<std::string>& fields) {
    WindowsRegistry registry;
    return ApplyRegistryRecord(context, registry, fields);
}

}  // namespace actions
