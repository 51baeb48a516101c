/*
 * Reads typed values from the in-memory INI document, and each accessor falls back to the key's
 * default. List sections become records that are filtered by field count and unscrambled when
 * "DataSens" is on. [Files] entries are parsed, filtered, sorted by number and cleared of
 * duplicate numbers.
 */
#include "engine/core/SetupConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "shared/package/Scramble.h"
#include "shared/text/Text.h"

namespace engine {

bool SetupConfig::Flag(const setupkeys::FlagKey& key) const { return doc_.ReadFlag(key.section, key.name, key.def); }

int64_t SetupConfig::Integer(const setupkeys::IntKey& key) const {
    return doc_.ReadInteger(key.section, key.name, key.def);
}

std::string SetupConfig::Text(const setupkeys::TextKey& key) const {
    // Presence is checked first, so a key that exists with an empty value stays empty instead of
    // taking the default.
    if (!doc_.HasKey(key.section, key.name)) return std::string(key.def);
    return doc_.ReadString(key.section, key.name);
}

uint64_t SetupConfig::Size(const setupkeys::SizeKey& key) const {
    return doc_.ReadDecimal(key.section, key.name, key.def);
}

bool SetupConfig::WindowsAllowed(std::string_view windowsName) const {
    return doc_.ReadFlag(setupkeys::kSetup, windowsName, false);
}

std::vector<Record> SetupConfig::List(const setupkeys::ListSection& section) const {
    std::vector<Record> records;
    const ini::Section* found = doc_.FindSection(section.name);
    if (!found) return records;
    bool components = section.name == setupkeys::kComponents.name;
    // "DataSens" is read once for each call and applies to every record of the section.
    bool unscramble = Flag(setupkeys::kDataSens);

    auto add = [&](const std::string& key, const std::string& value) {
        std::vector<std::string> fields = text::SplitRecord(value);
        if (components) {
            // With a field count of 6, records of 5 or 6 fields are kept and a 5-field record gets
            // an empty sixth field; records of 4 or 7 fields are dropped.
            if (fields.size() + 1 < section.fields || fields.size() > section.fields) return;
            fields.resize(section.fields);
        } else if (fields.size() != section.fields) {
            return;
        }
        if (unscramble) {
            // Negative indexes in the scrambled list are skipped; each other index names a field
            // that goes through package::Scramble.
            for (int index : section.scrambled)
                if (index >= 0)
                    fields[static_cast<size_t>(index)] = package::Scramble(fields[static_cast<size_t>(index)]);
        }
        records.push_back({key, std::move(fields)});
    };

    if (section.byNumber) {
        // Keys 0 up to the entry count minus one are probed, in numeric order, so a gap hides
        // higher keys: entries 0, 1 and 5 give only 0 and 1.
        size_t count = found->entries.size();
        for (size_t i = 0; i < count; ++i) {
            std::string key = std::to_string(i);
            if (doc_.HasKey(section.name, key)) add(key, doc_.ReadString(section.name, key));
        }
    } else {
        for (const ini::Entry& e : found->entries) add(e.key, e.value);
    }
    return records;
}

bool ParseFileValue(std::string_view value, FileEntry& out) {
    // The value splits at the first '?', with exactly two flag characters after it:
    // "<InstallDir>\a.txt?21" gives mode 2 with uninstall set.
    size_t mark = value.find('?');
    if (mark == std::string_view::npos) return false;
    std::string_view flags = value.substr(mark + 1);
    if (flags.size() != 2) return false;
    out.destination = std::string(value.substr(0, mark));
    // A non-digit first flag gives mode 1; only '1' as the second flag marks the entry for
    // uninstall.
    out.ifExistsMode = std::isdigit(static_cast<unsigned char>(flags[0])) ? flags[0] - '0' : 1;
    out.uninstall = flags[1] == '1';
    return true;
}

std::vector<FileEntry> SetupConfig::Files() const {
    // Keys 0 .. TotalFiles-1 in order, absent ones skipped. Walking the section's own keys keeps a
    // huge "TotalFiles" from costing anything.
    std::vector<FileEntry> files;
    const ini::Section* section = doc_.FindSection(setupkeys::kFilesSection);
    if (!section) return files;
    int64_t total = Integer(setupkeys::kTotalFiles);
    // Compared with the whole value without regard to case, so the uninstaller's own entry is
    // skipped whatever its number.
    std::string uninstallerEntry = "<InstallDir>\\" + Text(setupkeys::kUninstallFileName) + "?11";
    for (const ini::Entry& e : section->entries) {
        std::optional<int64_t> number = ini::ParseInteger(e.key);
        // A key must be a plain decimal number from 0 to TotalFiles-1 that also fits in an int;
        // "07" parses but differs from its to_string form "7", so it is skipped.
        if (!number || *number < 0 || *number >= total || *number > INT32_MAX || std::to_string(*number) != e.key)
            continue;
        if (text::EqualsNoCase(e.value, uninstallerEntry)) continue;
        FileEntry entry;
        if (!ParseFileValue(e.value, entry)) continue;
        entry.key = static_cast<int>(*number);
        files.push_back(std::move(entry));
    }
    // The sort is stable and unique keeps the first of a run, so when a number appears twice the
    // entry earlier in the file wins.
    std::stable_sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) { return a.key < b.key; });
    files.erase(
        std::unique(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) { return a.key == b.key; }),
        files.end());
    return files;
}

}  // namespace engine
