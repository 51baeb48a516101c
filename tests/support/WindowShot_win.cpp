/*
 * Captures a window's on-screen pixels into a 24-bit BMP file when VELMAR_SCREENSHOTS names a
 * folder, and otherwise returns at once. The file name carries the screen's DPI, so one test run
 * at several scalings keeps one file per DPI.
 */
#include "tests/support/WindowShot_win.h"

#include <cstdlib>

#include "shared/fs/FileIo.h"

namespace testing_support {

void SaveWindowShot(HWND window, const std::string& name) {
    const char* folder = std::getenv("VELMAR_SCREENSHOTS");
    if (!folder || !window) return;
    // A window of this thread is painted now; another thread's window (a modal dialog a helper thread
    // looks at) paints itself, which it is given a moment for.
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    } else {
        Sleep(300);
    }
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    // LOGPIXELSX is the screen's horizontal logical pixels per inch, such as 96 or 144.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A positive height makes the DIB bottom-up, which is the row order a BMP file stores; 24 bits
    // with BI_RGB needs no colour table.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen rather than from the window, so anything covering the window's
    // rectangle shows up in the shot.
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    // BMP rows are padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, rounded up to
    // 304.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // 0x4D42 is the "BM" signature in little-endian order; the pixels start right after the two
    // headers.
    BITMAPFILEHEADER file{0x4D42, headers + static_cast<DWORD>(stride) * static_cast<DWORD>(height), 0, 0, headers};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    // The DIB's bits stay readable only until DeleteObject below, so they are copied before it.
    bytes.append(static_cast<const char*>(bits), stride * static_cast<size_t>(height));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    fs::WriteWholeFile(std::string(folder) + "\\" + name + "-" + std::to_string(dpi) + "dpi.bmp", bytes);
}

}  // namespace testing_support
