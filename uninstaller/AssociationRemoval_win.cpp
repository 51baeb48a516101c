#include "shared/package/UninstallLogFormat.h"
#include "shared/text/Text.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall::win {

bool GiveBackExtension(reg::Root root, const std::string& keyPath, reg::View view) {
    std::optional<std::string> extension = logformat::ExtensionOfKey({logformat::RegistryView::Default, root, keyPath});
    std::optional<reg::Key> key = reg::Key::Open(root, keyPath, view, reg::Access::ReadWrite);
    if (!extension || !key) return true;
    std::string ours = *extension + "file";
    std::string current = key->ReadString("").value_or("");
    bool stillOurs = current.empty() || text::EqualsNoCase(current, ours);
    std::optional<std::string> previous = key->ReadString(logformat::kPreviousFileTypeValue);
    if (!previous) {
        key.reset();
        return !stillOurs || reg::DeleteTree(root, keyPath, view);
    }
    bool ok = true;
    if (stillOurs) ok = previous->empty() ? key->DeleteValue("") || !key->HasValue("") : key->WriteString("", *previous);
    ok = key->DeleteValue(logformat::kPreviousFileTypeValue) && ok;
    if (!previous->empty()) {
        // The classes key is the extension key's parent.
        std::string typeKey = keyPath.substr(0, keyPath.size() - extension->size() - 1) + *previous;
        std::string copyKey = typeKey + "_copy";
        if (reg::KeyExists(root, copyKey, view)) {
            if (!reg::KeyExists(root, typeKey, view)) ok = reg::CopyTree(root, copyKey, typeKey, view) && ok;
            ok = reg::DeleteTree(root, copyKey, view) && ok;
        }
    }
    return ok;
}

}  // namespace uninstall::win
