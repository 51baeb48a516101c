// Whole numbers as decimal text with a fixed number of digits, without printf's formatting code
// (which brings floating-point conversion into every program that links it).
#pragma once

#include <cstdint>
#include <string>

namespace text {

// Decimal digits of value, with zeros in front up to `digits` characters: (7, 2) gives "07".
inline std::string ZeroPadded(uint64_t value, size_t digits) {
    std::string number = std::to_string(value);
    return number.size() < digits ? std::string(digits - number.size(), '0') + number : number;
}

}  // namespace text
