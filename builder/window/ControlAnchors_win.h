// Keeps controls of a resizable dialog or tab in place as its client area changes size: each
// control is anchored to the right and/or bottom edge (moves with it) or stretches with it.
#pragma once

#include <windows.h>

#include <vector>

namespace window {

enum Anchor : unsigned {
    kMoveX = 1,  // follows the right edge
    kMoveY = 2,  // follows the bottom edge
    kGrowX = 4,  // widens with the width
    kGrowY = 8,  // grows with the height
};

class ControlAnchors {
public:
    // Records the controls' places in the parent's current client area (the designed size).
    void Add(HWND parent, int id, unsigned anchors);
    // Places the controls for a client area of this size; never smaller than designed.
    void Apply(int width, int height) const;

private:
    struct Placement {
        int id;
        unsigned anchors;
        RECT design;
    };
    HWND parent_ = nullptr;
    SIZE designSize_{};
    std::vector<Placement> placements_;
};

}  // namespace window
