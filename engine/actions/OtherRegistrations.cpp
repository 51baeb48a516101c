#include "engine/actions/OtherRegistrations.h"

#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

namespace msg = engine::msg;
using logformat::LogSection;

enum class Kind { Library, Assembly, TypeLibrary, Font, ScreenSaver, Wallpaper };

// The kinds as the record names them, with the task label of the language file's [Install]
// section (0: none) and what the setup log calls a missing file.
struct KindInfo {
    std::string_view name;
    Kind kind;
    int taskKey;
    std::string_view missingFile;
};
constexpr KindInfo kKinds[] = {
    {"DLL/ACTIVEX", Kind::Library, 8, "ActiveX file not found: "},
    {".NET ASSEMBLY", Kind::Assembly, 8, ".NET Assembly file not found: "},
    {"TYPE LIBRARY", Kind::TypeLibrary, 9, "TypeLibrary file not found: "},
    {"FONT", Kind::Font, 7, "Font file not found: "},
    {"SCREENSAVER", Kind::ScreenSaver, 0, "ScreenSaver file not found: "},
    {"WALLPAPER", Kind::Wallpaper, 0, ""},
};

const KindInfo* FindKind(const std::string& field) {
    std::string upper = text::UpperCase(field);
    for (const KindInfo& info : kKinds)
        if (upper == info.name) return &info;
    return nullptr;
}

// One [Others] record at work, with what it reaches through the context.
class Registration {
public:
    Registration(InstallContext& context, RegistrationSystem& registrations, const KindInfo& kind, std::string file,
                 bool unregister)
        : context_(context),
          state_(context.state),
          registrations_(registrations),
          kind_(kind),
          file_(std::move(file)),
          unregister_(unregister) {}

    void Apply();

private:
    bool CheckFileExists();
    // Runs a registration tool on the file, shown normally and waited for; the file is quoted as
    // one argument. The tools' own messages stay hidden ("/s") unless registration is traced ("/T").
    bool RunTool(const std::string& tool, const std::string& options, const std::string& tracedOptions);
    void Record(LogSection section) {
        if (state_.createUninstaller) context_.log.Append(section, file_);
    }
    void Fail(const std::string& logLine, int message);

    void RegisterLibrary();
    void RegisterAssembly();
    void RegisterTypeLibrary();
    void RegisterFont();
    void InstallScreenSaver();
    void ReplaceWallpaper();

    InstallContext& context_;
    engine::RunState& state_;
    RegistrationSystem& registrations_;
    const KindInfo& kind_;
    std::string file_;
    bool unregister_;  // field 2 is "YES": undone by the uninstaller
};

void Registration::Apply() {
    if (kind_.taskKey) context_.ui.SetTask(state_.Expand(state_.language.Text("Install", kind_.taskKey)));
    switch (kind_.kind) {
        case Kind::Library: return RegisterLibrary();
        case Kind::Assembly: return RegisterAssembly();
        case Kind::TypeLibrary: return RegisterTypeLibrary();
        case Kind::Font: return RegisterFont();
        case Kind::ScreenSaver: return InstallScreenSaver();
        case Kind::Wallpaper: return ReplaceWallpaper();
    }
}

bool Registration::CheckFileExists() {
    // A path cannot hold a double quote; one that does would end the quoted argument of the tool.
    if (file_.find('"') == std::string::npos && context_.system.FileExists(file_)) return true;
    state_.log.AddLine(std::string(kind_.missingFile) + file_);
    if (!state_.silent) context_.ui.ShowActionError("File not found:\r\n" + file_);
    state_.installedWithError = true;
    return false;
}

bool Registration::RunTool(const std::string& tool, const std::string& options, const std::string& tracedOptions) {
    ProgramStart start;
    start.file = tool;
    const std::string& chosen = state_.registrationTrace ? tracedOptions : options;
    start.parameters = "\"" + file_ + "\"" + (chosen.empty() ? "" : " " + chosen);
    start.show = WindowShow::Normal;
    start.wait = true;
    start.folder = engine::FolderOf(tool);  // the tools' own folder (the system folder for regsvr32)
    return context_.system.StartProgram(start).has_value();
}

