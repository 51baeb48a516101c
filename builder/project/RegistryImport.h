// Reading a registry export file (".reg", from the registry editor's Export) into rows of the
// project's registry list. Both export formats are read: "REGEDIT4" (ANSI) and "Windows Registry
// Editor Version 5.00" (UTF-16 with a byte-order mark, or UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/project/Project.h"

namespace project {

enum class RegistryImportProblem {
    None,
    ValueOutsideKey,  // a value line before the first key line
    BadKeyLine,       // "[" without its closing "]", or an empty key name
    BadValueName,     // a quoted value name without its closing quote, or no "=" after the name
    BadString,        // quoted string data without its closing quote, or text after it
    BadDword,         // "dword:" not followed by a hexadecimal number that fits 32 bits
    BadHex,           // "hex:" data that are not byte pairs separated by commas
    UnfinishedValue,  // the file ends in the middle of a value continued with "\"
    UnknownLine,      // a line that is none of header, key, value, comment or blank
    // Lines that are well formed but give no row (reported, never imported):
    DeletedKey,       // [-HKEY_...]: the export deletes the key
    DeletedValue,     // "name"=-: the export deletes the value
    UnsupportedType,  // a value type the list cannot hold (multi-string, QWORD, none, ...)
};

struct RegistryImportNote {
    int line = 0;  // 1-based line of the file where the value or key starts
    RegistryImportProblem problem = RegistryImportProblem::None;
};

struct RegistryImport {
    // Rows in file order: Key, Value, Type, Data, Overwrite, Uninstall, Bitness.
    std::vector<Record> rows;
    // Deleted keys and values and values of other types, which the file holds but the list cannot.
    std::vector<RegistryImportNote> skipped;
    // A damaged file: the first fault. No rows are returned then, so nothing is half imported.
    RegistryImportNote error;
    bool Failed() const { return error.problem != RegistryImportProblem::None; }
};

// Reads the whole file (its bytes as read from disk).
RegistryImport ReadRegistryExport(std::string_view fileBytes);

// A short English description of a problem, for messages and logs.
std::string_view DescribeRegistryImportProblem(RegistryImportProblem problem);

}  // namespace project
