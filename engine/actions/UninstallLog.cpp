/*
 * Holds the uninstall log as an in-memory INI document that actions write into and Save writes
 * out. Counted sections key each record by a per-section counter, which starts at the previous
 * log's key count. Other sections key a record by the current key count and skip values already
 * present, ignoring case. Every value passes through Stored first, so a multi-line value stays on
 * one INI line.
 */
#include "engine/actions/UninstallLog.h"

#include "shared/text/Text.h"

namespace actions {

using logformat::SectionName;

UninstallLog::UninstallLog(bool noCheckRegKeys) : noCheckRegKeys_(noCheckRegKeys) {}

UninstallLog::UninstallLog(ini::IniDocument previous, bool noCheckRegKeys)
    : document_(std::move(previous)), noCheckRegKeys_(noCheckRegKeys) {
    // Index i stands for LogSection i, as in Append. A previous section with keys 0..4 makes its
    // counter start at 5.
    for (size_t i = 0; i < logformat::kCountedSections; ++i)
        counters_[i] = document_.KeyCount(SectionName(static_cast<LogSection>(i)));
}

std::string UninstallLog::Stored(std::string_view value) const { return text::CollapseLineBreaks(value); }

void UninstallLog::Append(LogSection section, std::string_view record) {
    std::string_view name = SectionName(section);
    std::string value = Stored(record);
    // Counted sections keep every record, duplicates included, and the counter moves on only after
    // the write.
    if (logformat::IsCounted(section)) {
        uint64_t& counter = counters_[static_cast<size_t>(section)];
        document_.WriteString(name, std::to_string(counter), value);
        ++counter;
        return;
    }
    // Each value is kept once, ignoring case. With keys 0..2 present, the new record gets key 3.
    if (Contains(section, value)) return;
    document_.WriteString(name, std::to_string(document_.KeyCount(name)), value);
}

bool UninstallLog::Contains(LogSection section, std::string_view record) const {
    const ini::Section* found = document_.FindSection(SectionName(section));
    if (!found) return false;
    // The record is collapsed the same way stored values were, so the two compare alike.
    std::string value = Stored(record);
    for (const ini::Entry& entry : found->entries)
        if (text::EqualsNoCase(entry.value, value)) return true;
    return false;
}

void UninstallLog::AppendRegistryKey(const logformat::RegistryRecord& key) {
    Append(LogSection::RegistryKeys, logformat::FormatRegistryKey(key));
}

void UninstallLog::AppendRegistryValue(const logformat::RegistryRecord& value) {
    Append(LogSection::RegistryValues, logformat::FormatRegistryValue(value));
}

void UninstallLog::AppendIniValue(const logformat::IniValueRecord& value) {
    Append(LogSection::IniValues, logformat::FormatIniValue(value));
}

void UninstallLog::AppendEnvironment(const logformat::EnvironmentRecord& change) {
    Append(LogSection::Environment, logformat::FormatEnvironment(change));
}

void UninstallLog::AppendCommand(LogSection stage, const logformat::ExecRecord& command) {
    Append(stage, logformat::FormatExec(command));
}

void UninstallLog::WithdrawContainedKeys(const logformat::RegistryRecord& key) {
    if (noCheckRegKeys_) return;
    const std::string record = logformat::FormatRegistryKey(key);
    const ini::Section* keys = document_.FindSection(SectionName(LogSection::RegistryKeys));
    if (!keys) return;
    // For a record "A\B\C", entries "A\B" and "A\B\C" match but "A\BC" does not.
    std::vector<std::string> emptied;
    // The key itself and its parents, level by level; registry names ignore case.
    for (const ini::Entry& entry : keys->entries)
        if (!entry.value.empty() && text::StartsWithNoCase(record, entry.value) &&
            (record.size() == entry.value.size() || record[entry.value.size()] == '\\'))
            emptied.push_back(entry.key);
    // Entries are blanked only after the loop, not while iterating over them. Blanked entries keep
    // their keys and, being empty, never match again.
    for (const std::string& name : emptied) document_.WriteString(SectionName(LogSection::RegistryKeys), name, "");
}

void UninstallLog::SetGeneral(std::string_view key, std::string_view value) {
    document_.WriteString(logformat::kGeneral, key, Stored(value));
}

void UninstallLog::SetGeneralFlag(std::string_view key, bool value) { SetGeneral(key, value ? "1" : "0"); }

void UninstallLog::SetGeneralInteger(std::string_view key, int64_t value) { SetGeneral(key, std::to_string(value)); }

void UninstallLog::SetText(std::string_view section, std::string_view key, std::string_view value) {
    document_.WriteString(section, key, Stored(value));
}

bool UninstallLog::Save(const std::string& path) const { return document_.Save(path); }

}  // namespace actions
