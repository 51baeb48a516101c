// Screenshots for looking at windows the Windows unit tests show: when VELMAR_SCREENSHOTS names a
// folder, SaveWindowShot writes the window as the screen shows it to "<folder>\<name>-<dpi>dpi.bmp"
// (24-bit); without it nothing happens. scripts/page-screenshots.sh turns them into PNG files.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

void SaveWindowShot(HWND window, const std::string& name);

}  // namespace testing_support
