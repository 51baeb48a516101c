// The typed reader of the Setup configuration file "visetup.ini" that every engine part uses.
// Key names, types and defaults come from shared/package/SetupKeys.h; an absent or malformed value
// gives the key's default. The document stays in memory for the whole run and may be changed there
// (never written back).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ini/IniDocument.h"
#include "shared/package/SetupKeys.h"

namespace engine {

// One item record of a list section, split into its fields (and unscrambled when "DataSens" is on).
struct Record {
    std::string key;
    std::vector<std::string> fields;
};

// One [Files] entry: data archive entry `key` goes to `destination`.
struct FileEntry {
    int key = 0;
    std::string destination;  // with variables; ends with "\" for a folder to create
    int ifExistsMode = 1;     // 0 ask, 1 overwrite, 2 only if newer, 3 skip (a non-digit reads as 1)
    bool uninstall = true;    // recorded for removal on uninstall
    bool IsFolder() const { return !destination.empty() && destination.back() == '\\'; }
};

class SetupConfig {
public:
    SetupConfig() = default;
    explicit SetupConfig(ini::IniDocument document) : doc_(std::move(document)) {}

    bool Flag(const setupkeys::FlagKey& key) const;
    int64_t Integer(const setupkeys::IntKey& key) const;
    std::string Text(const setupkeys::TextKey& key) const;  // raw: no per-language selection
    uint64_t Size(const setupkeys::SizeKey& key) const;
    // A Windows version requirement key ("Windows 10" ...): absent means not allowed.
    bool WindowsAllowed(std::string_view windowsName) const;

    // Records with exactly the section's field count ([Components]: five or six fields, the
    // missing last one empty), in key order 0.. for numbered sections, otherwise in file order.
    std::vector<Record> List(const setupkeys::ListSection& section) const;
    // [Files] keys 0 .. TotalFiles-1 that exist and follow the value rules; the uninstaller's own
    // entry ("<InstallDir>\" + UninstallFileName + "?11") is left out.
    std::vector<FileEntry> Files() const;

    ini::IniDocument& Document() { return doc_; }
    const ini::IniDocument& Document() const { return doc_; }

private:
    ini::IniDocument doc_;
};

// The [Files] value rule for one value; false when the value is to be ignored.
bool ParseFileValue(std::string_view value, FileEntry& out);

}  // namespace engine
