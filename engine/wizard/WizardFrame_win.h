// The wizard's main window: one fixed-size dialog (WizardFrame.rc) with the page area on top and
// the Back, Next and Cancel buttons below; each wizard page is a child dialog placed in the page
// area (see Page_win.h). Tab, Enter (Next) and Escape (Cancel) work across the frame and its page
// because the message loops pass keys through the dialog manager. The frame owns the Win32
// plumbing and hands decisions (first activation, close requests, button clicks) to the callbacks
// its owner sets.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/wizard/PictureFit.h"
#include "shared/win/Dialog.h"

namespace wizard {

class WizardFrame : public ui::Dialog {
public:
    // The colour of the wizard's links (the Print link, the publisher's link): a dark blue that
    // reads on white and on the button face whatever the system's hot-track colour is.
    static constexpr COLORREF kLinkColor = RGB(0x00, 0x4E, 0xA8);

    enum class Button { Back, Next, Cancel };

    WizardFrame();
    ~WizardFrame() override;

    // Creates the window hidden, centred, with the client area of 500 x 362 at 96 dots per inch
    // and the default font "Verdana" 8 pt.
    bool Create(HINSTANCE instance);

    // SetTitle (from ui::Dialog) also sets the taskbar button's text.
    void SetButtonText(Button button, const std::string& text);
    void EnableButton(Button button, bool enabled);
    void ShowButton(Button button, bool shown);
    // Gives a button the keyboard focus (and the default-button look when it is Next).
    void FocusButton(Button button);
    // The Print link left of the buttons (license page): shown with this caption, or hidden when
    // the caption is empty. A click calls onPrint.
    void ShowPrintLink(const std::string& caption);
    // Places a page dialog (a child of Handle()) in the page area and shows it on top of the Tab
    // order; hides the one before.
    void ShowPage(HWND page);
    // Page area in client coordinates, scaled for the screen resolution.
    RECT PageArea() const;

    // The window font: applied to the frame, its buttons and every page created afterwards (the
    // start-up sets it before the first page exists). A font that cannot be created leaves the one
    // before.
    void SetFont(const std::string& name, int pointSize);
    HFONT Font() const;
    // The size in points of the welcome and finish titles (10 unless "vifont.ini" says otherwise).
    void SetTitlePointSize(int points) { titlePointSize_ = points; }
    int TitlePointSize() const { return titlePointSize_; }

    void MoveOffScreen();
    void Show();
    void Hide();
    // Ends the message loop: the window is destroyed and RunMessageLoop returns code.
    void Close(int code);

    // Loads the optional wizard and header pictures from files; false when one exists but is not a
    // loadable bitmap. A missing file is not an error.
    bool LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap);
    HBITMAP WizardPicture() const;
    HBITMAP HeaderPicture() const;
    // Replaces the header picture with one the program drew; the frame owns it from now on.
    void SetHeaderPicture(HBITMAP picture);
    // How both pictures fill their places (PictureFit.h); set by the appearance step.
    void SetPictureLook(const wizard::PictureLook& look) { pictureLook_ = look; }
    const wizard::PictureLook& PictureSettings() const { return pictureLook_; }

    // Escape asks the closing question even while the Cancel button is hidden: for a page that
    // covers the frame and its buttons. Otherwise Escape does what the Cancel button does.
    void SetEscapeCloses(bool closes) { escapeCloses_ = closes; }

    // Asks for the first activation once the message loop runs (posted, so it comes after Show()).
    void RequestFirstActivation();
    // Runs the message loop until the window is destroyed; returns the WM_QUIT code (the code given
    // to Close, 0 otherwise).
    int RunMessageLoop();
    // Lets pending window messages run (long operations call this between steps).
    static void PumpMessages();

    std::function<void()> onFirstActivation;
    std::function<void()> onCloseRequest;  // Cancel, Escape and the close button
    std::function<void(Button)> onButton;  // Back and Next (Enter is Next)
    std::function<void()> onPrint;

    HINSTANCE Instance() const { return instance_; }
    int Dpi() const { return dpi_; }
    int Scale(int pixels) const { return ui::ScaleForDpi(pixels, dpi_); }

private:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnClose() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    HWND ButtonHandle(Button button) const;
    void Layout();
    void Click(Button button);

    struct Resources;  // the font and the pictures, released with the frame
    std::unique_ptr<Resources> resources_;
    HWND page_ = nullptr;
    HINSTANCE instance_ = nullptr;
    int dpi_ = 96;
    int titlePointSize_ = 10;
    wizard::PictureLook pictureLook_;
    int quitCode_ = 0;
    bool quitOnDestroy_ = true;
    bool activationRequested_ = false;
    bool escapeCloses_ = false;
};

}  // namespace wizard
