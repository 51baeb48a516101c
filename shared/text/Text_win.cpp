// Windows side of the text module: upper case by CharUpperBuffW, ANSI by the system's code page.
#include "shared/text/Text.h"
#include "shared/text/TextDetail.h"

#include <windows.h>

namespace text {

void detail::UpperInPlace(std::u16string& units) {
    // CharUpperBuffW takes a DWORD count; convert in slices so that any length is safe.
    constexpr size_t kSlice = 1u << 30;
    for (size_t at = 0; at < units.size(); at += kSlice) {
        const size_t n = units.size() - at < kSlice ? units.size() - at : kSlice;
        CharUpperBuffW(reinterpret_cast<wchar_t*>(units.data() + at), static_cast<DWORD>(n));
    }
}

std::string AnsiToUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    if (GetACP() == CP_UTF8) return detail::EncodeUtf8(detail::DecodeUtf8(bytes));
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::u16string units(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(units.data()), n);
    return detail::EncodeUtf8(units);
}

std::string Utf8ToAnsi(std::string_view s) {
    if (s.empty()) return {};
    const std::u16string units = detail::DecodeUtf8(s);
    if (GetACP() == CP_UTF8) return detail::EncodeUtf8(units);
    const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int size = static_cast<int>(units.size());
    // No best-fit mapping: a character the code page lacks becomes '?' rather than a look-alike.
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, "?", nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, out.data(), n, "?", nullptr);
    return out;
}

}  // namespace text
