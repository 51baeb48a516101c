// vtesttool: a console helper for end-to-end tests under Wine.
//   vtesttool write <path> <text>               writes text (UTF-8) to a file, creating missing folders
//   vtesttool exit <code>                       exits with that code
// Window driving; <window> is a top-level window's exact title, or "class=NAME"; <control> is a
// control's id in decimal or its text (an "&" mnemonic marker is ignored). Each verb waits up to
// 60 seconds for the window and the control to appear.
//   vtesttool wait-window <window>              succeeds once the window is visible
//   vtesttool list <window>                     prints "id<TAB>class<TAB>flags<TAB>text" per control,
//                                               pages included; flags: v visible, e enabled
//   vtesttool text <window> [<control>]         prints the window's or the control's text
//   vtesttool set-text <window> <control> <text>
//   vtesttool wait-enabled <window> <control>   succeeds once the control is visible and enabled
//   vtesttool click <window> <control>          clicks a visible, enabled button
//   vtesttool close <window>                    asks the window to close (the close box)
// Exit code 0 on success, 2 on a usage error, 3 when the operation failed (nothing found in time,
// or the control cannot be clicked).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace {

constexpr DWORD kWaitMilliseconds = 60000;

std::wstring WindowText(HWND window) {
    std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(window)) + 1);
    int length = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
}

std::wstring WithoutMnemonic(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

void Print(const std::wstring& line) { std::fputs((text::WideToUtf8(line) + "\n").c_str(), stdout); }

// Polls find() until it gives a window or the wait is over.
template <typename Find>
HWND WaitFor(Find find) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = find()) return found;
        if (GetTickCount() - start > kWaitMilliseconds) return nullptr;
        Sleep(100);
    }
}

HWND FindTopLevel(const std::wstring& wanted) {
    return WaitFor([&]() -> HWND {
        HWND w = wanted.rfind(L"class=", 0) == 0 ? FindWindowW(wanted.c_str() + 6, nullptr)
                                                 : FindWindowW(nullptr, wanted.c_str());
        return w && IsWindowVisible(w) ? w : nullptr;
    });
}

BOOL CALLBACK CollectChild(HWND child, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(child);
    return TRUE;
}

// Every descendant: the controls of the window and of its pages.
std::vector<HWND> Controls(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&all));
    return all;
}

struct TopLevelSearch {
    const std::wstring* wanted;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM out) {
    auto* search = reinterpret_cast<TopLevelSearch*>(out);
    const std::wstring& wanted = *search->wanted;
    bool hit = false;
    if (wanted.rfind(L"class=", 0) == 0) {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        hit = wanted.substr(6) == className;
    } else {
        hit = WindowText(window) == wanted;
    }
    if (hit && IsWindowVisible(window)) search->found.push_back(window);
    return TRUE;
}

// The visible top-level windows of that title (or class), topmost first, so that a message box
// opened over a window of the same title is searched before that window.
std::vector<HWND> TopLevels(const std::wstring& wanted) {
    TopLevelSearch search{&wanted, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks in every window of the title, again at each poll: the control's window may open only while
// this waits. Among several matches (a hidden page may hold a control of the same id), a visible
// one wins.
HWND FindControl(const std::wstring& windowWanted, const std::wstring& wanted) {
    bool byId = !wanted.empty() && wanted.find_first_not_of(L"0123456789") == std::wstring::npos;
    return WaitFor([&]() -> HWND {
        HWND match = nullptr;
        for (HWND window : TopLevels(windowWanted)) {
            for (HWND child : Controls(window)) {
                bool hit = byId ? GetDlgCtrlID(child) == _wtoi(wanted.c_str())
                                : WithoutMnemonic(WindowText(child)) == WithoutMnemonic(wanted);
                if (!hit) continue;
                if (IsWindowVisible(child)) return child;
                if (!match) match = child;
            }
        }
        return match;
    });
}

int List(HWND window) {
    for (HWND child : Controls(window)) {
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        std::wstring flags = std::wstring(IsWindowVisible(child) ? L"v" : L"") + (IsWindowEnabled(child) ? L"e" : L"");
        Print(std::to_wstring(GetDlgCtrlID(child)) + L"\t" + className + L"\t" + flags + L"\t" + WindowText(child));
    }
    return 0;
}

// Posted rather than sent: the click may open a modal dialog that this tool answers next.
int Click(HWND control) {
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return 3;
    PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
    return 0;
}

int DriveWindow(const std::vector<std::wstring>& args) {
    const std::wstring& verb = args[0];
    HWND window = FindTopLevel(args[1]);
    if (!window) return 3;
    if (verb == L"wait-window" && args.size() == 2) return 0;
    if (verb == L"list" && args.size() == 2) return List(window);
    if (verb == L"close" && args.size() == 2) return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 3;
    if (verb == L"text" && args.size() == 2) {
        Print(WindowText(window));
        return 0;
    }
    if (args.size() < 3) return 2;
    HWND control = FindControl(args[1], args[2]);
    if (!control) return 3;
    if (verb == L"text" && args.size() == 3) {
        Print(WindowText(control));
        return 0;
    }
    if (verb == L"set-text" && args.size() == 4)
        return SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[3].c_str())) ? 0 : 3;
    if (verb == L"click" && args.size() == 3) return Click(control);
    if (verb == L"wait-enabled" && args.size() == 3)
        return WaitFor(
                   [&]() -> HWND { return IsWindowVisible(control) && IsWindowEnabled(control) ? control : nullptr; })
                   ? 0
                   : 3;
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::vector<std::wstring> args(argv + 1, argv + argc);
    const std::wstring& verb = args[0];
    if (verb == L"write" && args.size() == 3) {
        std::string path = text::WideToUtf8(args[1]);
        auto slash = path.find_last_of('\\');
        if (slash != std::string::npos) fs::CreateDirectories(path.substr(0, slash));
        return fs::WriteWholeFile(path, text::WideToUtf8(args[2])) ? 0 : 3;
    }
    if (verb == L"exit" && args.size() == 2) return _wtoi(args[1].c_str());
    for (const wchar_t* driving : {L"wait-window", L"list", L"text", L"set-text", L"wait-enabled", L"click", L"close"})
        if (verb == driving && args.size() >= 2) return DriveWindow(args);
    return 2;
}
