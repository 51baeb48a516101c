// Text helpers both programs use: case rules, UTF-8/UTF-16/ANSI conversion, item records, line
// separators and language-tagged values. Portable text is UTF-8 std::string throughout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

// Upper-cases the way Windows does (CharUpperBuffW on Windows; on Linux a table that agrees with it
// for ASCII, Latin-1, Latin Extended-A, modern Greek and basic Cyrillic, e.g. "français" ->
// "FRANÇAIS"; like Windows it leaves ß, µ, ı, ſ and the final sigma alone). Invalid UTF-8 bytes are
// read as Windows-1252 first, so the result is always valid UTF-8.
std::string UpperCase(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Position of needle in haystack without regard to case, or npos.
size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from = 0);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);

std::string Trim(std::string_view s);  // spaces and control characters at both ends
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::string ReplaceAllNoCase(std::string_view s, std::string_view from, std::string_view to);

// Encoding conversions. Each byte that is not part of a valid UTF-8 sequence is converted as its
// Windows-1252 character. std::wstring is UTF-16 on Windows and one code point per wchar_t on Linux.
std::wstring Utf8ToWide(std::string_view s);
std::string WideToUtf8(std::wstring_view s);
std::string Utf16LeToUtf8(std::string_view bytes);  // bytes without BOM
std::string Utf8ToUtf16Le(std::string_view s);      // bytes without BOM
bool IsValidUtf8(std::string_view bytes);
std::string AnsiToUtf8(std::string_view bytes);  // system code page on Windows, 1252 elsewhere
std::string Utf8ToAnsi(std::string_view s);      // each unmappable UTF-16 unit becomes '?'

// Item records: fields joined by "*?".
inline constexpr std::string_view kFieldSeparator = "*?";
// Splits the way the engine reads a record: every "*?" becomes a line break and the lines are read,
// so an empty last field disappears ("a*?b*?" gives {"a","b"}; "" gives {}).
std::vector<std::string> SplitRecord(std::string_view record);
// Joins the way the builder writes a record.
std::string JoinRecord(const std::vector<std::string>& fields);

// Line separators: "<#>" in configuration values, "%n" in language files.
std::string ExpandLineSeparators(std::string_view s);      // "<#>" -> "\r\n"
std::string ExpandLanguageLineBreaks(std::string_view s);  // "%n"  -> "\r\n"
std::string CollapseLineBreaks(std::string_view s);        // "\r\n" (or lone "\n") -> "<#>"

// Per-language selection of a language-tagged value (default#Name[text]Name2[text]) for the
// language with display name `language`. disabled (the "-nosublng" option) returns v unchanged.
std::string SelectLanguageText(std::string_view v, std::string_view language, bool disabled = false);
// The builder's reading of a language-tagged value for the project's default language.
std::string DefaultLanguageText(std::string_view v, std::string_view defaultLanguage);

}  // namespace text
