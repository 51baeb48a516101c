// Variable definitions against the real registry (both views) and the real dialogs, answered from a
// second thread the way a user would: typing into the input box, choosing a file, confirming a folder.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // RegDeleteTreeW for the clean-up of the test keys
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/actions/InputBoxRes.h"
#include "engine/actions/Variables.h"
#include "shared/text/Text.h"

namespace {

// Key under HKEY_LOCAL_MACHINE that every test writes. SetUp and TearDown delete it in both
// registry views, so each test starts without it and leaves none behind. Creating it needs write
// access to HKLM, so the writing tests fail their ASSERT when not elevated.
const wchar_t kTestKey[] = L"SOFTWARE\\VelmarVariablesUnit";

// Creates kTestKey in the given view, or its subkey when subkey is not empty (L"1.9" gives
// SOFTWARE\VelmarVariablesUnit\1.9), then writes the value. A null name only creates the key,
// which is how the empty subkeys are made. A failed create ends only this helper, not the calling
// test.
void SetValue(REGSAM view, const wchar_t* subkey, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    std::wstring path = std::wstring(kTestKey) + (subkey[0] ? L"\\" : L"") + subkey;
    HKEY key;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    if (name) RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void SetText(REGSAM view, const wchar_t* name, const wchar_t* text) {
    // The size counts the terminating null, as REG_SZ data does: L"thirty-two" is 10 characters,
    // so 11 × 2 = 22 bytes.
    SetValue(view, L"", name, REG_SZ, text, static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

void DeleteTestKeys() {
    // Each view is opened on its own because the 32-bit and 64-bit views of SOFTWARE are separate
    // keys, so deleting in one leaves the other's copy. A view that cannot be opened is skipped
    // and a missing tree is not an error, so this also runs before any key exists.
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        HKEY software;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | view, &software) != ERROR_SUCCESS)
            continue;
        RegDeleteTreeW(software, L"VelmarVariablesUnit");
        RegCloseKey(software);
    }
}

class VariablesOnWindows : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so state, vars and system are built before
    // run, which is made from them; moving run above them would hand it unbuilt objects.
    engine::RunState state;
    actions::VariableState vars;
    std::unique_ptr<actions::SystemQueries> system = actions::MakeWindowsSystemQueries();
    std::unique_ptr<actions::VariableDialogs> dialogs = actions::MakeWindowsVariableDialogs();
    actions::VariableRun run{state, vars, *system};

    void SetUp() override {
        DeleteTestKeys();
        // The input box and the question before the file dialog carry this title, and DialogAnswer
        // finds them by it.
        state.productText = "Variables Test";
    }
    void TearDown() override { DeleteTestKeys(); }

    std::string Define(const std::string& record) {
        vars.list.clear();
        actions::DefineVariable(text::SplitRecord(record), run, *dialogs);
        if (vars.list.empty()) return "<none>";
        return actions::SplitAuthorVariable(vars.list.front()).value;
    }
};

