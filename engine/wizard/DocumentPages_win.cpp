/*
 * Implements the Readme and License pages on top of HeaderPage. DocumentPage loads the rich-edit
 * library, enables links in the viewer, and on each Enter sets the upper caption and reloads the
 * file whose path DocumentPath builds from the temp folder, the page's prefix and the selected
 * language. Clicked links go to OpenClickedLink and are marked handled. LicensePage adds the print
 * link and either the acceptance box or the lower caption. Its NextAllowed, Focus and box handler
 * all read the same "AcceptAgreement" flag, so Next follows the box.
 */
#include "engine/wizard/DocumentPages_win.h"

#include <shellapi.h>

#include "engine/core/RunState.h"
#include "engine/wizard/DocumentPagesRes.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/RichTextViewer_win.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace wizard {

DocumentPage::DocumentPage(WizardRun& run, int number, std::string section, int templateId, std::string filePrefix)
    : HeaderPage(run, number, std::move(section), templateId), filePrefix_(std::move(filePrefix)) {}

bool DocumentPage::Create() {
    // Loaded before the base class creates the page, because the rich-edit window class must exist
    // before a template containing it is created.
    LoadRichEditLibrary();
    if (!HeaderPage::Create()) return false;
    EnableLinks(Item(IDC_RICH_DOCUMENT));
    return true;
}

std::string DocumentPage::DocumentPath() {
    const engine::RunState& state = Run().State();
    // The lambda lets DocumentFile test candidate paths against the disk.
    return DocumentFile(state.tempDir, filePrefix_, state.SelectedLanguageName(),
                        [](const std::string& path) { return fs::FileExists(path); });
}

bool DocumentPage::Enter(Direction direction) {
    HeaderPage::Enter(direction);
    SetLabel(IDC_STATIC_DOCUMENT_ABOVE, Text(2));
    // Reloaded on every Enter, so a language changed between visits shows the matching document.
    LoadDocument(Item(IDC_RICH_DOCUMENT), DocumentPath());
    return true;
}

bool DocumentPage::OnNotify(int, NMHDR* header, LRESULT& result) {
    // Notifications that are not link clicks are left unhandled.
    if (!OpenClickedLink(Frame().Handle(), header)) return false;
    result = 1;  // the viewer does not act on the click itself
    return true;
}

ReadmePage::ReadmePage(WizardRun& run) : DocumentPage(run, engine::kPageReadme, "Readme", IDD_PAGE_README, "R") {}

LicensePage::LicensePage(WizardRun& run)
    : DocumentPage(run, engine::kPageLicense, "LicenseAgreement", IDD_PAGE_LICENSE, "L") {}

bool LicensePage::UsesAcceptance() { return Run().State().config.Flag(setupkeys::kAcceptAgreement); }

bool LicensePage::Enter(Direction direction) {
    DocumentPage::Enter(direction);
    engine::RunState& state = Run().State();
    if (!state.Option(engine::options::kHidePrint)) {
        Frame().ShowPrintLink(state.language.Text("Buttons", 12));
        // Set each time the link is shown, so a click runs Print for this page.
        Frame().onPrint = [this] { Print(); };
    }
    bool acceptance = UsesAcceptance();
    ShowItem(IDC_CHECK_LICENSE_ACCEPT, acceptance);
    ShowItem(IDC_STATIC_DOCUMENT_BELOW, !acceptance);
    if (acceptance) {
        SetItemText(IDC_CHECK_LICENSE_ACCEPT, Text(4));
        // Cleared on every entry, so Next starts disabled even if the box was ticked on an earlier
        // visit.
        CheckDlgButton(Handle(), IDC_CHECK_LICENSE_ACCEPT, BST_UNCHECKED);
        Frame().EnableButton(WizardFrame::Button::Next, false);
    } else {
        SetLabel(IDC_STATIC_DOCUMENT_BELOW, Text(3));
        Frame().SetButtonText(WizardFrame::Button::Next, state.language.Text("Buttons", 11));
    }
    return true;
}

void LicensePage::Focus() {
    if (UsesAcceptance())
        FocusItem(IDC_CHECK_LICENSE_ACCEPT);
    else
        DocumentPage::Focus();
}

bool LicensePage::NextAllowed() {
    // Without "AcceptAgreement", Next is always allowed; otherwise only while the box is checked.
    return !UsesAcceptance() || IsDlgButtonChecked(Handle(), IDC_CHECK_LICENSE_ACCEPT) == BST_CHECKED;
}

// Ticking the box enables Next and gives it the focus; unticking disables it.
bool LicensePage::OnCommand(int id, int code, HWND) {
    if (id != IDC_CHECK_LICENSE_ACCEPT || code != BN_CLICKED) return false;
    bool ticked = NextAllowed();
    Frame().EnableButton(WizardFrame::Button::Next, ticked);
    // Focus moves only when Next has just been enabled, since a disabled button cannot take the
    // focus.
    if (ticked) Frame().FocusButton(WizardFrame::Button::Next);
    return true;
}

void LicensePage::Print() {
    // Hands the document to the shell's "print" verb for its file type. The return value is not
    // checked, so a failure shows nothing here.
    ShellExecuteW(Frame().Handle(), L"print", text::Utf8ToWide(DocumentPath()).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace wizard
