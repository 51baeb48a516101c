#include "shared/package/UninstallLogFormat.h"
#include "shared/text/Text.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall::win {

bool GiveBackExtension(reg::Root root, const std::string& keyPath, reg::View view) {
    std::optional<std::string> extension = logformat::ExtensionOfKey({logformat::RegistryView::Default, root, keyPath});
    if (!extension) return true;
    const std::string classes = keyPath.substr(0, keyPath.size() - extension->size() - 1);  // ends with "\"
    const std::string ours = *extension + "file";
    std::optional<reg::Key> key = reg::Key::Open(root, keyPath, view, reg::Access::ReadWrite);
    std::optional<std::string> previous =
        key ? key->ReadString(logformat::kPreviousFileTypeValue) : std::optional<std::string>();
    std::string current = key ? key->ReadString("").value_or("") : "";
    bool stillOurs = current.empty() || text::EqualsNoCase(current, ours);

    // Created by the installation: both keys go, the extension's unless another program has taken it
    // over since.
    if (!previous) {
        key.reset();
        bool ok = !stillOurs || reg::DeleteTree(root, keyPath, view);
        return reg::DeleteTree(root, classes + ours, view) && ok;
    }
    bool ok = true;
    if (stillOurs)
        ok = previous->empty() ? key->DeleteValue("") || !key->HasValue("") : key->WriteString("", *previous);
    ok = key->DeleteValue(logformat::kPreviousFileTypeValue) && ok;
    bool sameName = text::EqualsNoCase(*previous, ours);
    if (!sameName) ok = reg::DeleteTree(root, classes + ours, view) && ok;
    // The saved copy of the previous type: it replaces the type of our name that the installation
    // wrote over, and stands in for a type that has gone since.
    const std::string previousKey = classes + *previous;
    if (!previous->empty() && reg::KeyExists(root, previousKey + "_copy", view)) {
        if (sameName) ok = reg::DeleteTree(root, previousKey, view) && ok;
        if (!reg::KeyExists(root, previousKey, view))
            ok = reg::CopyTree(root, previousKey + "_copy", previousKey, view) && ok;
        ok = reg::DeleteTree(root, previousKey + "_copy", view) && ok;
    }
    return ok;
}

}  // namespace uninstall::win
