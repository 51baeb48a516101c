// Version texts: normalised into four signed 32-bit numbers and compared.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace version {

using Version = std::array<int32_t, 4>;  // major, minor, release, build

Version ParseVersion(std::string_view text);
// True when a is greater than b, or equal to it when allowEqual is set.
bool IsNewerVersion(std::string_view a, std::string_view b, bool allowEqual);
std::string FormatVersion(const Version& v);  // "1.2.0.0"

}  // namespace version
