/*
 * Runs the Modern welcome window as a full-frame wizard page. Create loads the logo and builds one
 * font per text size. Enter fills the texts, hides the frame's buttons and lays the controls out
 * from measured text widths. Clicks on Install, Options, License Agreement and the company link go
 * through OnCommand. OnMessage keeps the window over the whole frame and paints the white panel,
 * grey text and blue links. The License page's flag in the run state is cleared on each Enter and
 * set again only by OpenLicense, so that page is reached only through its link.
 */
#include "engine/modern/ModernWelcomePage_win.h"

#include <shellapi.h>

#include <initializer_list>

#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/modern/ModernLayout.h"
#include "engine/modern/ModernWelcomeRes.h"
#include "engine/wizard/LinkButton_win.h"
#include "engine/wizard/PageTexts.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/fs/FileIo.h"
#include "shared/package/SetupArchive.h"
#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"

namespace modern {
namespace {

using wizard::WizardFrame;

// The window's colours: grey lines, links in the Modern link blue.
constexpr COLORREF kTextColor = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kLinkColor = RGB(0x00, 0x80, 0xFF);
// Font sizes in points: welcome line, description line, Install button, the small lines and links.
constexpr int kWelcomePoints = 18, kDescriptionPoints = 9, kInstallPoints = 12, kSmallPoints = 8;
// The logo's designed place at 96 dots per inch.
constexpr int kLogoWidth = 494, kLogoHeight = 128;

// Only these three buttons are owner-drawn as links and get the hand cursor. The Install button is
// not among them, so its drawing falls through to Page::OnMessage.
bool IsLink(int id) {
    return id == IDC_BUTTON_MODERN_OPTIONS || id == IDC_BUTTON_MODERN_LICENSE || id == IDC_BUTTON_MODERN_COMPANY;
}

// Measures the text in the given font on the control's own device context and restores the old
// font before releasing it. The result is in screen pixels and is not scaled back to 96 dots per
// inch.
SIZE TextExtent(HWND control, HFONT font, const std::string& text) {
    std::wstring wide = text::Utf8ToWide(text);
    SIZE extent{};
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return extent;
}

// Moves without repainting. Enter invalidates the whole window once after all the moves.
void Place(HWND control, const Box& box) { MoveWindow(control, box.x, box.y, box.width, box.height, FALSE); }

}  // namespace

// Kept in a separate structure behind a pointer, so the destructor's Destroy runs before these
// members go away.
struct ModernWelcomePage::Resources {
    sys::GdiObject<HBITMAP> logo;
    sys::GdiObject<HFONT> welcome, description, install, small;
};

// Panel::Full marks the page as one that covers the frame rather than its page area.
ModernWelcomePage::ModernWelcomePage(wizard::WizardRun& run)
    : Page(run.Frame(), engine::kPageWelcome, Panel::Full), run_(run), resources_(std::make_unique<Resources>()) {}

// The window goes before the fonts and the picture it uses.
ModernWelcomePage::~ModernWelcomePage() { Destroy(); }

// The logo is optional. Without the extracted bitmap, resources_->logo stays empty and PaintPanel
// fills the window white only.
bool ModernWelcomePage::Create() {
    if (!CreateFromTemplate(IDD_PAGE_MODERN_WELCOME)) return false;
    engine::RunState& state = run_.State();
    std::string logo = engine::JoinPath(state.tempDir, std::string(package::kLogoBitmapEntry));
    if (fs::FileExists(logo))
        resources_->logo.Reset(static_cast<HBITMAP>(LoadImageW(nullptr, text::Utf8ToWide(logo).c_str(), IMAGE_BITMAP, 0,
                                                               0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    // The lines take the wizard's font name in their own sizes.
    LOGFONTW look{};
    // With no wizard font, look stays zeroed, and only lfHeight is set below.
    if (Frame().Font()) GetObjectW(Frame().Font(), sizeof look, &look);
    // The same LOGFONTW is reused, and only its height changes per call. The negative height asks
    // for a character height, for example 18 points at 96 dpi gives -24 and at 144 dpi gives -36.
    // When creation fails, the listed controls keep the font they had.
    auto font = [&](int points, sys::GdiObject<HFONT>& out, std::initializer_list<int> ids) {
        look.lfHeight = -MulDiv(points, Frame().Dpi(), 72);
        out.Reset(CreateFontIndirectW(&look));
        if (!out) return;
        for (int id : ids) SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(out.Get()), FALSE);
    };
    font(kWelcomePoints, resources_->welcome, {IDC_STATIC_MODERN_WELCOME});
    font(kDescriptionPoints, resources_->description, {IDC_STATIC_MODERN_DESCRIPTION});
    font(kInstallPoints, resources_->install, {IDC_BUTTON_MODERN_INSTALL});
    font(kSmallPoints, resources_->small,
         {IDC_BUTTON_MODERN_OPTIONS, IDC_STATIC_MODERN_LICENSE, IDC_BUTTON_MODERN_LICENSE, IDC_STATIC_MODERN_COPYRIGHT,
          IDC_BUTTON_MODERN_COMPANY});
    // Turns the buttons into link-style buttons. Of these, only the IsLink ones are owner-drawn by
    // this page.
    for (int id :
         {IDC_BUTTON_MODERN_INSTALL, IDC_BUTTON_MODERN_OPTIONS, IDC_BUTTON_MODERN_LICENSE, IDC_BUTTON_MODERN_COMPANY})
        wizard::MakeLinkButton(Item(id));

    // Read once here, before Enter first clears the flag in the run state, so it keeps the
    // project's own setting for every later Enter.
    licensePage_ = state.pageEnabled[engine::kPageLicense];
    if (licensePage_)
        license_ = LicenseTargetFor(state.config, state.SelectedLanguageName(), state.tempDir,
                                    [](const std::string& path) { return fs::FileExists(path); });
    return true;
}

bool ModernWelcomePage::Enter(wizard::Direction) {
    engine::RunState& state = run_.State();
    // The License page is reached only through its link; Install accepts the license.
    state.pageEnabled[engine::kPageLicense] = false;
    for (WizardFrame::Button button :
         {WizardFrame::Button::Back, WizardFrame::Button::Next, WizardFrame::Button::Cancel})
        Frame().ShowButton(button, false);
    Frame().SetEscapeCloses(true);  // until the window is hidden

    const engine::LanguageFile& language = state.language;
    SetLabel(IDC_STATIC_MODERN_WELCOME, state.Expand(Text(language, WelcomeText::Welcome)));
    SetLabel(IDC_STATIC_MODERN_DESCRIPTION, state.Expand(Text(language, WelcomeText::Description)));
    // The Install button's caption is [Buttons] key 3, taken as it stands without variable
    // expansion.
    SetItemText(IDC_BUTTON_MODERN_INSTALL, language.Text("Buttons", 3));
    SetItemText(IDC_BUTTON_MODERN_OPTIONS, state.Expand(Text(language, WelcomeText::Options)));
    // The license line needs both the License page switched on and a web address or file to open.
    bool licenseShown = licensePage_ && !license_.Empty();
    SetItemText(IDC_STATIC_MODERN_LICENSE, state.Expand(Text(language, WelcomeText::License)));
    SetItemText(IDC_BUTTON_MODERN_LICENSE, state.Expand(Text(language, WelcomeText::LicenseLink)));
    ShowItem(IDC_STATIC_MODERN_LICENSE, licenseShown);
    ShowItem(IDC_BUTTON_MODERN_LICENSE, licenseShown);
    bool publisher = state.config.Flag(setupkeys::kShowPublisher);
    if (publisher) {
        // Set only when ShowPublisher is on. An empty web site turns the company line into plain
        // grey text with no action.
        webSite_ = state.ConfigText(setupkeys::kWebSite);
        SetItemText(IDC_STATIC_MODERN_COPYRIGHT,
                    wizard::CopyrightLine(run_.Text("Welcome", 2), state.config.Text(setupkeys::kBuildDate)));
        SetItemText(IDC_BUTTON_MODERN_COMPANY, state.Expand("<CompanyName>"));
    }
    ShowItem(IDC_STATIC_MODERN_COPYRIGHT, publisher);
    ShowItem(IDC_BUTTON_MODERN_COMPANY, publisher);
    // Layout must follow the texts, because the link and line widths are measured from the texts
    // just set.
    LayOut();
    // Repaints the background so the logo is drawn again against the new position of the welcome
    // line.
    InvalidateRect(Handle(), nullptr, TRUE);
    return true;
}

void ModernWelcomePage::Focus() { FocusItem(IDC_BUTTON_MODERN_INSTALL); }

// The window covers the frame's whole client area; the texts are measured in their fonts.
void ModernWelcomePage::LayOut() {
    // The frame's client size becomes the page's size, the same size OnMessage forces on
    // WM_WINDOWPOSCHANGING.
    RECT client{};
    GetClientRect(Frame().Handle(), &client);
    MoveWindow(Handle(), 0, 0, client.right, client.bottom, FALSE);
    HFONT small = resources_->small.Get();
    auto width = [&](int id) { return TextExtent(Item(id), small, ItemText(id)).cx; };
    WelcomeMeasures m;
    m.dpi = Frame().Dpi();
    m.panelWidth = client.right;
    m.panelHeight = client.bottom;
    // One small line is the height of "Ag" plus 2 pixels, so ascenders and descenders both fit.
    m.smallLineHeight = TextExtent(Item(IDC_STATIC_MODERN_LICENSE), small, "Ag").cy + 2;
    m.optionsWidth = width(IDC_BUTTON_MODERN_OPTIONS) + 4;
    m.licenseWidth = width(IDC_STATIC_MODERN_LICENSE);
    m.licenseLinkWidth = width(IDC_BUTTON_MODERN_LICENSE) + 4;
    m.copyrightWidth = width(IDC_STATIC_MODERN_COPYRIGHT);
    m.companyWidth = width(IDC_BUTTON_MODERN_COMPANY) + 4;
    WelcomeLayout l = LayOutWelcome(m);
    Place(Item(IDC_STATIC_MODERN_WELCOME), l.welcome);
    Place(Item(IDC_STATIC_MODERN_DESCRIPTION), l.description);
    Place(Item(IDC_BUTTON_MODERN_INSTALL), l.install);
    Place(Item(IDC_BUTTON_MODERN_OPTIONS), l.options);
    Place(Item(IDC_STATIC_MODERN_LICENSE), l.license);
    Place(Item(IDC_BUTTON_MODERN_LICENSE), l.licenseLink);
    Place(Item(IDC_STATIC_MODERN_COPYRIGHT), l.copyright);
    Place(Item(IDC_BUTTON_MODERN_COMPANY), l.company);
}

// Steps through every enabled page between Welcome and Installing as if Next were pressed on each
// one without showing it. currentPage is set first, so the page sees itself as current. A page
// whose Enter fails is skipped. The first page whose Leave fails is shown, and the run stops
// there. When none refuses, the Installing page is shown.
void ModernWelcomePage::InstallWithDefaults() {
    engine::RunState& state = run_.State();
    for (int number = engine::kPageWelcome + 1; number < engine::kPageInstalling; ++number) {
        wizard::Page* page = run_.PageAt(number);
        if (!state.pageEnabled[number] || !page) continue;
        state.currentPage = number;
        if (!page->Enter(wizard::Direction::Forward)) continue;
        if (!page->Leave()) {
            run_.ShowPage(number, wizard::Direction::Forward);
            return;
        }
    }
    run_.ShowPage(engine::kPageInstalling, wizard::Direction::Forward);
}

// A web address opens in the shell, and the License page stays off. Otherwise the License page is
// switched on just for this visit and shown next.
void ModernWelcomePage::OpenLicense() {
    if (!license_.webAddress.empty()) {
        ShellExecuteW(Frame().Handle(), L"open", text::Utf8ToWide(license_.webAddress).c_str(), nullptr, nullptr,
                      SW_SHOWNORMAL);
        return;
    }
    // Must come before ShowPage so the page flow accepts the License page.
    run_.State().pageEnabled[engine::kPageLicense] = true;
    run_.ShowPage(engine::kPageLicense, wizard::Direction::Forward);
}

// Only button clicks are handled. Any other notification code is passed back as not handled.
bool ModernWelcomePage::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDC_BUTTON_MODERN_INSTALL: InstallWithDefaults(); return true;
        case IDC_BUTTON_MODERN_OPTIONS:
            // Starts the ordinary wizard flow at the page after Welcome, while the License page
            // stays switched off.
            run_.ShowPage(engine::kPageWelcome + 1, wizard::Direction::Forward);
            return true;
        case IDC_BUTTON_MODERN_LICENSE: OpenLicense(); return true;
        case IDC_BUTTON_MODERN_COMPANY:
            // Without a web site the click is still consumed but does nothing, which matches its
            // plain grey drawing.
            if (!webSite_.empty())
                ShellExecuteW(Frame().Handle(), L"open", text::Utf8ToWide(webSite_).c_str(), nullptr, nullptr,
                              SW_SHOWNORMAL);
            return true;
    }
    return false;
}

// White, with the logo where its sizing puts it.
void ModernWelcomePage::PaintPanel(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    BITMAP info{};
    if (!resources_->logo || !GetObjectW(resources_->logo.Get(), sizeof info, &info)) return;
    LogoSizing sizing = LogoSizingFor(run_.State().config);
    RECT welcome{};
    GetWindowRect(Item(IDC_STATIC_MODERN_WELCOME), &welcome);
    // Converts the welcome line's screen rectangle, as two points, into this window's coordinates.
    // Its top bounds the logo for PlaceLogo.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&welcome), 2);
    // The logo's designed size, scaled from 96 dpi to the frame's dpi.
    Box designed{0, 0, Frame().Scale(kLogoWidth), Frame().Scale(kLogoHeight)};
    Box box = PlaceLogo(info.bmWidth, info.bmHeight, client.right, client.bottom, welcome.top, designed, sizing);
    RECT to{box.x, box.y, box.x + box.width, box.y + box.height};
    wizard::DrawPicture(dc, resources_->logo.Get(), to, {true, false, sizing.transparent});
}

bool ModernWelcomePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        // Overrides the position and size the frame gives its pages, so this page always covers
        // the frame's full client area. Returning false lets the default handling go on with the
        // changed WINDOWPOS.
        case WM_WINDOWPOSCHANGING: {  // the frame places pages in its page area: this one takes it all
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            RECT client{};
            GetClientRect(Frame().Handle(), &client);
            pos->x = pos->y = 0;
            pos->cx = client.right;
            pos->cy = client.bottom;
            return false;
        }
        case WM_SHOWWINDOW:
            // wParam false means the window is being hidden, and lParam 0 means ShowWindow did it.
            // Escape stops closing the wizard once the window is hidden.
            if (!wParam && !lParam) Frame().SetEscapeCloses(false);  // hidden by ShowWindow
            return false;
        // Erasing is the painting. Returning TRUE tells Windows the background is done, so the
        // fill and logo are not overwritten.
        case WM_ERASEBKGND:
            PaintPanel(reinterpret_cast<HDC>(wParam));
            result = TRUE;
            return true;
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), kTextColor);
            // A null brush with a transparent background lets the white panel and the logo show
            // behind static texts.
            result = reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
            return true;
        case WM_DRAWITEM: {
            auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (!IsLink(static_cast<int>(item.CtlID))) return false;
            // The company link is drawn as plain grey text when there is no web site to open.
            bool plain = item.CtlID == IDC_BUTTON_MODERN_COMPANY && webSite_.empty();
            wizard::DrawLinkButton(item, plain ? kTextColor : kLinkColor);
            result = TRUE;
            return true;
        }
        case WM_SETCURSOR: {
            int id = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
            // Leaves the default cursor for non-link controls and for the company link without a
            // web site.
            if (!IsLink(id) || (id == IDC_BUTTON_MODERN_COMPANY && webSite_.empty())) return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // In a dialog procedure, the handled result of WM_SETCURSOR must go through
            // DWLP_MSGRESULT. Without it, Windows would reset the cursor set just above.
            SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
            result = TRUE;
            return true;
        }
    }
    return Page::OnMessage(message, wParam, lParam, result);
}

}  // namespace modern
