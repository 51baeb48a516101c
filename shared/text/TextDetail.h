// Internals of the text module shared by its portable and platform files. Not for other modules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text::detail {

// UTF-8 to UTF-16. A byte that does not start a valid UTF-8 sequence becomes its Windows-1252
// character. When offsets is given it receives, for every UTF-16 unit, the byte offset of the
// character it belongs to, plus one final element holding bytes.size().
std::u16string DecodeUtf8(std::string_view bytes, std::vector<size_t>* offsets = nullptr);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view units);

// The Unicode character of one Windows-1252 byte (the five unassigned bytes map to the C1 controls
// of the same value, as Windows maps them).
char16_t Cp1252ToUnicode(unsigned char byte);

// Upper case of one UTF-16 unit by the portable table (ASCII, Latin-1, Latin Extended-A, basic
// modern Greek and basic Cyrillic); every other unit is returned unchanged.
char16_t UpperFromTable(char16_t unit);

// Upper-cases in place with the platform's rules; the length never changes.
void UpperInPlace(std::u16string& units);

}  // namespace text::detail
