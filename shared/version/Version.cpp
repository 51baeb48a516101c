// Version texts such as "1,2,3,4", "2.5 beta" or "10" normalised into four numbers.
#include "shared/version/Version.h"

#include "shared/text/Text.h"

namespace version {
namespace {

// A run of digits as a signed 32-bit number; empty or too large counts as 0.
int32_t NumberOrZero(std::string_view digits) {
    // The sum is kept in 64 bits and checked after each digit, so it is caught before any
    // overflow: "2147483647" gives INT32_MAX, while "2147483648" exceeds it and gives 0.
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

Version ParseVersion(std::string_view input) {
    Version v{0, 0, 0, 0};
    std::string s(input);
    if (s.find_first_of(",_ ") != std::string::npos) {
        s = text::ReplaceAll(s, ",", ".");
        s = text::ReplaceAll(s, "_", ".");
        s = text::ReplaceAll(s, " ", "");
        s = text::ReplaceAll(s, "..", ".");  // one pass: "1...2" becomes "1..2"
    }
    // Letters and other signs are dropped rather than ending a number, so "2.5beta" gives "2.5"
    // and "1a2" gives "12".
    std::string kept;
    for (char c : s) {
        if ((c >= '0' && c <= '9') || c == '.') kept += c;
    }
    if (kept.empty()) return v;
    // The closing dot ends the last field: "10" becomes "10." and gives {10,0,0,0}. Fields after
    // the fourth are ignored, and an empty field between two dots gives 0.
    if (kept.back() != '.') kept += '.';
    std::string_view rest = kept;
    for (int32_t& number : v) {
        const size_t dot = rest.find('.');
        if (dot == std::string_view::npos) break;
        number = NumberOrZero(rest.substr(0, dot));
        rest.remove_prefix(dot + 1);
    }
    return v;
}

bool IsNewerVersion(std::string_view a, std::string_view b, bool allowEqual) {
    const Version va = ParseVersion(a);
    const Version vb = ParseVersion(b);
    if (va == vb) return allowEqual;
    // std::array compares element by element from major down, so "1.10" is newer than "1.9"
    // because 10 > 9.
    return va > vb;
}

std::string FormatVersion(const Version& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) out += '.';
        out += std::to_string(v[i]);
    }
    return out;
}

}  // namespace version
