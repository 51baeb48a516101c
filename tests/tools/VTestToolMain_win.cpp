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
//   vtesttool state <window> <control>          prints the control's flags: v visible, e enabled,
//                                               c checked, f keyboard focus, d default button
//   vtesttool check <window> <control> 0|1      unticks or ticks a check box or radio button as a
//                                               click would (its parent hears BN_CLICKED)
//   vtesttool choose <window> <control> <item>  selects the item of that text in a list or combo
//                                               box as the user would (LBN_/CBN_SELCHANGE)
//   vtesttool check-item <window> <list view> <index> 0|1
//                                               unticks or ticks the check box of a list view's
//                                               item with the keyboard (Home, Down, Space)
//   vtesttool wait-enabled <window> <control>   succeeds once the control is visible and enabled
//   vtesttool click <window> <control>          clicks a visible, enabled button
//   vtesttool close <window>                    asks the window to close (the close box)
//   vtesttool command <window> <id>             posts a menu or shortcut command (WM_COMMAND id)
//   vtesttool names <window>                    prints "id<TAB>name" for every visible control that
//                                               Tab can reach: the name a screen reader reads
//                                               (Active Accessibility, accName of the control)
//   vtesttool key <window> tab|space|right      presses the key in the control that has the focus
//   vtesttool rows <window> <list view>         prints each row of a report list, its column texts
//                                               joined by tabs (the list's process must have this
//                                               tool's bitness)
// Exit code 0 on success, 2 on a usage error, 3 when the operation failed (nothing found in time,
// or the control cannot be clicked).
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace {

constexpr DWORD kWaitMilliseconds = 60000;

// Asked with WM_GETTEXT: GetWindowText reads only the title the system keeps, which an edit or a
// RichEdit control of another process does not update.
std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    return std::wstring(buffer.data(), copied < buffer.size() ? copied : 0);
}

