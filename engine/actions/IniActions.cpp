// The INI action: one value per [INI] record, written into its file with the file's own encoding,
// through the install run's InstallSystem.
#include "engine/actions/InstallRunRules.h"
#include "engine/actions/RegistryActions.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

namespace msg = engine::msg;

bool IsAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A file with a byte-order mark keeps its encoding. Windows reads a file without one in the ANSI
// code page, so a new file and a plain ASCII one are written in it; a file that already holds
// UTF-8 text without a mark stays UTF-8, so that its other values are not garbled.
ini::Encoding WriteEncoding(const std::optional<std::string>& before, const ini::IniDocument& document) {
    if (!before) return ini::Encoding::Ansi;
    if (document.SourceEncoding() == ini::Encoding::Utf8 && IsAscii(*before)) return ini::Encoding::Ansi;
    return document.SourceEncoding();
}

class IniRun {
public:
    explicit IniRun(InstallContext& context) : context_(context), state_(context.state) {}

    void Apply(const std::vector<std::string>& fields);

private:
    void Fail(const std::string& file, const std::string& messageItem) {
        state_.log.AddLine("Error editing INI file: " + file);
        if (!state_.silent) context_.ui.ShowActionError(state_.Message(msg::kIniValueError, {messageItem}));
        state_.installedWithError = true;
        failedFile_ = file;
    }
    bool CreateFolders(const std::string& file, bool record);

    InstallContext& context_;
    engine::RunState& state_;
    std::string failedFile_;  // the last file whose edit failed: its other values are not tried
};

bool IniRun::CreateFolders(const std::string& file, bool record) {
    InstallSystem& system = context_.system;
    for (const std::string& folder : FolderPrefixes(file)) {
        if (system.DirectoryExists(folder)) continue;
        if (!system.CreateFolder(folder)) {
            state_.log.AddLine("Error creating directory: " + folder);
            Fail(file, file);
            return false;
        }
        if (record) context_.log.Append(LogSection::Folders, folder);
    }
    return true;
}

void IniRun::Apply(const std::vector<std::string>& fields) {
    const std::string file = state_.Expand(fields[0]);
    const std::string section = state_.Expand(fields[1]);
    const std::string key = state_.Expand(fields[2]);
    const std::string value = state_.Expand(fields[3]);
    const bool overwrite = text::EqualsNoCase(fields[4], "YES");
    const bool record = state_.createUninstaller && text::EqualsNoCase(fields[5], "YES");
    const bool onlyExisting = text::EqualsNoCase(fields[6], "YES");
    InstallSystem& system = context_.system;

    if (file == failedFile_) return;
    const bool existed = system.FileExists(file);
    if (!existed && onlyExisting) return;
    // A path that is not absolute (a folder variable that resolved to nothing) would land in
    // whatever folder the process stands in.
    if (!IsAbsoluteDestination(file) || file.back() == '\\') return Fail(file, file + "\r\n" + section);
    if (!existed && !CreateFolders(file, record)) return;

    std::optional<std::string> before;
    if (existed) {
        before = system.ReadWholeFile(file);
        if (!before) return Fail(file, file + "\r\n" + section);
    }
    ini::IniDocument document = ini::IniDocument::Parse(before.value_or(""));
    if (document.HasKey(section, key) && !overwrite) return;
    document.WriteString(section, key, value);
    if (!system.WriteWholeFile(file, document.SerializeIn(WriteEncoding(before, document))))
        return Fail(file, file + "\r\n" + section);
    failedFile_.clear();

    if (record) {
        if (existed)
            context_.log.AppendIniValue({file, section, key});
        else
            context_.log.Append(LogSection::Files, file);
    }
}

}  // namespace

ActionResult ApplyIniValues(InstallContext& context) {
    IniRun run(context);
    for (const engine::Record& record : context.state.config.List(setupkeys::kIni)) {
        run.Apply(record.fields);
        context.ui.PumpMessages();
    }
    return ActionResult::Continue;
}

}  // namespace actions
