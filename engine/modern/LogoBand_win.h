// The header band of the Modern-interface engine's inner pages: the logo across the band, scaled to
// the band's width keeping its proportions (its middle shown where it is higher than the band) and
// washed out toward the window colour so that the page's title and text stay readable over it;
// drawn once at start-up as the frame's header picture.
#pragma once

#include <windows.h>

#include <string>

namespace modern {

// A bitmap of width x height pixels, or nullptr when the logo file is missing or not a bitmap.
HBITMAP DrawLogoBand(const std::string& logoFile, int width, int height, bool transparent);

}  // namespace modern
