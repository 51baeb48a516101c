/*
 * Moves and stretches a dialog's controls as its client area grows, working from positions
 * recorded once in design coordinates rather than from where the controls currently are. Add has
 * to run for every control while the parent still has its designed size, because the first call
 * fixes that size as the baseline. Apply then offsets each recorded rectangle by the growth.
 */
#include "builder/window/ControlAnchors_win.h"

#include <algorithm>

namespace window {

void ControlAnchors::Add(HWND parent, int id, unsigned anchors) {
    // Only the first call records the parent and its client size. Later calls keep that baseline,
    // even if they pass another parent.
    if (!parent_) {
        parent_ = parent;
        RECT client{};
        GetClientRect(parent, &client);
        designSize_ = {client.right, client.bottom};
    }
    Placement placement{id, anchors, {}};
    GetWindowRect(GetDlgItem(parent, id), &placement.design);
    // Converts the screen rectangle into the parent's client coordinates, treating the RECT as its
    // two corner POINTs.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placement.design), 2);
    placements_.push_back(placement);
}

void ControlAnchors::Apply(int width, int height) const {
    // Growth is clamped at zero. With a designed width of 400, a width of 500 gives dx 100, so a
    // kMoveX control at left 300 moves to 400 and a kGrowX control 200 wide becomes 300; a width
    // of 350 gives dx 0.
    const int dx = std::max(0, width - static_cast<int>(designSize_.cx));
    const int dy = std::max(0, height - static_cast<int>(designSize_.cy));
    HDWP positions = BeginDeferWindowPos(static_cast<int>(placements_.size()));
    for (const Placement& p : placements_) {
        const RECT& r = p.design;
        positions =
            DeferWindowPos(positions, GetDlgItem(parent_, p.id), nullptr, r.left + (p.anchors & kMoveX ? dx : 0),
                           r.top + (p.anchors & kMoveY ? dy : 0), r.right - r.left + (p.anchors & kGrowX ? dx : 0),
                           r.bottom - r.top + (p.anchors & kGrowY ? dy : 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The batch is ended only when the defer handle is still non-null.
    if (positions) EndDeferWindowPos(positions);
}

}  // namespace window
