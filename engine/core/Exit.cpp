#include "engine/core/Exit.h"

namespace engine {

std::string FatalErrorText(int code) {
    switch (code) {
    case exitcode::kCorrupted:
        return "The setup file is corrupted.\r\n\r\nError code: 1\r\n\r\nPlease obtain a new copy of the file.";
    case exitcode::kBadBitmap:
        return "Unable to load bitmap files. Invalid format.";
    case exitcode::kNoLanguage:
        return "Language file is not found.";
    case exitcode::kExtractFailed:
        return "Unable to extract files. Please try again.";
    case exitcode::kAccessDenied:
        return "Access denied. Please try again.";
    default:
        return "The setup file is corrupted.\r\n\r\nError code: " + std::to_string(code);
    }
}

}  // namespace engine
