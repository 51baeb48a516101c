// How a folder scan shows itself in the main window. Scans run on the window's thread and block it,
// so every scan shows the hourglass from its start to its end, and a long one shows the number of
// entries found so far in the status bar ("Checking files... 12500"), painted at once without
// taking any input from the queue; the status bar's text returns when the scan ends.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "builder/project/BuilderText.h"

namespace window {

class ScanStatus {
public:
    explicit ScanStatus(const project::BuilderTexts& texts) : texts_(texts) {}
    ScanStatus(const ScanStatus&) = delete;
    ScanStatus& operator=(const ScanStatus&) = delete;

    void Attach(HWND statusBar) { statusBar_ = statusBar; }
    // A scan's report (project::ScanProgress): started (0), found so far, or done.
    void Report(size_t found, bool done);

private:
    const project::BuilderTexts& texts_;
    HWND statusBar_ = nullptr;
    HCURSOR previousCursor_ = nullptr;
    bool scanning_ = false;
    bool counted_ = false;  // the status bar shows a count; idleText_ is what it showed before
    std::wstring idleText_;
};

}  // namespace window
