// The portable upper-case table. It follows Windows' CharUpperBuffW for the scripts language names
// and typical product texts use; a Windows test compares it with the system for every unit it covers.
#include "shared/text/TextDetail.h"

namespace text::detail {

char16_t UpperFromTable(char16_t c) {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
    // Latin-1: à..þ except ÷; µ and ÿ have their capitals elsewhere.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    if (c == 0xB5) return 0x039C;
    if (c == 0xFF) return 0x0178;
    // Latin Extended-A: capital and small letters alternate, the capital first, except in the two
    // runs Ĺ..ň and Ź..ž where the small letter comes first. ı, ĸ, ŉ, ſ are special.
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return u'I';
        if (c == 0x17F) return u'S';
        if (c == 0x138 || c == 0x149) return c;
        const bool oddFirst = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isSmall = oddFirst ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall && c != 0x130 ? static_cast<char16_t>(c - 1) : c;
    }
    // Greek: α..ω (final sigma to Σ) and the accented small vowels.
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? char16_t{0x3A3} : static_cast<char16_t>(c - 0x20);
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return static_cast<char16_t>(c - 0x25);
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return static_cast<char16_t>(c - 0x3F);
    // Cyrillic: а..я and ѐ..џ.
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    return c;
}

}  // namespace text::detail