// Each registry view holds its own value; "Default" follows the package, "32-bit"/"64-bit" are fixed.
TEST_F(VariablesOnWindows, RegistryViewsTypesAndText) {
    SetText(KEY_WOW64_32KEY, L"Where", L"thirty-two");
    SetText(KEY_WOW64_64KEY, L"Where", L"sixty-four");
    const DWORD dword = 0xFFFFFFFE;
    const uint64_t qword = 0x100000000ULL;
    const BYTE blob[] = {0x01, 0xAB};
    const wchar_t multi[] = L"a\0b\0";
    SetValue(KEY_WOW64_64KEY, L"", L"Count", REG_DWORD, &dword, sizeof dword);
    SetValue(KEY_WOW64_64KEY, L"", L"Big", REG_QWORD, &qword, sizeof qword);
    SetValue(KEY_WOW64_64KEY, L"", L"Blob", REG_BINARY, blob, sizeof blob);
    SetValue(KEY_WOW64_64KEY, L"", L"Multi", REG_MULTI_SZ, multi, sizeof multi);

    // package64 decides which view "Default" reads; options is parsed into the run's setup options
    // for that case only.
    struct Case {
        bool package64;
        std::string options;
        std::string record;
        std::string expected;
    };
    const std::string key = "HKLM\\SOFTWARE\\VelmarVariablesUnit";
    // Count holds 0xFFFFFFFE: read as DWORD it gives "-2", and with -getasstr the unsigned
    // 4294967294. A value whose registry type differs from the asked one (Count as String, the
    // QWORD Big as DWORD) gives the default. With -getasstr, Big becomes 4294967296, the bytes 01
    // AB become "01AB" and the multi-string becomes lines joined by CR LF. A missing value or
    // subkey gives the default; "HKLM" and "HKEY_LOCAL_MACHINE" both name the hive.
    const std::vector<Case> cases = {
        {false, "", "<V>*?" + key + "*?Where*?String*?def*?Default", "thirty-two"},
        {true, "", "<V>*?" + key + "*?Where*?String*?def*?Default", "sixty-four"},
        {true, "", "<V>*?" + key + "*?Where*?String*?def*?32-bit", "thirty-two"},
        {false, "", "<V>*?HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarVariablesUnit*?Where*?String*?def*?64-bit", "sixty-four"},
        {true, "", "<V>*?" + key + "*?Count*?DWORD*?def*?Default", "-2"},
        {true, "", "<V>*?" + key + "*?Count*?String*?def*?Default", "def"},
        {true, "", "<V>*?" + key + "*?Big*?DWORD*?def*?Default", "def"},
        {true, "-getasstr", "<V>*?" + key + "*?Count*?DWORD*?def*?Default", "4294967294"},
        {true, "-getasstr", "<V>*?" + key + "*?Big*?String*?def*?Default", "4294967296"},
        {true, "-getasstr", "<V>*?" + key + "*?Blob*?String*?def*?Default", "01AB"},
        {true, "-getasstr", "<V>*?" + key + "*?Multi*?String*?def*?Default", "a\r\nb"},
        {true, "", "<V>*?" + key + "*?Absent*?String*?def*?Default", "def"},
        {true, "", "<V>*?" + key + "\\NoSuchKey*?Where*?String*?def*?Default", "def"},
    };
    // The fixture's state carries over between cases, so both fields are reset on each pass; the
    // failure message names the record and the view.
    for (const Case& c : cases) {
        state.package64 = c.package64;
        state.options = engine::SetupOptions(c.options);
        EXPECT_EQ(Define(c.record), c.expected) << c.record << " package64=" << c.package64;
    }
}

TEST_F(VariablesOnWindows, GreatestSubkeyAndValueName) {
    // A null name creates only the subkey, with no value in it.
    for (const wchar_t* name : {L"1.9", L"1.10", L"beta"}) SetValue(KEY_WOW64_64KEY, name, nullptr, 0, nullptr, 0);
    SetValue(KEY_WOW64_32KEY, L"beta", nullptr, 0, nullptr, 0);
    SetText(KEY_WOW64_64KEY, L"2.5", L"");
    SetText(KEY_WOW64_64KEY, L"10.0", L"");
    const std::string key = "HKLM\\SOFTWARE\\VelmarVariablesUnit";
    // "1.10" beats "1.9", so dotted names compare part by part as numbers, not as text, and "beta"
    // does not win.
    EXPECT_EQ(Define("<V>*?" + key + "*?GETMAXREGKEY*?String*?def*?64-bit"), "1.10");
    // The 32-bit view holds only "beta": with no numeric name the result is "0", not the default.
    // The mixed-case keyword is accepted.
    EXPECT_EQ(Define("<V>*?" + key + "*?GetMaxRegKey*?String*?def*?32-bit"), "0");
    // Value names compare the same way: "10.0" wins over "2.5".
    EXPECT_EQ(Define("<V>*?" + key + "*?GETMAXREGVAL*?String*?def*?64-bit"), "10.0");
    // A key without subkeys gives the default rather than "0".
    EXPECT_EQ(Define("<V>*?" + key + "\\beta*?GETMAXREGKEY*?String*?def*?64-bit"), "def");
}

// Answers the next top-level dialog with the given title from another thread.
class DialogAnswer {
public:
    // Polls every 50 ms, for up to 30 s, for a visible window of the standard dialog class
    // "#32770" with exactly this title, and runs the answer on this worker thread. It must be
    // constructed before the call that opens the dialog, since that call blocks until the dialog
    // closes. found_ is declared before worker_, so it is initialised before the thread can set
    // it.
    DialogAnswer(std::wstring title, std::function<void(HWND)> answer)
        : worker_([this, title = std::move(title), answer = std::move(answer)] {
              auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (std::chrono::steady_clock::now() < deadline) {
                  HWND dialog = FindWindowW(L"#32770", title.c_str());
                  if (dialog && IsWindowVisible(dialog)) {
                      Sleep(300);  // let the dialog finish its set-up
                      answer(dialog);
                      found_ = true;
                      return;
                  }
                  Sleep(50);
              }
          }) {}
    // Joining keeps the thread, and the this it captured, from outliving the object. A dialog that
    // never appears delays this by up to the 30 s deadline.
    ~DialogAnswer() { worker_.join(); }
    // Waits until the worker has answered or given up. It then puts a finished empty thread in its
    // place so the destructor's join has a joinable thread, because joining an already joined
    // std::thread throws.
    bool Found() {
        worker_.join();
        worker_ = std::thread([] {});
        return found_;
    }

private:
    std::atomic<bool> found_{false};
    std::thread worker_;
};