std::wstring WithoutMnemonic(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Texts go out as they are (stdout is binary), each ended by a Windows line end.
void Print(const std::wstring& line) { std::fputs((text::WideToUtf8(line) + "\r\n").c_str(), stdout); }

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

// The window with the keyboard focus in the control's thread.
HWND FocusOf(HWND control) {
    GUITHREADINFO info{sizeof info};
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(control, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

int State(HWND control) {
    LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    bool checkable = (code & DLGC_BUTTON) && !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
    std::wstring flags = std::wstring(IsWindowVisible(control) ? L"v" : L"") + (IsWindowEnabled(control) ? L"e" : L"") +
                         (checkable && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"c" : L"") +
                         (FocusOf(control) == control ? L"f" : L"") + ((code & DLGC_DEFPUSHBUTTON) ? L"d" : L"");
    Print(flags);
    return 0;
}

void Notify(HWND control, int code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// A radio button being ticked unticks the others of its group, as the dialog manager would.
int Check(HWND control, bool ticked) {
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return 3;
    LONG style = static_cast<LONG>(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
    if (ticked && (style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON)) {
        HWND parent = GetParent(control);
        for (HWND other = GetNextDlgGroupItem(parent, control, FALSE); other && other != control;
             other = GetNextDlgGroupItem(parent, other, FALSE))
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageW(control, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    Notify(control, BN_CLICKED);
    return 0;
}

int Choose(HWND control, const std::wstring& item) {
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    bool combo = lstrcmpiW(className, L"ComboBox") == 0;
    LRESULT index = SendMessageW(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(item.c_str()));
    if (index < 0) return 3;
    SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(control, combo ? CBN_SELCHANGE : LBN_SELCHANGE);
    return 0;
}

// As the user does it with the keyboard: Home, Down to the item, Space; the list view then tells
// its parent. The state is read back to report the outcome.
int CheckItem(HWND list, int index, bool ticked) {
    auto ticked_now = [&] {
        return (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) >> 12) == 2;
    };
    if (!IsWindowVisible(list) || index < 0 || index >= SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) return 3;
    if (ticked_now() == ticked) return 0;
    SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < index; ++i) SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    return ticked_now() == ticked ? 0 : 3;
}

// A list view of another process fills an LVITEMW and a text buffer in that process's memory.
int Rows(HWND list) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return 3;
    constexpr size_t kChars = 1024;
    char* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    if (!remote) {
        CloseHandle(process);
        return 3;
    }
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        std::wstring line;
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.cchTextMax = kChars;
            item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
            wchar_t buffer[kChars] = {};
            WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(process, item.pszText, buffer, sizeof buffer - sizeof(wchar_t), nullptr);
            line += (column ? L"\t" : L"") + std::wstring(buffer);
        }
        Print(line);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}

// Posted rather than sent: the click may open a modal dialog that this tool answers next.
int Click(HWND control) {
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return 3;
    PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
    return 0;
}

// The accessible name of a control as a screen reader asks for it.
std::wstring AccessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    // IAccessible's interface id, spelled out: the one the import libraries carry is not accepted.
    static const IID kAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return {};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result;
    if (accessible->get_accName(self, &name) == S_OK && name) result = name;
    SysFreeString(name);
    accessible->Release();
    return result;
}

int Names(HWND window) {
    CoInitialize(nullptr);
    for (HWND child : Controls(window)) {
        if (!IsWindowVisible(child) || !(GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)) continue;
        Print(std::to_wstring(GetDlgCtrlID(child)) + L"\t" + AccessibleName(child));
    }
    CoUninitialize();
    return 0;
}

// Posted to the focused control, so that the program's own message loop (its dialog manager) sees
// the key as it sees the user's.
int Key(HWND window, const std::wstring& key) {
    WPARAM code = key == L"tab" ? VK_TAB : key == L"space" ? VK_SPACE : key == L"right" ? VK_RIGHT : 0;
    HWND focus = FocusOf(window);
    if (!code || !focus) return 3;
    PostMessageW(focus, WM_KEYDOWN, code, 1);
    PostMessageW(focus, WM_KEYUP, code, 0xC0000001);
    return 0;
}

int DriveWindow(const std::vector<std::wstring>& args) {
    const std::wstring& verb = args[0];
    HWND window = FindTopLevel(args[1]);
    if (!window) return 3;
    if (verb == L"wait-window" && args.size() == 2) return 0;
    if (verb == L"list" && args.size() == 2) return List(window);
    if (verb == L"names" && args.size() == 2) return Names(window);
    if (verb == L"key" && args.size() == 3) return Key(window, args[2]);
    if (verb == L"close" && args.size() == 2) return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 3;
    if (verb == L"command" && args.size() == 3)
        return PostMessageW(window, WM_COMMAND, MAKEWPARAM(_wtoi(args[2].c_str()), 0), 0) ? 0 : 3;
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
    if (verb == L"rows" && args.size() == 3) return Rows(control);
    if (verb == L"state" && args.size() == 3) return State(control);
    if (verb == L"check" && args.size() == 4) return Check(control, args[3] == L"1");
    if (verb == L"choose" && args.size() == 4) return Choose(control, args[3]);
    if (verb == L"check-item" && args.size() == 5) return CheckItem(control, _wtoi(args[3].c_str()), args[4] == L"1");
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
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    const std::wstring& verb = args[0];
    if (verb == L"write" && args.size() == 3) {
        std::string path = text::WideToUtf8(args[1]);
        auto slash = path.find_last_of('\\');
        if (slash != std::string::npos) fs::CreateDirectories(path.substr(0, slash));
        return fs::WriteWholeFile(path, text::WideToUtf8(args[2])) ? 0 : 3;
    }
    if (verb == L"exit" && args.size() == 2) return _wtoi(args[1].c_str());
    for (const wchar_t* driving : {L"wait-window", L"list", L"text", L"set-text", L"wait-enabled", L"click", L"close",
                                   L"state", L"check", L"choose", L"check-item", L"command", L"names", L"key", L"rows"})
        if (verb == driving && args.size() >= 2) return DriveWindow(args);
    return 2;
}
