#include "shared/version/Version.h"

#include <gtest/gtest.h>

namespace {

// Version texts become four numbers: separators ",", "_" and " " are normalised, anything but
// digits and "." is dropped, missing or oversized numbers count as 0, extra numbers are ignored.
TEST(Version, ParseVersion) {
    const struct {
        std::string_view text, expected;
    } cases[] = {
        {"1,2,3,4", "1.2.3.4"},
        {"2.5 beta", "2.5.0.0"},
        {"10", "10.0.0.0"},
        {"", "0.0.0.0"},
        {"1.2.3.4.5", "1.2.3.4"},
        {"1_2_3", "1.2.3.0"},
        {"1, 2, 3", "1.2.3.0"},
        {"1..2", "1.0.2.0"},  // ".." collapses only when a ",", "_" or " " is present
        {"1..2 ", "1.2.0.0"},
        {"1...2 ", "1.0.2.0"},  // one left-to-right pass leaves "1..2"
        {"v1.2", "1.2.0.0"},
        {".5", "0.5.0.0"},
        {"3.", "3.0.0.0"},
        {".", "0.0.0.0"},
        {"beta", "0.0.0.0"},
        {"007.010", "7.10.0.0"},
        {"2147483647.2147483648", "2147483647.0.0.0"},
        {"99999999999999999999.1", "0.1.0.0"},
        {"-1.2", "1.2.0.0"},
        {"1.2-rc3", "1.23.0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(version::FormatVersion(version::ParseVersion(c.text)), c.expected) << c.text;
    }
}

// a is newer than b when its first differing number is greater; equal versions count only with
// allowEqual.
TEST(Version, IsNewerVersion) {
    const struct {
        std::string_view a, b;
        bool allowEqual, expected;
    } cases[] = {
        {"1.2.3.4", "1.2.3.3", false, true},
        {"1.2.3.3", "1.2.3.4", false, false},
        {"2.0", "1.9.9.9", false, true},
        {"1.10", "1.9", false, true},
        {"1.0", "1.0.0.0", false, false},
        {"1.0", "1.0.0.0", true, true},
        {"1,0,0,0", "1.0 final", true, true},
        {"1.0.0.1", "1.0", true, true},
        {"1.0", "1.0.0.1", true, false},
        {"", "", false, false},
        {"", "", true, true},
        {"0.0.0.1", "", false, true},
        {"1.2.3.4.9", "1.2.3.4.1", false, false},  // a fifth number is ignored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(version::IsNewerVersion(c.a, c.b, c.allowEqual), c.expected)
            << c.a << " vs " << c.b << " allowEqual=" << c.allowEqual;
    }
}

}  // namespace
