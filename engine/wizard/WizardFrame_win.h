// The wizard's main window: one fixed-size frame with the page area on top and the Back, Next and
// Cancel buttons below; each wizard page is a child dialog placed in the page area. The frame owns
// the Win32 plumbing and hands decisions (first activation, close requests, button clicks) to the
// callbacks its owner sets.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace wizard {

class WizardFrame {
public:
    enum class Button { Back, Next, Cancel };

    WizardFrame() = default;
    ~WizardFrame();
    WizardFrame(const WizardFrame&) = delete;
    WizardFrame& operator=(const WizardFrame&) = delete;

    // Creates the window hidden, centred, with the client area of 500 x 362 at 96 dots per inch.
    bool Create(HINSTANCE instance);
    HWND Handle() const { return window_; }

    void SetTitle(const std::string& title);  // also the taskbar button's text
    void SetButtonText(Button button, const std::string& text);
    void EnableButton(Button button, bool enabled);
    void ShowButton(Button button, bool shown);
    // Places a page dialog (a child of Handle()) in the page area and shows it; hides the one before.
    void ShowPage(HWND page);
    // Page area in client coordinates, scaled for the screen resolution.
    RECT PageArea() const;

    void MoveOffScreen();
    void Show();
    void Hide();

    // Loads the optional wizard and header pictures from files; false when one exists but is not a
    // loadable bitmap. A missing file is not an error.
    bool LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap);
    HBITMAP WizardPicture() const { return wizardPicture_; }
    HBITMAP HeaderPicture() const { return headerPicture_; }

    // Asks for the first activation once the message loop runs (posted, so it comes after Show()).
    void RequestFirstActivation();
    // Runs the message loop until the window is destroyed; returns the WM_QUIT code.
    int RunMessageLoop();
    // Lets pending window messages run (long operations call this between steps).
    static void PumpMessages();

    std::function<void()> onFirstActivation;
    std::function<void()> onCloseRequest;  // Cancel and the close button
    std::function<void(Button)> onButton;  // Back and Next

    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND ButtonHandle(Button button) const;

    HWND window_ = nullptr;
    HWND back_ = nullptr;
    HWND next_ = nullptr;
    HWND cancel_ = nullptr;
    HWND page_ = nullptr;
    HFONT font_ = nullptr;
    HBITMAP wizardPicture_ = nullptr;
    HBITMAP headerPicture_ = nullptr;
    int dpi_ = 96;
    bool activationRequested_ = false;
};

}  // namespace wizard
