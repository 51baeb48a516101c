/*
 * Turns build prompts into message boxes and starts shell programs. ShowPrompt maps a prompt's
 * icon and buttons to MessageBoxW flags, converts its UTF-8 text to wide, and maps the pressed
 * button back to a build::Answer. StartPackage and ShowInFolder fill a sys::Launch and hand it to
 * sys::StartProgram.
 */
#include "builder/window/BuildShell_win.h"

#include <string>

#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"

namespace window {

// The None icon gives 0, so the message box shows no icon.
UINT IconFlag(build::Icon icon) {
    switch (icon) {
        case build::Icon::Information: return MB_ICONINFORMATION;
        case build::Icon::Warning: return MB_ICONWARNING;
        case build::Icon::Error: return MB_ICONERROR;
        case build::Icon::Question: return MB_ICONQUESTION;
        case build::Icon::None: break;
    }
    return 0;
}

namespace {

// The Ok value gives MB_OK, and so does any value the switch does not name.
UINT ButtonsFlag(build::Buttons buttons) {
    switch (buttons) {
        case build::Buttons::YesNo: return MB_YESNO;
        case build::Buttons::RetryCancel: return MB_RETRYCANCEL;
        case build::Buttons::Ok: break;
    }
    return MB_OK;
}

}  // namespace

build::Answer ShowPrompt(HWND owner, const build::Prompt& prompt) {
    const std::wstring text = text::Utf8ToWide(prompt.text);
    const std::wstring title = text::Utf8ToWide(prompt.title);
    // A question whose safe answer is No starts on No, so that Enter never takes the risky choice.
    UINT flags = ButtonsFlag(prompt.buttons) | IconFlag(prompt.icon);
    if (prompt.buttons == build::Buttons::YesNo && prompt.safeAnswer == build::Answer::No) flags |= MB_DEFBUTTON2;
    // An empty title passes nullptr, so MessageBoxW uses its default caption.
    switch (MessageBoxW(owner, text.c_str(), prompt.title.empty() ? nullptr : title.c_str(), flags)) {
        case IDYES: return build::Answer::Yes;
        case IDNO: return build::Answer::No;
        case IDRETRY: return build::Answer::Retry;
        case IDCANCEL: return build::Answer::Cancel;
        // IDOK and any other return value, including 0 from a failed box, map to Ok.
        default: return build::Answer::Ok;
    }
}

bool StartPackage(const std::string& setupFile) {
    sys::Launch launch;
    launch.file = setupFile;
    launch.folder = project::FolderOf(setupFile);
    launch.verb = sys::Verb::Open;
    // The result is true only when StartProgram returned a value.
    return sys::StartProgram(launch).has_value();
}

void ShowInFolder(const std::string& file) {
    sys::Launch launch;
    launch.file = "explorer.exe";
    // For example, C:\Out\setup.exe gives the parameters /select, "C:\Out\setup.exe"; the quotes
    // keep a path with spaces together. Whether the start worked is not checked.
    launch.parameters = "/select, \"" + file + "\"";
    sys::StartProgram(launch);
}

}  // namespace window
