// UTF-8 / UTF-16 conversions and the Windows-1252 table. Portable; the platform files add ANSI and
// upper case on top.
#include "shared/text/Text.h"
#include "shared/text/TextDetail.h"

namespace text {
namespace detail {
namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The top two bits 10 mark a continuation byte, so exactly 0x80..0xBF pass.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at bytes[i] and its code point, or 0 when the bytes there do
// not form one (overlong forms, surrogates and values above U+10FFFF are invalid).
size_t DecodeOne(std::string_view bytes, size_t i, char32_t& cp) {
    // Callers loop only while i < bytes.size(), so this byte exists and the length check below
    // cannot underflow.
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte fixes the sequence length, its payload bits and the smallest code point that
    // length may carry; anything below min is an overlong form, e.g. C0 80 decodes to 0, under
    // 0x80, and is rejected.
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // Stray continuation bytes 0x80..0xBF and the leads F8..FF start no sequence.
        return 0;
    }
    // A sequence cut short by the end of the text counts as invalid instead of reading past it.
    if (bytes.size() - i < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if (!IsContinuation(b)) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Leads F5..F7 pass the mask but land above 0x10FFFF, e.g. F5 80 80 80 gives 0x140000, and are
    // rejected here.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Expects a code point up to 0x10FFFF that is not a surrogate; EncodeUtf8 only passes such values.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Bytes below 0x80 and from 0xA0 up are their own code points; only 0x80..0x9F go through the
// table.
char16_t Cp1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

std::u16string DecodeUtf8(std::string_view bytes, std::vector<size_t>* offsets) {
    std::u16string out;
    // Each input byte yields at most one UTF-16 unit, since a four-byte sequence yields two, so
    // the byte count bounds the size.
    out.reserve(bytes.size());
    if (offsets) {
        offsets->clear();
        offsets->reserve(bytes.size() + 1);
    }
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        size_t len = DecodeOne(bytes, i, cp);
        // The failing byte alone falls back to Windows-1252 and decoding resumes at the next byte:
        // E9 followed by 'x' gives U+00E9 then 'x'.
        if (len == 0) {
            cp = Cp1252ToUnicode(static_cast<unsigned char>(bytes[i]));
            len = 1;
        }
        // Split into a surrogate pair: U+1F600 gives 0xF600, hence D83D and DE00; both halves
        // record the same start byte.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            if (offsets) offsets->insert(offsets->end(), 2, i);
        } else {
            out += static_cast<char16_t>(cp);
            if (offsets) offsets->push_back(i);
        }
        i += len;
    }
    // The closing element lets a match ending at the last unit map to a byte offset, as FindRange
    // does with offsets[at + pin.size()].
    if (offsets) offsets->push_back(bytes.size());
    return out;
}

std::string EncodeUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // Only a well-formed high/low pair is joined; any other surrogate becomes U+FFFD, so the
        // output is valid UTF-8.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace detail

// Uses the same DecodeOne rule, so it is true exactly when DecodeUtf8 would need no Windows-1252
// fallback; empty text is valid.
bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        size_t len = detail::DecodeOne(bytes, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::wstring Utf8ToWide(std::string_view s) {
    std::u16string units = detail::DecodeUtf8(s);
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        return std::wstring(units.begin(), units.end());
    } else {
        // wchar_t holds whole code points here (Linux): join surrogate pairs.
        std::wstring out;
        out.reserve(units.size());
        for (size_t i = 0; i < units.size(); ++i) {
            char32_t cp = units[i];
            // DecodeUtf8 emits surrogates only as complete pairs, so a high unit here is followed
            // by its low half.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
            }
            out += static_cast<wchar_t>(cp);
        }
        return out;
    }
}

std::string WideToUtf8(std::wstring_view s) {
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        return detail::EncodeUtf8(std::u16string(s.begin(), s.end()));
    } else {
        std::u16string units;
        units.reserve(s.size());
        for (wchar_t w : s) {
            auto cp = static_cast<char32_t>(w);
            // Values beyond 0x10FFFF have no UTF-16 form; surrogate values pass through alone and
            // EncodeUtf8 turns them into U+FFFD.
            if (cp > 0x10FFFF) cp = 0xFFFD;
            if (cp >= 0x10000) {
                units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                units += static_cast<char16_t>(cp);
            }
        }
        return detail::EncodeUtf8(units);
    }
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    // Low byte first: 41 00 gives U+0041.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    if (bytes.size() % 2 != 0) units += u'\uFFFD';  // a torn last unit stays visible
    return detail::EncodeUtf8(units);
}

std::string Utf8ToUtf16Le(std::string_view s) {
    std::u16string units = detail::DecodeUtf8(s);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        // Low byte first, matching Utf16LeToUtf8; no BOM is written.
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

}  // namespace text
