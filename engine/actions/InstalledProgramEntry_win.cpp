/*
 * Writes the product's Programs and Features entry on Windows. RegisterInstalledProgram takes the
 * root, view and key name from the portable helpers, creates the key, then writes the values
 * EntryValues gives, in order; it answers their queries from the file system, the local clock and
 * the new key itself. The first failed write stops the loop. A key that could not be named,
 * created or fully written is logged, shown unless the run is silent, and marks the run as
 * installed with an error, but the install still continues.
 */
#include <windows.h>

#include "engine/actions/InstalledProgramEntry.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Decimal.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

class WindowsEntryQueries : public EntryQueries {
public:
    explicit WindowsEntryQueries(const reg::Key& key) : key_(key) {}

    bool FileExists(const std::string& path) override { return fs::FileExists(path); }
    std::string Today() override {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return text::ZeroPadded(now.wYear, 4) + text::ZeroPadded(now.wMonth, 2) + text::ZeroPadded(now.wDay, 2);
    }
    // No "EstimatedSize" value gives Absent. A value that exists but cannot be read as a DWORD
    // gives Unreadable, and EstimatedSizeKib then uses the computed size.
    PreviousSize EstimatedSize() override {
        std::optional<reg::Type> type = key_.TypeOf("EstimatedSize");
        if (!type) return {};
        std::optional<uint32_t> kib = key_.ReadDword("EstimatedSize");
        if (!kib) return {PreviousSize::State::Unreadable};
        return {PreviousSize::State::Present, *kib};
    }

private:
    // Only a reference: the key must outlive this object, which holds because the queries live
    // inside the block that owns the key.
    const reg::Key& key_;
};

bool Write(reg::Key& key, const EntryValue& value) {
    return value.number ? key.WriteDword(value.name, *value.number) : key.WriteString(value.name, value.text);
}

}  // namespace

ActionResult RegisterInstalledProgram(InstallContext& context) {
    engine::RunState& state = context.state;
    const reg::Root root = EntryRoot(state);
    const reg::View view = EntryView(state);
    std::optional<std::string> name = EntryKeyName(
        state.Expand("<GUID>"), state.config.Integer(setupkeys::kIfInstalled) == 3,
        [&](const std::string& n) { return reg::KeyExists(root, std::string(kUninstallListKey) + "\\" + n, view); });
    // With no usable name the path ends in a bare backslash. It only names the key in the error
    // message, because no key is created for it.
    const std::string path = std::string(kUninstallListKey) + "\\" + name.value_or("");

    std::optional<reg::Key> key;
    if (name) key = reg::Key::Create(root, path, view);
    bool written = key.has_value();
    if (key) {
        WindowsEntryQueries queries(*key);
        for (const EntryValue& value : EntryValues(state, queries))
            if (!(written = Write(*key, value))) break;
        if (!state.overwriteMode) context.log.AppendRegistryKey({logformat::RegistryView::Default, root, path});
    }
    if (!written) {
        std::string full = std::string(reg::LongRootName(root)) + "\\" + path;
        state.log.AddLine("Error creating registry key: " + full);
        if (!state.silent)
            MessageBoxW(GetActiveWindow(),
                        text::Utf8ToWide(state.Message(engine::msg::kUninstallEntryError, {full})).c_str(), L"Setup",
                        MB_OK | MB_ICONERROR);
        state.installedWithError = true;
    }
    return ActionResult::Continue;
}

}  // namespace actions
