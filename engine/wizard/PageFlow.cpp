/*
 * Works out the page the wizard lands on and which buttons each page shows, using only the page
 * switches.
 */
#include "engine/wizard/PageFlow.h"

namespace wizard {
namespace {

constexpr int kInstalling = 9;
constexpr int kFinish = 10;

bool AnyEnabled(const PageSwitches& enabled, int from, int to) {
    for (int page = from; page <= to; ++page)
        if (enabled[static_cast<size_t>(page)]) return true;
    return false;
}

}  // namespace

// Walks only through pages 1 to 8. For example, going forward from 5 with pages 5 to 8 disabled
// stops at 9, going back from 3 with pages 1 to 3 disabled returns 0, and 11 is clamped to 10.
int LandingPage(const PageSwitches& enabled, int page, Direction direction) {
    int step = direction == Direction::Forward ? 1 : -1;
    for (; page >= 1 && page < kInstalling; page += step)
        if (enabled[static_cast<size_t>(page)]) return page;
    if (page < 1) return 0;
    return page > kFinish ? kFinish : page;
}

ButtonLook ButtonsOn(const PageSwitches& enabled, int page) {
    ButtonLook look;
    if (page == kInstalling) {
        look.backShown = look.nextShown = false;
    } else if (page == kFinish) {
        look.backShown = look.cancelShown = false;
        look.next = NextCaption::Finish;
    } else {
        // For example, on page 7 with page 8 disabled, Next reads Install; Back is shown only if
        // one of pages 1 to 6 is enabled.
        look.backShown = AnyEnabled(enabled, 1, page - 1);
        if (!AnyEnabled(enabled, page + 1, kInstalling - 1)) look.next = NextCaption::Install;
    }
    return look;
}

}  // namespace wizard
