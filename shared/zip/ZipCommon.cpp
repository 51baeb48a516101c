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
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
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