void Registration::Fail(const std::string& logLine, int message) {
    state_.log.AddLine(logLine + file_);
    if (!state_.silent) context_.ui.ShowActionError(state_.Message(message, {file_}));
    state_.installedWithError = true;
}

void Registration::RegisterLibrary() {
    if (!CheckFileExists()) return;
    // "<SYSTEMDIR>" holds the tool of the package's bitness: a 64-bit package's run has file-system
    // redirection switched off, so System32 is the real one.
    std::string systemDir = state_.Expand("<SYSTEMDIR>");
    if (!systemDir.empty() && systemDir.back() == '\\') systemDir.pop_back();
    if (!RunTool(systemDir + "\\regsvr32.exe", "/s", "")) return Fail("Error ActiveX: ", msg::kComRegistrationError);
    if (unregister_) Record(LogSection::ActiveX);
}

void Registration::RegisterAssembly() {
    std::string regAsm = state_.Expand("<REGASMEXE>");
    // The uninstaller unregisters with the same tool, whatever happens here.
    context_.log.SetGeneral(logformat::general::kRegAsmExe, regAsm);
    if (!CheckFileExists()) return;
    if (regAsm.empty() || !context_.system.FileExists(regAsm)) {
        state_.log.AddLine("RegAsm.exe file not found: " + file_);
        if (!state_.silent) context_.ui.ShowActionError("File RegAsm.exe not found.");
        state_.installedWithError = true;
        return;
    }
    if (!RunTool(regAsm, "/codebase /s", "/codebase")) return Fail("Error .NET Assembly: ", msg::kComRegistrationError);
    if (unregister_) Record(LogSection::NetAssembly);
}

void Registration::RegisterTypeLibrary() {
    if (!CheckFileExists()) return;
    switch (registrations_.RegisterTypeLibrary(file_)) {
        case RegistrationSystem::TypeLibraryResult::NotLoaded: return;  // not a type library: passed over
        case RegistrationSystem::TypeLibraryResult::Failed:
            return Fail("Error registering Type Library: ", msg::kTypeLibraryError);
        case RegistrationSystem::TypeLibraryResult::Registered:
            if (unregister_) Record(LogSection::TypeLibrary);
            return;
    }
}

void Registration::RegisterFont() {
    if (!CheckFileExists()) return;
    if (!registrations_.AddFont(file_)) return Fail("Error registering font: ", msg::kFontError);
    if (unregister_) Record(LogSection::Fonts);
}

void Registration::InstallScreenSaver() {
    if (!CheckFileExists()) return;
    // The installer of the Display control panel takes the rest of its command line as the file.
    ProgramStart start;
    start.file = "rundll32.exe";
    start.parameters = "desk.cpl,InstallScreenSaver " + file_;
    start.show = WindowShow::Normal;
    context_.system.StartProgram(start);
    Record(LogSection::ScreenSaver);
}

void Registration::ReplaceWallpaper() {
    std::optional<std::string> previous = registrations_.ReplaceWallpaper(file_);
    if (previous && state_.createUninstaller) context_.log.Append(LogSection::Wallpaper, *previous);
}

}  // namespace

ActionResult ApplyRegistrationRecords(InstallContext& context, RegistrationSystem& registrations) {
    engine::RunState& state = context.state;
    for (const engine::Record& record : state.config.List(setupkeys::kOthers)) {
        const KindInfo* kind = FindKind(record.fields[0]);
        if (!kind) continue;
        bool unregister = text::UpperCase(record.fields[2]) == "YES";
        Registration(context, registrations, *kind, state.Expand(record.fields[1]), unregister).Apply();
        context.ui.PumpMessages();
    }
    return ActionResult::Continue;
}

}  // namespace actions