// Posts the click instead of sending it, so the worker does not wait for the dialog's thread to
// handle it. The control id and BN_CLICKED are what the button itself would send.
void Press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST_F(VariablesOnWindows, InputBoxTypedCancelledAndBlank) {
    struct Case {
        const wchar_t* typed;  // nullptr: Cancel
        std::string options;
        std::string expected;
    };
    // Cancel gives the default. A blank answer is kept as typed unless -noemptyanswer is set,
    // which then gives the default.
    const std::vector<Case> cases = {
        {L"Typed answer", "", "Typed answer"},
        {nullptr, "", "def"},
        {L"  ", "", "  "},
        {L"  ", "-noemptyanswer", "def"},
    };
    for (const Case& c : cases) {
        state.options = engine::SetupOptions(c.options);
        // A fresh answerer per case, made before Define opens the box. Its lambda holds c by
        // reference, which stays valid because Found() joins the worker before the iteration ends.
        DialogAnswer answer(L"Variables Test", [&](HWND dialog) {
            if (!c.typed) return Press(dialog, IDCANCEL);
            SetDlgItemTextW(dialog, IDC_EDIT_ANSWER, c.typed);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(Define("<V>*?INPUTBOX*?Your licence key:*?String*?def*?Default"), c.expected);
        EXPECT_TRUE(answer.Found());
    }
}

TEST_F(VariablesOnWindows, OpenFileDialogDeliversTheChosenPath) {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // win.ini in the Windows folder serves as a file that exists; the result is compared without
    // regard to case.
    const std::wstring chosen = std::wstring(windows) + L"\\win.ini";
    state.silent = true;  // the dialog still opens, without the message before it
    DialogAnswer answer(L"Open", [&](HWND dialog) {
        SetDlgItemTextW(dialog, 1148, chosen.c_str());  // the file name box
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(
        text::EqualsNoCase(Define("<V>*?SELECTFILE*?Pick a file*?String*?def*?Default"), text::WideToUtf8(chosen)));
    EXPECT_TRUE(answer.Found());
}

// The folder browser fills its tree after it appears, on a busy machine long after; the answer waits
// until the tree's selection names the wanted folder before it presses OK.
bool WaitForTreeSelection(HWND dialog, const std::wstring& name) {
    HWND tree = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    // Up to 400 polls 50 ms apart, about 20 s. Without a tree view the loop does not run and the
    // result is false.
    for (int i = 0; tree && i < 400; ++i, Sleep(50)) {
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        wchar_t text[MAX_PATH] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = MAX_PATH;
        // The caret item is the selected one. It is null while the tree is still empty, and its
        // text is compared without regard to case.
        if (item && SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)) &&
            _wcsicmp(text, name.c_str()) == 0)
            return true;
    }
    return false;
}

TEST_F(VariablesOnWindows, FolderDialogStartsInTheDefault) {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The tree shows only folder names, so the leaf is taken: "C:\Windows" gives "Windows".
    const std::wstring leaf = std::wstring(windows).substr(std::wstring(windows).find_last_of(L'\\') + 1);
    state.silent = true;
    DialogAnswer answer(L"Select Directory", [&](HWND dialog) {
        // OK is pressed even when the selection never matched, so the dialog still closes and
        // Define returns.
        EXPECT_TRUE(WaitForTreeSelection(dialog, leaf));
        Press(dialog, IDOK);
    });
    // The prompt field is empty and the Windows folder is the default the browser starts in;
    // pressing OK there returns that folder.
    std::string record = "<V>*?SELECTDIR*?*?String*?" + text::WideToUtf8(windows) + "*?Default";
    EXPECT_TRUE(text::EqualsNoCase(Define(record), text::WideToUtf8(windows)));
    EXPECT_TRUE(answer.Found());
}

TEST_F(VariablesOnWindows, QuestionBeforeTheFileDialog) {
    // The question box carries the product title; answering No returns the default without any
    // file being chosen.
    DialogAnswer answer(L"Variables Test", [](HWND dialog) { Press(dialog, IDNO); });
    EXPECT_EQ(Define("<V>*?SELECTFILEASK*?Choose a file now?*?String*?def*?Default"), "def");
    EXPECT_TRUE(answer.Found());
}

}  // namespace
