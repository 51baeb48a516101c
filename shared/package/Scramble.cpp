/*
 * Converts the text to UTF-16LE bytes, XORs each unit's low byte with the mask's low byte and its
 * high byte with the mask's high byte, then converts back to UTF-8.
 */
#include "shared/package/Scramble.h"

#include "shared/text/Text.h"

namespace package {

std::string Scramble(std::string_view utf8) {
    std::string units = text::Utf8ToUtf16Le(utf8);
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        units[i] = static_cast<char>(static_cast<uint8_t>(units[i]) ^ (kScrambleMask & 0xFF));
        units[i + 1] = static_cast<char>(static_cast<uint8_t>(units[i + 1]) ^ (kScrambleMask >> 8));
    }
    return text::Utf16LeToUtf8(units);
}

}  // namespace package
