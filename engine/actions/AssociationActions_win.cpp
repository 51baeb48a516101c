#include "engine/actions/AssociationActions.h"

#include "engine/core/RunState.h"
#include "shared/package/SetupKeys.h"
#include "shared/package/UninstallLogFormat.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

// The keys are written in the 32-bit view, the view the log records them in ("3").
constexpr reg::View kView = reg::View::Bit32;

bool WriteDefault(reg::Root root, const std::string& path, const std::string& value) {
    std::optional<reg::Key> key = reg::Key::Create(root, path, kView);
    return key && key->WriteString("", value);
}

// The extension now names our file type. When its key was there before, the type it named (perhaps
// none) is kept in the key for the uninstaller, once; another program's type is also saved as
// "<type>_copy" when there is an uninstaller. A later run of the same package finds its own type and
// keeps nothing.
bool TakeOverExtension(reg::Root root, const Association& a, bool createUninstaller) {
    std::optional<reg::Key> existing = reg::Key::Open(root, a.extensionKey, kView, reg::Access::ReadWrite);
    std::string previous = existing ? existing->ReadString("").value_or("") : "";
    std::string previousKey = std::string(kClassesKey) + "\\" + previous;
    std::optional<std::string> sameNameCommand;
    if (text::EqualsNoCase(previous, a.fileType))
        if (std::optional<reg::Key> type = reg::Key::Open(root, previousKey + "\\shell\\open\\command", kView))
            sameNameCommand = type->ReadString("");
    PreviousType kind = ClassifyPreviousType(previous, a, sameNameCommand);
    if (existing && kind != PreviousType::Ours && !existing->HasValue(logformat::kPreviousFileTypeValue) &&
        !existing->WriteString(logformat::kPreviousFileTypeValue, previous))
        return false;
    if (createUninstaller && kind == PreviousType::Foreign && reg::KeyExists(root, previousKey, kView))
        reg::CopyTree(root, previousKey, previousKey + "_copy", kView);  // a failure is ignored
    return WriteDefault(root, a.extensionKey, a.fileType);
}

bool WriteFileType(reg::Root root, const Association& a) {
    return WriteDefault(root, a.fileTypeKey, a.description) &&
           WriteDefault(root, a.fileTypeKey + "\\DefaultIcon", a.defaultIcon) &&
           WriteDefault(root, a.fileTypeKey + "\\shell\\open\\command", a.openCommand);
}

// The user's own choices would hide the new association: the user's class key of the extension
// (for an all-users install) and Explorer's remembered program. Failures are ignored.
void RemoveUserOverrides(const Association& a, bool allUsers) {
    if (allUsers) reg::DeleteTree(reg::Root::CurrentUser, "Software\\Classes\\." + a.extension, kView);
    reg::DeleteTree(reg::Root::CurrentUser,
                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\." + a.extension, kView);
}

}  // namespace

ActionResult ApplyAssociations(InstallContext& context) {
    engine::RunState& state = context.state;
    reg::Root root = AssociationRoot(state.currentUserScope, state.system.administrator);
    for (const engine::Record& record : state.config.List(setupkeys::kExtensions)) {
        std::optional<Association> a =
            AssociationFromRecord(record.fields, [&](std::string_view t) { return state.Expand(t); });
        if (!a) {
            state.log.AddLine("Error creating association: ." + record.fields.at(0));
            state.installedWithError = true;
            continue;
        }
        // Once the extension is ours, both keys are recorded, so that even a half-written file type is
        // given back at uninstallation.
        bool tookOver = TakeOverExtension(root, *a, state.createUninstaller);
        if (tookOver && state.createUninstaller) {
            context.log.AppendRegistryKey({logformat::RegistryView::Bits32, root, a->extensionKey});
            context.log.AppendRegistryKey({logformat::RegistryView::Bits32, root, a->fileTypeKey});
        }
        if (!tookOver || !WriteFileType(root, *a)) {
            state.log.AddLine("Error creating association: ." + a->extension);
            if (!state.silent)
                context.ui.ShowError(state.Message(engine::msg::kAssociationError, {"." + a->extension}));
            state.installedWithError = true;
        }
        RemoveUserOverrides(*a, root == reg::Root::LocalMachine);
        context.ui.PumpMessages();
        context.system.Wait(500);
    }
    return ActionResult::Continue;
}

}  // namespace actions
