// The "DataSens" scrambling of sensitive record fields ([Commands] file and parameters,
// [Prerequisites] command and conditions). Every UTF-16 code unit is combined by exclusive-or with
// one fixed mask; the operation is its own inverse, so builder and engine call the same function.
//
// The mask keeps the scrambled text writable as UTF-8 and safe inside an item record: its high
// byte (0x02) moves ASCII and Latin-1 into U+0200..U+02FF, so no "*", "?", line break or zero code
// unit appears for ordinary text, and it leaves surrogate code units surrogates of the same kind
// (bits 0xF800 and 0x0400 untouched), so characters outside the BMP survive as valid pairs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace package {

inline constexpr uint16_t kScrambleMask = 0x025A;

// UTF-8 in, UTF-8 out; Scramble(Scramble(s)) == s for every valid UTF-8 text.
std::string Scramble(std::string_view utf8);

}  // namespace package
