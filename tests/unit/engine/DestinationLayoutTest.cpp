// The Destination page's bands for every combination of the three optional lists: in order, 6
// pixels apart, inside the body, the component group reaching the body's end.
#include "engine/wizard/DestinationLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace wizard {
namespace {

// The eight values cover every on/off mix of the three optional lists: bit 0 is scope, bit 1 the
// custom list and bit 2 components. For example, 5 is scope and components without the list.
TEST(DestinationLayout, EveryCombinationFitsTheBody) {
    for (int combination = 0; combination < 8; ++combination) {
        bool scope = combination & 1, list = combination & 2, components = combination & 4;
        DestinationLayout l = LayoutDestinationBody(scope, list, components);
        std::string what = "scope " + std::to_string(scope) + " list " + std::to_string(list) + " components " +
                           std::to_string(components);
        EXPECT_EQ(l.scope.shown, scope) << what;
        EXPECT_EQ(l.customList.shown, list) << what;
        EXPECT_EQ(l.components.shown, components) << what;
        EXPECT_TRUE(l.destination.shown) << what;
        EXPECT_EQ(l.caption.shown, !scope && !list && !components) << what;
        bool all = scope && list && components;
        EXPECT_EQ(l.scopeInColumns, all) << what;
        EXPECT_EQ(l.freeSpaceShown, !all) << what;
        if (all) EXPECT_EQ(l.scope.height, 35) << what;

        std::vector<Band> bands;
        // Shown bands are collected in top-to-bottom order. The destination band is always shown,
        // so the vector is never empty and front and back are valid.
        for (const Band& b : {l.caption, l.scope, l.destination, l.customList, l.components})
            if (b.shown) bands.push_back(b);
        int first = bands.front().top;
        // Only the components list without scope or custom list starts 2 pixels below the body's
        // top.
        EXPECT_EQ(first, !scope && !list && components ? kBodyTop + 2 : kBodyTop) << what;
        for (size_t i = 1; i < bands.size(); ++i)
            EXPECT_EQ(bands[i].top, bands[i - 1].top + bands[i - 1].height + 6) << what << " band " << i;
        const Band& last = bands.back();
        EXPECT_LE(last.top + last.height, kBodyTop + kBodyHeight) << what;
        if (components) {
            // Components is the last band whenever it is shown. It ends exactly at the body's end
            // when all three lists are shown, else 2 pixels short, for example at kBodyTop +
            // kBodyHeight - 2 when it stands alone.
            EXPECT_EQ(last.top + last.height, kBodyTop + kBodyHeight - (all ? 0 : 2)) << what;
            EXPECT_GE(last.height, 60) << what << ": room for two rows and the description";
        }
    }
}

}  // namespace
}  // namespace wizard
