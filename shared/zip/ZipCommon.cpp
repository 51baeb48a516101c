// Error texts, the flat-name rule and DOS date and time packing shared by the reader and the writer.
#include <cctype>

#include "shared/zip/Zip.h"

namespace zip {
namespace {

// Windows opens a device, not a file in the folder, for these names (with any extension).
bool IsDeviceName(std::string_view name) {
    std::string stem;
    for (char c : name.substr(0, name.find('.')))
        stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$") {
        return true;
    }
    if (stem.size() < 4 || (stem.compare(0, 3, "COM") != 0 && stem.compare(0, 3, "LPT") != 0)) return false;
    std::string_view number = std::string_view(stem).substr(3);
    // Windows also opens the ports for the superscript digits one to three (UTF-8 C2 B9, C2 B2, C2 B3).
    return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

const char* ErrorText(Error e) {
    switch (e) {
        case Error::None: return "no error";
        case Error::OpenFailed: return "the file cannot be opened";
        case Error::NotZip: return "not a ZIP archive";
        case Error::Damaged: return "the archive is damaged";
        case Error::Unsupported: return "the archive uses encryption, ZIP64 or an unsupported compression method";
        case Error::CrcMismatch: return "CRC-32 mismatch: the data is damaged";
        case Error::SizeMismatch: return "the unpacked size does not match the archive";
        case Error::UnsafeName: return "an entry name would leave the target folder";
        case Error::WriteFailed: return "the file cannot be written";
        case Error::TooLarge: return "the archive or an entry exceeds 4 GiB or 65534 entries";
        case Error::NotFound: return "no such entry";
        case Error::Cancelled: return "cancelled";
    }
    return "unknown error";
}

bool IsSafeFlatName(std::string_view name) {
    if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;  // "", ".", "..", "..."
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;  // separators, drives, streams
    }
    // Windows drops trailing dots and spaces: "a.txt." would write "a.txt", another entry's file.
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsDeviceName(name);
}

DosDateTime MakeDosDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980) return DosDateTime{};
    if (year > 2107)
        return DosDateTime{static_cast<uint16_t>((23 << 11) | (59 << 5) | 29),
                           static_cast<uint16_t>((127 << 9) | (12 << 5) | 31)};
    DosDateTime out;
    out.time = static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    out.date = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    return out;
}

}  // namespace zip
