// VInstaller.exe: the builder for Windows. Without "/S" it opens the main window (a project path as
// first argument opens that project); "/SFA" registers the ".vip" file type for all users and
// "/DDF" deletes "Data\Bitmaps.ico", both ending at once.
// "VInstaller.exe /S project.vip [/NOF] [/W]" builds the project's setup package without a window
// and exits 0 when it was built, 1 otherwise. Questions and notes the build shows even unattended
// appear as message boxes; errors and warnings go to standard error ("error: ..." and "warning: ...",
// UTF-8) when the program has one (redirected, or the console of the command prompt that started
// it), and are dropped otherwise.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "builder/package/UnattendedBuild.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/BuildShell_win.h"
#include "builder/window/MainWindow_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"
#include "shared/win/Registry.h"

namespace {

// Standard error of a GUI program: the handle it was given, else the console of its parent.
HANDLE StandardError() {
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
    handle =
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

void PrintError(const std::string& text) {
    static HANDLE handle = StandardError();
    if (handle == nullptr) return;
    const std::string line = text::ReplaceAll(text, "\n", "\r\n");
    DWORD written = 0;
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

class UnattendedObserver : public build::BuildObserver {
public:
    void Warning(const build::Prompt& prompt) override {
        PrintError(build::ConsoleText(prompt, "warning"));
        if (!prompt.unattendedToo) return;
        MessageBoxW(nullptr, text::Utf8ToWide(prompt.text).c_str(), text::Utf8ToWide(prompt.title).c_str(),
                    MB_OK | window::IconFlag(prompt.icon) | MB_TOPMOST);
    }
    void Error(const build::Prompt& prompt) override { PrintError(build::ConsoleText(prompt, "error")); }
    build::Answer Question(const build::Prompt& prompt) override {
        if (!prompt.unattendedToo) return prompt.safeAnswer;
        UINT buttons = prompt.buttons == build::Buttons::RetryCancel ? MB_RETRYCANCEL : MB_YESNO;
        int pressed =
            MessageBoxW(nullptr, text::Utf8ToWide(prompt.text).c_str(), text::Utf8ToWide(prompt.title).c_str(),
                        buttons | window::IconFlag(prompt.icon) | MB_TOPMOST);
        switch (pressed) {
            case IDYES: return build::Answer::Yes;
            case IDNO: return build::Answer::No;
            case IDRETRY: return build::Answer::Retry;
            default: return build::Answer::Cancel;
        }
    }
};

std::string ProgramFolder() { return project::FolderOf(sys::ProgramPath()); }

// The project path made absolute against the current folder, as the shell would.
std::string AbsolutePath(const std::string& path) {
    std::wstring wide = text::Utf8ToWide(path);
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::vector<wchar_t> buffer(n);
    n = GetFullPathNameW(wide.c_str(), n, buffer.data(), nullptr);
    return n == 0 ? path : text::WideToUtf8(std::wstring_view(buffer.data(), n));
}

// "/SFA": ".vip" files open with this builder, for every user of the machine.
void RegisterFileType() {
    const std::string program = sys::ProgramPath();
    struct Entry {
        const char* key;
        std::string value;
    };
    const Entry entries[] = {
        {"SOFTWARE\\Classes\\.vip", "vipfile"},
        {"SOFTWARE\\Classes\\vipfile", "Velmar Installer Project"},
        {"SOFTWARE\\Classes\\vipfile\\DefaultIcon", program + ",1"},
        {"SOFTWARE\\Classes\\vipfile\\shell\\open\\command", "\"" + program + "\" \"%1\""},
    };
    reg::DeleteKey(reg::Root::LocalMachine, entries[0].key);
    bool written = true;
    for (const Entry& entry : entries) {
        std::optional<reg::Key> key = reg::Key::Create(reg::Root::LocalMachine, entry.key);
        written = written && key && key->WriteString("", entry.value);
    }
    if (!written) {
        const std::wstring failure = text::Utf8ToWide(fs::LastErrorText()) + L"\r\n\r\nPlease log in as administrator.";
        MessageBoxW(nullptr, failure.c_str(), L"Velmar Installer", MB_OK | MB_ICONERROR);
    }
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

bool HasSwitch(const std::vector<std::string>& args, std::string_view name) {
    for (const std::string& arg : args) {
        if (text::EqualsNoCase(arg, name)) return true;
    }
    return false;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; argv && i < argc; ++i) args.push_back(text::WideToUtf8(argv[i]));
    if (argv) LocalFree(argv);

    if (HasSwitch(args, "/SFA")) {
        RegisterFileType();
        return 0;
    }
    if (HasSwitch(args, "/DDF")) {
        DeleteFileW(text::Utf8ToWide(ProgramFolder() + "\\Data\\Bitmaps.ico").c_str());
        return 0;
    }
    build::BuilderArguments arguments = build::ParseBuilderArguments(args);
    if (!arguments.unattendedProject) {
        if (arguments.projectToOpen) arguments.projectToOpen = AbsolutePath(*arguments.projectToOpen);
        window::MainWindow mainWindow(instance, ProgramFolder(), arguments);
        return mainWindow.Run();
    }
    if (!arguments.unattendedProject->empty()) arguments.unattendedProject = AbsolutePath(*arguments.unattendedProject);
    UnattendedObserver observer;
    return build::RunUnattendedBuild(arguments, ProgramFolder(), observer);
}
