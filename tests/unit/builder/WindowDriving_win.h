// For Windows unit tests that drive builder dialogs in-process: a stand-in main window (PageHost)
// whose changes store and load one tab, and small helpers for a thread that plays the author.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "builder/window/BuilderPage_win.h"
#include "shared/text/Text.h"

namespace window::testing {

inline std::string ItemText(HWND window, int id) {
    wchar_t buffer[1024] = {};
    GetDlgItemTextW(window, id, buffer, 1024);
    return text::WideToUtf8(buffer);
}

// The visible dialog with this title, waited for up to a minute; nullptr when none came.
inline HWND WaitForDialog(const std::string& title) {
    const std::wstring wide = text::Utf8ToWide(title);
    for (int i = 0; i < 2400; ++i) {
        HWND window = FindWindowW(L"#32770", wide.c_str());
        if (window && IsWindowVisible(window)) return window;
        Sleep(25);
    }
    return nullptr;
}

inline void Click(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Whether control id of dialog (on any thread) has the keyboard focus; an editable combo box has it
// in its edit field.
inline bool Focused(HWND dialog, int id) {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    HWND control = GetDlgItem(dialog, id);
    return info.hwndFocus == control || IsChild(control, info.hwndFocus);
}

class TestHost : public PageHost {
public:
    TestHost() {
        window_ = CreateWindowExW(0, L"STATIC", L"Builder Test", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    ~TestHost() override { DestroyWindow(window_); }
    HINSTANCE Instance() const override { return GetModuleHandleW(nullptr); }
    HWND OwnerWindow() const override { return window_; }
    project::Project& CurrentProject() override { return project; }
    project::BuilderContext& Context() override { return context; }
    const project::BuilderSettings& Settings() const override { return settings; }
    void MarkModified() override { project.SetModified(); }
    void ChangeProject(const std::function<void(project::Project&)>& change) override {
        if (page) page->Store(project);
        change(project);
        project.SetModified();
        if (page) page->Load(project);
    }
    void StorePages() override {
        if (page) page->Store(project);
    }
    void EnableTest(bool) override {}
    void ShowPageTab(const std::string& pageAndTab) override { shownTab = pageAndTab; }

    project::Project project;
    project::BuilderContext context;
    project::BuilderSettings settings;
    BuilderPage* page = nullptr;
    std::string shownTab;

private:
    HWND window_;
};

}  // namespace window::testing
