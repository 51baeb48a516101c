/*
 * Computes where the Destination page's group boxes sit in the page body, as vertical bands in
 * 96-dpi page coordinates. Bands are stacked from the body top with a fixed gap. Which bands
 * appear, and how tall they are, depends on the three shown flags. The component band takes
 * whatever height is left.
 */
#include "engine/wizard/DestinationLayout.h"

namespace wizard {
namespace {

constexpr int kGap = 6;
constexpr int kCaptionHeight = 34;
constexpr int kScopeHeight = 58;
constexpr int kScopeColumnsHeight = 35;
constexpr int kDestinationHeight = 92;
constexpr int kDestinationShortHeight = 72;  // ends 6 pixels below the required-space label
constexpr int kCustomListHeight = 46;

// Places a band of this height at top; returns where the next one starts.
int Place(Band& band, int top, int height) {
    band = {true, top, height};
    // The gap belongs to the returned top, so the next band starts 6 pixels below this one.
    return top + height + kGap;
}

}  // namespace

DestinationLayout LayoutDestinationBody(bool scopeShown, bool customListShown, bool componentsShown) {
    DestinationLayout layout;
    const int bottom = kBodyTop + kBodyHeight;
    int top = kBodyTop;
    // The crowded case, when all three are shown. Scope goes at 65 (height 35), destination at 106
    // (height 72), the custom list at 184 (height 46), and components at 236 with a height of 305
    // - 236 = 69.
    if (scopeShown && customListShown && componentsShown) {
        layout.scopeInColumns = true;
        layout.freeSpaceShown = false;
        top = Place(layout.scope, top, kScopeColumnsHeight);
        top = Place(layout.destination, top, kDestinationShortHeight);
        top = Place(layout.customList, top, kCustomListHeight);
        Place(layout.components, top, bottom - top);
        return layout;
    }
    // With nothing shown, the caption takes 65 to 99 and the destination starts at 105.
    if (!scopeShown && !customListShown && !componentsShown) top = Place(layout.caption, top, kCaptionHeight);
    if (scopeShown) top = Place(layout.scope, top, kScopeHeight);
    // With only the component list shown, the destination moves down 2 pixels, to 67. The
    // components then start at 165 and are 305 - 2 - 165 = 138 high.
    if (!scopeShown && !customListShown && componentsShown) top += 2;
    top = Place(layout.destination, top, kDestinationHeight);
    if (customListShown) top = Place(layout.customList, top, kCustomListHeight);
    // Outside the crowded case, the component band stops 2 pixels short of the body's bottom.
    if (componentsShown) Place(layout.components, top, bottom - 2 - top);
    return layout;
}

}  // namespace wizard
