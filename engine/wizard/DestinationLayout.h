// Where the Destination page's groups stand in the page body, which depends on which of the
// install-scope choice, the custom list and the component list are shown. Pixels at 96 dots per
// inch in page-area coordinates (the body is 500 x 240 at y = 65, its controls from x = 40, 420
// wide); the page scales them to the screen.
#pragma once

namespace wizard {

struct Band {
    bool shown = false;
    int top = 0;
    int height = 0;
};

struct DestinationLayout {
    Band caption;      // [DestinationFolder] 2, only when none of the three lists is shown
    Band scope;        // the install-scope choice
    Band destination;  // the folder field, Browse and the space labels
    Band customList;
    Band components;
    bool scopeInColumns = false;  // the scope items side by side in a reduced choice
    bool freeSpaceShown = true;   // the free-space label (hidden in the shortened destination group)
};

// Each band 6 pixels below the one before. With the scope choice, the custom list and the component
// list all shown, the scope choice is reduced with its items in two columns and the destination
// group ends below the required-space label; the component group fills what is left of the body.
DestinationLayout LayoutDestinationBody(bool scopeShown, bool customListShown, bool componentsShown);

// Inside the bands (offsets from a band's top, 96 dpi).
inline constexpr int kBodyTop = 65;
inline constexpr int kBodyHeight = 240;
inline constexpr int kGroupContentTop = 16;  // first control inside a group box

}  // namespace wizard
