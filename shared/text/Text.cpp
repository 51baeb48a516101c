// Case-insensitive search and comparison, trimming and replacing, item records, line separators and
// language-tagged values. Portable; case rules come from the platform file through UpperInPlace.
#include "shared/text/Text.h"

#include "shared/text/TextDetail.h"

namespace text {
namespace {

bool IsAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::u16string UpperUnits(std::string_view s, std::vector<size_t>* offsets = nullptr) {
    std::u16string units = detail::DecodeUtf8(s, offsets);
    detail::UpperInPlace(units);
    return units;
}

struct Match {
    size_t begin = std::string_view::npos;
    size_t end = std::string_view::npos;
};

// The first case-insensitive occurrence of needle at or after byte `from`, as a byte range of
// haystack. Upper case may change a character's byte length, so the search runs on UTF-16 units
// (whose count upper-casing keeps) and maps the hit back to bytes.
Match FindRange(std::string_view haystack, std::string_view needle, size_t from) {
    if (from > haystack.size()) return {};
    if (IsAscii(haystack) && IsAscii(needle)) {
        if (needle.size() > haystack.size() - from) return {};
        for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
            size_t k = 0;
            while (k < needle.size() && AsciiUpper(haystack[i + k]) == AsciiUpper(needle[k])) ++k;
            if (k == needle.size()) return {i, i + needle.size()};
        }
        return {};
    }
    std::vector<size_t> offsets;
    const std::u16string hay = UpperUnits(haystack.substr(from), &offsets);
    const std::u16string pin = UpperUnits(needle);
    const size_t at = hay.find(pin);
    if (at == std::u16string::npos) return {};
    return {from + offsets[at], from + offsets[at + pin.size()]};
}

std::string ReplaceImpl(std::string_view s, std::string_view from, std::string_view to, bool noCase) {
    if (from.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    for (;;) {
        Match m;
        if (noCase) {
            m = FindRange(s, from, pos);
        } else if (size_t at = s.find(from, pos); at != std::string_view::npos) {
            m = {at, at + from.size()};
        }
        if (m.begin == std::string_view::npos) break;
        out.append(s, pos, m.begin - pos);
        out.append(to);
        pos = m.end;
    }
    out.append(s.substr(pos));
    return out;
}

// Everything from `from` to the next "]", or to the end when none follows.
std::string UpToClosingBracket(std::string_view v, size_t from) {
    const size_t close = v.find(']', from);
    return std::string(v.substr(from, close == std::string_view::npos ? std::string_view::npos : close - from));
}

std::string BeforeFirstHash(std::string_view v) { return std::string(v.substr(0, v.find('#'))); }

}  // namespace

std::string UpperCase(std::string_view s) {
    if (IsAscii(s)) {
        std::string out(s);
        for (char& c : out) c = AsciiUpper(c);
        return out;
    }
    return detail::EncodeUtf8(UpperUnits(s));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
        }
        return true;
    }
    return UpperUnits(a) == UpperUnits(b);
}

size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from) {
    return FindRange(haystack, needle, from).begin;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (IsAscii(s) && IsAscii(prefix)) {
        return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
    }
    const std::u16string whole = UpperUnits(s);
    const std::u16string head = UpperUnits(prefix);
    return whole.size() >= head.size() && whole.compare(0, head.size(), head) == 0;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (IsAscii(s) && IsAscii(suffix)) {
        return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
    }
    const std::u16string whole = UpperUnits(s);
    const std::u16string tail = UpperUnits(suffix);
    return whole.size() >= tail.size() && whole.compare(whole.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Trim(std::string_view s) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isBlank(s[begin])) ++begin;
    while (end > begin && isBlank(s[end - 1])) --end;
    return std::string(s.substr(begin, end - begin));
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    return ReplaceImpl(s, from, to, false);
}

std::string ReplaceAllNoCase(std::string_view s, std::string_view from, std::string_view to) {
    return ReplaceImpl(s, from, to, true);
}

std::vector<std::string> SplitRecord(std::string_view record) {
    // Like reading lines of a text: CR, LF and CR LF each end a line, and a line break at the very
    // end opens no further (empty) line.
    const std::string lines = ReplaceAll(record, kFieldSeparator, "\n");
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < lines.size()) {
        size_t end = lines.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = lines.size();
        fields.emplace_back(lines, pos, end - pos);
        pos = end;
        if (pos < lines.size() && lines[pos] == '\r') ++pos;
        if (pos < lines.size() && lines[pos] == '\n') ++pos;
    }
    return fields;
}

std::string JoinRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += kFieldSeparator;
        out += fields[i];
    }
    return out;
}

std::string ExpandLineSeparators(std::string_view s) { return ReplaceAll(s, "<#>", "\r\n"); }

std::string ExpandLanguageLineBreaks(std::string_view s) { return ReplaceAll(s, "%n", "\r\n"); }

std::string CollapseLineBreaks(std::string_view s) {
    // A lone CR is a line break too: an INI value must hold none of them.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "<#>";
        } else if (s[i] == '\n') {
            out += "<#>";
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string SelectLanguageText(std::string_view v, std::string_view language, bool disabled) {
    if (disabled || v.find('[') == std::string_view::npos) return std::string(v);
    // A plain substring search: the first place where the name and "[" occur wins, even as the tail
    // of a longer language name.
    const Match m = FindRange(v, std::string(language) + "[", 0);
    if (m.begin == std::string_view::npos) return BeforeFirstHash(v);
    return UpToClosingBracket(v, m.end);
}

std::string DefaultLanguageText(std::string_view v, std::string_view defaultLanguage) {
    // The builder's reading of the same value; it differs from SelectLanguageText in that it has no
    // switch to turn it off.
    return SelectLanguageText(v, defaultLanguage, false);
}

}  // namespace text
