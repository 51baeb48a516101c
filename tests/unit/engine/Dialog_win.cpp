// The dialog base class: an exception thrown by a handler never crosses user32; the modal dialog
// ends and DoModal rethrows it, and a missing template is reported instead of shown.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "engine/actions/InputBoxRes.h"
#include "shared/win/Dialog.h"

namespace {

class ThrowingDialog : public ui::Dialog {
public:
    explicit ThrowingDialog(bool inInit) : inInit_(inInit) {}

private:
    bool OnInit() override {
        SetTitle("Throwing dialog");
        if (inInit_) throw std::runtime_error("from OnInit");
        PostMessageW(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    }
    bool OnCommand(int id, int, HWND) override {
        if (id == IDOK) throw std::logic_error("from OnCommand");
        return false;
    }
    bool inInit_;
};

TEST(Dialog, HandlerExceptionsEndTheDialogAndReachTheCaller) {
    for (bool inInit : {true, false}) {
        ThrowingDialog dialog(inInit);
        if (inInit)
            EXPECT_THROW(dialog.DoModal(GetModuleHandleW(nullptr), IDD_INPUT_BOX, nullptr), std::runtime_error);
        else
            EXPECT_THROW(dialog.DoModal(GetModuleHandleW(nullptr), IDD_INPUT_BOX, nullptr), std::logic_error);
        EXPECT_EQ(FindWindowW(L"#32770", L"Throwing dialog"), nullptr);
        EXPECT_NO_THROW(ui::RethrowDialogError());  // reported once
    }
}

TEST(Dialog, MissingTemplateIsReported) {
    ui::Dialog dialog;
    EXPECT_EQ(dialog.DoModal(GetModuleHandleW(nullptr), 31999, nullptr), -1);
    EXPECT_FALSE(dialog.Create(GetModuleHandleW(nullptr), 31999, nullptr));
}

}  // namespace
