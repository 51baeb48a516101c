#include "engine/actions/UninstallLog.h"

#include <optional>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

constexpr std::string_view kGeneral = "General";

constexpr std::array<std::string_view, 15> kSectionNames = {
    "Files",       "Folders", "RegistryKeys", "RegistryValues", "INIValues",
    "Environment", "ActiveX", ".NET-Assembly", "TypeLibrary",   "Fonts",
    "ScreenSaver", "Wallpaper", "ExecAtUninstallStart", "ExecBeforeUninstall", "ExecAfterUninstall",
};

bool IsCounted(LogSection section) { return static_cast<size_t>(section) < 5; }

}  // namespace

std::string_view LogSectionName(LogSection section) { return kSectionNames[static_cast<size_t>(section)]; }

UninstallLog::UninstallLog(bool noCheckRegKeys) : noCheckRegKeys_(noCheckRegKeys) {}

UninstallLog::UninstallLog(ini::IniDocument previous, bool noCheckRegKeys)
    : document_(std::move(previous)), noCheckRegKeys_(noCheckRegKeys) {
    for (size_t i = 0; i < kCountedSections; ++i) counters_[i] = document_.KeyCount(kSectionNames[i]);
}

UninstallLog UninstallLog::OpenContinued(const std::string& previousLogPath, const std::string& tempLogPath,
                                         bool noCheckRegKeys) {
    std::optional<std::string> bytes = fs::ReadWholeFile(previousLogPath);
    if (!bytes || !fs::WriteWholeFile(tempLogPath, *bytes)) return UninstallLog(noCheckRegKeys);
    std::optional<ini::IniDocument> copy = ini::IniDocument::Load(tempLogPath);
    if (!copy) return UninstallLog(noCheckRegKeys);
    return UninstallLog(std::move(*copy), noCheckRegKeys);
}

std::string UninstallLog::Stored(std::string_view value) const { return text::CollapseLineBreaks(value); }

void UninstallLog::Append(LogSection section, std::string_view record) {
    std::string_view name = LogSectionName(section);
    std::string value = Stored(record);
    if (IsCounted(section)) {
        uint64_t& counter = counters_[static_cast<size_t>(section)];
        document_.WriteString(name, std::to_string(counter), value);
        ++counter;
        return;
    }
    if (Contains(section, value)) return;
    document_.WriteString(name, std::to_string(document_.KeyCount(name)), value);
}

bool UninstallLog::Contains(LogSection section, std::string_view record) const {
    const ini::Section* found = document_.FindSection(LogSectionName(section));
    if (!found) return false;
    std::string value = Stored(record);
    for (const ini::Entry& entry : found->entries)
        if (text::EqualsNoCase(entry.value, value)) return true;
    return false;
}

void UninstallLog::WithdrawContainedKeys(std::string_view record) {
    if (noCheckRegKeys_) return;
    const ini::Section* keys = document_.FindSection(LogSectionName(LogSection::RegistryKeys));
    if (!keys) return;
    std::vector<std::string> emptied;
    for (const ini::Entry& entry : keys->entries)
        if (!entry.value.empty() && record.find(entry.value) != std::string_view::npos) emptied.push_back(entry.key);
    for (const std::string& key : emptied) document_.WriteString(LogSectionName(LogSection::RegistryKeys), key, "");
}

void UninstallLog::SetGeneral(std::string_view key, std::string_view value) {
    document_.WriteString(kGeneral, key, Stored(value));
}

void UninstallLog::SetGeneralFlag(std::string_view key, bool value) { SetGeneral(key, value ? "1" : "0"); }

void UninstallLog::SetGeneralInteger(std::string_view key, int64_t value) { SetGeneral(key, std::to_string(value)); }

void UninstallLog::SetText(std::string_view section, std::string_view key, std::string_view value) {
    document_.WriteString(section, key, Stored(value));
}

bool UninstallLog::Save(const std::string& path) const { return document_.Save(path); }

char RegistryViewLetter(RegistryView view) {
    switch (view) {
        case RegistryView::Bits32: return '3';
        case RegistryView::Bits64: return '6';
        case RegistryView::Default: break;
    }
    return 'D';
}

std::string RegistryKeyRecord(RegistryView view, std::string_view longRoot, std::string_view keyPath) {
    std::string record(1, RegistryViewLetter(view));
    record += longRoot;
    record += '\\';
    record += keyPath;
    return record;
}

std::string RegistryValueRecord(RegistryView view, std::string_view longRoot, std::string_view keyPath,
                                std::string_view valueName) {
    return text::JoinRecord({RegistryKeyRecord(view, longRoot, keyPath), std::string(valueName)});
}

std::string IniValueRecord(std::string_view file, std::string_view section, std::string_view key) {
    return text::JoinRecord({std::string(file), std::string(section), std::string(key)});
}

namespace {
std::string EnvironmentHead(char kind, std::string_view level, std::string_view name) {
    std::string head(1, kind);
    if (!level.empty()) head += level.front();
    head += name;
    return head;
}
}  // namespace

std::string EnvironmentWriteRecord(std::string_view level, std::string_view name, std::string_view previous) {
    return text::JoinRecord({EnvironmentHead('W', level, name), std::string(previous)});
}

std::string EnvironmentUnlistRecord(std::string_view level, std::string_view name, std::string_view entry) {
    return text::JoinRecord({EnvironmentHead('U', level, name), std::string(entry)});
}

std::string EnvironmentDeleteRecord(std::string_view level, std::string_view name) {
    return EnvironmentHead('D', level, name);
}

std::string ExecRecord(std::string_view command, std::string_view parameters, std::string_view show,
                       std::string_view wait, std::string_view admin) {
    return text::JoinRecord({std::string(command), std::string(parameters), std::string(show), std::string(wait),
                             std::string(admin)});
}

}  // namespace actions
