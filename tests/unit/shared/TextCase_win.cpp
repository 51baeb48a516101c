// The portable upper-case table must agree with Windows for every character it covers, so that the
// Linux builder and the Windows programs compare names alike.
#include <windows.h>

#include <gtest/gtest.h>

#include "shared/text/TextDetail.h"

namespace {

TEST(TextCaseWindows, PortableTableAgreesWithCharUpperBuffW) {
    const std::pair<char16_t, char16_t> ranges[] = {{0x0000, 0x017F}, {0x0386, 0x03CE}, {0x0400, 0x045F}};
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c) {
            wchar_t unit = static_cast<wchar_t>(c);
            CharUpperBuffW(&unit, 1);
            EXPECT_EQ(static_cast<unsigned>(text::detail::UpperFromTable(static_cast<char16_t>(c))),
                      static_cast<unsigned>(unit))
                << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
