// Which wizard page is shown and how the buttons look on it: pure decisions over the page switches
// (RunState::pageEnabled, indexed by page number 1..10). The Installing page (9) is always enabled,
// so moving forward always stops there at the latest; the Finish page (10) is always reached.
#pragma once

#include <array>
#include <cstddef>

namespace wizard {

using PageSwitches = std::array<bool, 11>;  // [page number]; [0] unused

enum class Direction { Forward, Back };

// The page that "show page n" lands on: n itself when enabled, otherwise the nearest enabled page
// in the direction of travel (pages 9 and 10 are always shown). 0 when moving back finds no page.
int LandingPage(const PageSwitches& enabled, int page, Direction direction);

// The first page of the wizard (the first activation shows page 1 moving forward).
inline int FirstPage(const PageSwitches& enabled) { return LandingPage(enabled, 1, Direction::Forward); }
inline int NextPage(const PageSwitches& enabled, int page) {
    return LandingPage(enabled, page + 1, Direction::Forward);
}
inline int PreviousPage(const PageSwitches& enabled, int page) {
    return LandingPage(enabled, page - 1, Direction::Back);
}

enum class NextCaption {
    Next,     // [Buttons] 1
    Install,  // [Buttons] 3: the next page shown is the Installing page
    Finish,   // [Buttons] 8 on the Finish page
};

struct ButtonLook {
    bool backShown = true;
    bool nextShown = true;
    bool cancelShown = true;
    NextCaption next = NextCaption::Next;
};

// The buttons on a shown page: Back only when an earlier page is enabled (never on 9 and 10), Next
// reads "Install" when no enabled page lies between this one and the Installing page, the
// Installing page has only Cancel and the Finish page only its Next.
ButtonLook ButtonsOn(const PageSwitches& enabled, int page);

}  // namespace wizard
