// Linux side of the text module: upper case by the portable table, ANSI as Windows-1252.
#include "shared/text/Text.h"
#include "shared/text/TextDetail.h"

namespace text {

void detail::UpperInPlace(std::u16string& units) {
    for (char16_t& u : units) u = UpperFromTable(u);
}

std::string AnsiToUtf8(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    for (char b : bytes) units += detail::Cp1252ToUnicode(static_cast<unsigned char>(b));
    return detail::EncodeUtf8(units);
}

std::string Utf8ToAnsi(std::string_view s) {
    const std::u16string units = detail::DecodeUtf8(s);
    std::string out;
    out.reserve(units.size());
    for (const char16_t u : units) {  // one '?' per unmappable UTF-16 unit, as Windows writes it
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (int b = 0x80; b < 0xA0; ++b) {
                if (detail::Cp1252ToUnicode(static_cast<unsigned char>(b)) == u) byte = static_cast<char>(b);
            }
        }
        out += byte;
    }
    return out;
}

}  // namespace text
