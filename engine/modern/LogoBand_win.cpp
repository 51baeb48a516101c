/*
 * Draws the header band into a 32-bit DIB section. It fills the band with the window colour, draws
 * the logo scaled to the band's width and centred vertically, then blends every pixel toward the
 * window colour. The caller owns the returned bitmap; the loaded logo and the temporary DC are
 * released here.
 */
#include "engine/modern/LogoBand_win.h"

#include <cstdint>

#include "engine/wizard/Page_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"

namespace modern {
namespace {

// How much of the logo's colour stays (percent); the rest is the window colour.
constexpr int kLogoStrength = 30;

}  // namespace

HBITMAP DrawLogoBand(const std::string& logoFile, int width, int height, bool transparent) {
    if (!fs::FileExists(logoFile) || width <= 0 || height <= 0) return nullptr;
    sys::GdiObject<HBITMAP> logo(static_cast<HBITMAP>(LoadImageW(
        nullptr, text::Utf8ToWide(logoFile).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!logo || !GetObjectW(logo.Get(), sizeof info, &info) || info.bmWidth <= 0) return nullptr;

    BITMAPINFO format{};
    // The negative height makes the DIB top-down. Its 32 bits per pixel give the four bytes per
    // pixel that the blending loop steps by.
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP band = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!band || !bits) {
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, band);
    RECT all{0, 0, width, height};
    COLORREF window = GetSysColor(COLOR_WINDOW);
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    // For example, a 249 x 100 logo in a 498 x 55 band gets height 200. Its top is (55 - 200) / 2
    // = -72, so only its middle shows.
    int logoHeight = MulDiv(info.bmHeight, width, info.bmWidth);
    int top = (height - logoHeight) / 2;
    RECT place{0, top, width, top + logoHeight};
    wizard::DrawPicture(dc, logo.Get(), place, {true, true, transparent});
    // Finishes pending GDI drawing before the pixels are read through bits.
    GdiFlush();
    // Pixels are blue, green, red, unused.
    auto* pixel = static_cast<uint8_t*>(bits);
    const int base[3] = {GetBValue(window), GetGValue(window), GetRValue(window)};
    for (int i = 0; i < width * height; ++i, pixel += 4)
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<uint8_t>(base[c] + (pixel[c] - base[c]) * kLogoStrength / 100);
    // Deselecting the band before DeleteDC leaves it usable by the caller.
    SelectObject(dc, old);
    DeleteDC(dc);
    return band;
}

}  // namespace modern
