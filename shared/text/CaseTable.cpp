// The portable upper-case table. It follows Windows' CharUpperBuffW for the scripts language names
// and typical product texts use; a Windows test compares it with the system for every unit it covers.
#include "shared/text/TextDetail.h"

namespace text::detail {

char16_t UpperFromTable(char16_t c) {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
    // Latin-1: à..þ except ÷, and ÿ. Windows leaves µ alone.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF) return 0x0178;
    // Latin Extended-A: capital and small letters alternate, the capital first, except in the two
    // runs Ĺ..ň and Ź..ž where the small letter comes first. Windows leaves ı, ĸ, ŉ and ſ alone.
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        const bool smallFirst = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isSmall = smallFirst ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall ? static_cast<char16_t>(c - 1) : c;
    }
    // Modern Greek: α..ϋ except the final sigma, which Windows leaves alone, and the accented vowels.
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? c : static_cast<char16_t>(c - 0x20);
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
