/*
 * Carries out the install run's questions to the person installing on Windows. Errors and the
 * close question are message boxes owned by the wizard window. The overwrite question is a modal
 * dialog whose pressed button is mapped to an OverwriteAnswer. Message pumping goes through onPump
 * when the Installing page has set it, and through the generic pump otherwise.
 */
#include "engine/actions/InstallRunDialogs_win.h"

#include "engine/actions/OverwriteQuestionRes.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"
#include "shared/win/Dialog.h"

namespace actions {
namespace {

// The four answers by button; closing the dialog (close box, Escape) answers nothing.
struct AnswerButton {
    int id;
    OverwriteAnswer answer;
};
// OnCommand scans this table, so adding a button here with its id is enough to give it an answer.
constexpr AnswerButton kAnswerButtons[] = {{IDC_BUTTON_YES, OverwriteAnswer::Yes},
                                           {IDC_BUTTON_NO, OverwriteAnswer::No},
                                           {IDC_BUTTON_NO_TO_ALL, OverwriteAnswer::NoToAll},
                                           {IDC_BUTTON_YES_TO_ALL, OverwriteAnswer::YesToAll}};

class OverwriteQuestion : public ui::Dialog {
public:
    OverwriteQuestion(std::string title, std::string message)
        : title_(std::move(title)), message_(std::move(message)) {}
    OverwriteAnswer Answer() const { return answer_; }

private:
    bool OnInit() override {
        SetTitle(title_);
        SetItemText(IDC_STATIC_QUESTION, message_);
        // The question's icon is the system's shared warning icon, set on the static control after
        // the dialog exists.
        SendMessageW(Item(IDC_STATIC_QUESTION_ICON), STM_SETICON,
                     reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
        return true;
    }
    bool OnCommand(int id, int, HWND) override {
        for (const AnswerButton& button : kAnswerButtons)
            if (id == button.id) answer_ = button.answer;
        // A command that is neither an answer button nor IDCANCEL returns false and leaves the
        // dialog open. IDCANCEL, sent for Escape and the close box, ends it with answer_ still
        // Closed.
        if (answer_ == OverwriteAnswer::Closed && id != IDCANCEL) return false;
        End(id);
        return true;
    }

    std::string title_, message_;
    OverwriteAnswer answer_ = OverwriteAnswer::Closed;
};

}  // namespace

void DialogInstallUi::PumpMessages() {
    if (onPump) {
        onPump();
        return;
    }
    ui::PumpMessages();
}

int DialogInstallUi::Box(const std::string& text, const std::string& title, UINT flags) {
    return MessageBoxW(owner_, text::Utf8ToWide(text).c_str(), text::Utf8ToWide(title).c_str(), flags);
}

OverwriteAnswer DialogInstallUi::AskOverwrite(const std::string& message) {
    OverwriteQuestion question(state_.windowTitle, message);
    question.DoModal(GetModuleHandleW(nullptr), IDD_OVERWRITE_QUESTION, owner_);
    // After the modal dialog ends, focus goes back to the wizard window when there is one.
    if (owner_) SetForegroundWindow(owner_);
    return question.Answer();
}

bool DialogInstallUi::ConfirmCloseWizard() {
    return Box(state_.Message(1), state_.Message(0), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

FileErrorAnswer DialogInstallUi::AskFileError(const std::string& message) {
    // MB_DEFBUTTON2 makes Retry, the second button, the default. Any result other than Abort or
    // Ignore counts as Retry.
    switch (Box(message, "Error", MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON2)) {
        case IDABORT: return FileErrorAnswer::Abort;
        case IDIGNORE: return FileErrorAnswer::Ignore;
        default: return FileErrorAnswer::Retry;
    }
}

bool DialogInstallUi::AskContinueAfterFolderError(const std::string& message) {
    return Box(message, "Error", MB_YESNO | MB_ICONERROR) == IDYES;
}

void DialogInstallUi::ShowError(const std::string& message) { Box(message, "Error", MB_OK | MB_ICONERROR); }

void DialogInstallUi::ShowActionError(const std::string& message) { Box(message, "Setup", MB_OK | MB_ICONERROR); }

bool DialogInstallUi::AskContinueAfterActionError(const std::string& message) {
    return Box(message, "Setup", MB_YESNO | MB_ICONERROR) == IDYES;
}

}  // namespace actions
