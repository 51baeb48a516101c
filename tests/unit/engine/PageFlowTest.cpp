// The wizard's page order: which page "show page" lands on, skipping disabled pages both ways, and
// how Back and Next look on each page.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/wizard/PageFlow.h"

using namespace wizard;

namespace {

PageSwitches Enabled(std::initializer_list<int> pages) {
    PageSwitches on{};
    on[9] = true;  // the Installing page is always enabled
    for (int page : pages) on[static_cast<size_t>(page)] = true;
    return on;
}

}  // namespace

TEST(PageFlow, LandingPagesSkipDisabledPages) {
    struct Case {
        PageSwitches on;
        int page;
        Direction direction;
        int expected;
    } cases[] = {
        {Enabled({}), 1, Direction::Forward, 9},  // nothing before Installing
        {Enabled({2, 6}), 1, Direction::Forward, 2}, {Enabled({2, 6}), 3, Direction::Forward, 6},
        {Enabled({2, 6}), 7, Direction::Forward, 9}, {Enabled({2, 6}), 5, Direction::Back, 2},
        {Enabled({2, 6}), 1, Direction::Back, 0},   // no page before the first
        {Enabled({1, 6}), 5, Direction::Back, 1},   // Back from 6 with 2..5 off reaches the language page
        {Enabled({}), 10, Direction::Forward, 10},  // Finish is reached even when it is not shown
        {Enabled({8}), 8, Direction::Forward, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LandingPage(c.on, c.page, c.direction), c.expected)
            << "page " << c.page << (c.direction == Direction::Forward ? " forward" : " back");
}

TEST(PageFlow, ButtonsOnEachKindOfPage) {
    struct Case {
        PageSwitches on;
        int page;
        bool back, next, cancel;
        NextCaption caption;
    } cases[] = {
        {Enabled({2, 6}), 2, false, true, true, NextCaption::Next},
        {Enabled({2, 6}), 6, true, true, true, NextCaption::Install},
        {Enabled({1, 6}), 6, true, true, true, NextCaption::Install},
        {Enabled({6}), 6, false, true, true, NextCaption::Install},  // Back hidden: nothing before
        {Enabled({1, 2, 3, 4, 5, 6, 7, 8}), 7, true, true, true, NextCaption::Next},
        {Enabled({1, 2, 3, 4, 5, 6, 7, 8}), 8, true, true, true, NextCaption::Install},
        {Enabled({2, 6}), 9, false, false, true, NextCaption::Next},     // Installing: Cancel only
        {Enabled({2, 6}), 10, false, true, false, NextCaption::Finish},  // Finish: its Next only
    };
    for (const Case& c : cases) {
        ButtonLook look = ButtonsOn(c.on, c.page);
        EXPECT_EQ(look.backShown, c.back) << "page " << c.page;
        EXPECT_EQ(look.nextShown, c.next) << "page " << c.page;
        EXPECT_EQ(look.cancelShown, c.cancel) << "page " << c.page;
        EXPECT_EQ(look.next, c.caption) << "page " << c.page;
    }
}

// Every combination of the eight switchable pages: Next visits exactly the enabled pages in order,
// then Installing and Finish; Back retraces them; Back is shown everywhere but on the first shown
// page, and Next reads "Install" exactly on the last one before Installing.
TEST(PageFlow, EverySwitchCombinationWalksBothWays) {
    for (unsigned mask = 0; mask < 256; ++mask) {
        PageSwitches on{};
        on[9] = true;
        std::vector<int> expected;
        for (int page = 1; page <= 8; ++page)
            if (mask & (1u << (page - 1))) {
                on[static_cast<size_t>(page)] = true;
                expected.push_back(page);
            }
        std::vector<int> forward;
        for (int page = FirstPage(on); page < 9; page = NextPage(on, page)) forward.push_back(page);
        ASSERT_EQ(forward, expected) << "mask " << mask;
        EXPECT_EQ(NextPage(on, expected.empty() ? 0 : expected.back()), 9);
        EXPECT_EQ(NextPage(on, 9), 10);

        std::vector<int> backward;
        for (int page = expected.empty() ? 0 : expected.back(); page > 0; page = PreviousPage(on, page))
            backward.insert(backward.begin(), page);
        EXPECT_EQ(backward, expected) << "mask " << mask;

        for (size_t i = 0; i < expected.size(); ++i) {
            ButtonLook look = ButtonsOn(on, expected[i]);
            EXPECT_EQ(look.backShown, i > 0) << "mask " << mask << " page " << expected[i];
            EXPECT_EQ(look.next == NextCaption::Install, i + 1 == expected.size())
                << "mask " << mask << " page " << expected[i];
        }
    }
}
