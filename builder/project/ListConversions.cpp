/*
 * Reads the list sections and the [Files] section back from a parsed project file and brings
 * records of older formats to the current column layout. ListSections pairs each schema with a
 * conversion function. ReadRecords splits every numbered key and passes the record to that
 * conversion, which pads missing trailing fields with defaults, renames old vocabulary and decides
 * by field count whether the record is kept. ReadAddedFiles works separately: it takes the file
 * count from one of three keys, visits only the numeric keys actually present, and rewrites older
 * value forms according to the format version's first digit.
 */
#include "builder/project/ListConversions.h"

#include <algorithm>

#include "builder/project/PrerequisiteRules.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace project {

namespace {

void Rename(std::string& field, std::string_view from, std::string_view to) {
    // The comparison is exact and case-sensitive; any other text is left unchanged.
    if (field == from) field = std::string(to);
}

// Operating-system and condition names of older versions.
void RenameBitness(std::string& field) {
    Rename(field, "All", "Any");
    Rename(field, "x86", "32-bit");
    Rename(field, "x64", "64-bit");
}

int FirstDigit(std::string_view version, int otherwise) {
    // Only the first character counts: "7.5" gives 7, and an empty or non-digit start gives the
    // fallback.
    return !version.empty() && version[0] >= '0' && version[0] <= '9' ? version[0] - '0' : otherwise;
}

// Prerequisites of format 7 and older had one condition in fields 4 to 6 instead of a match rule,
// a skip flag and a condition list.
bool ConvertPrerequisite(Record& r, std::string_view formatVersion) {
    // A version of up to two characters is read as the current layout; "7.5" is old, while "8.0"
    // and "" are not.
    const bool oldFormat = formatVersion.size() > 2 && FirstDigit(formatVersion, 7) < 8;
    if (!oldFormat) {
        if (r.size() != PrerequisitesList().FieldCount()) return false;
        RenameBitness(r[2]);
        return true;
    }
    // The old layout needs at least five fields. Field 5 becomes the condition's third part only
    // when the record has exactly six fields; otherwise that part is empty and any further fields
    // are dropped.
    if (r.size() < 5) return false;
    // Example: {N, C, "x86", cond, "p"} becomes {N, C, "32-bit", "All conditions must succeed",
    // "No", name + "|p||;"}, where name is cond passed through UpgradeConditionName.
    const std::string conditions =
        UpgradeConditionName(r[3]) + "|" + r[4] + "|" + (r.size() == 6 ? r[5] : std::string()) + "|;";
    r = Record{r[0], r[1], r[2], "All conditions must succeed", "No", conditions};
    RenameBitness(r[2]);
    return true;
}

bool ConvertComponent(Record& r, std::string_view) { return r.size() == ComponentsList().FieldCount(); }

bool ConvertShortcut(Record& r, std::string_view) {
    if (r.size() < 9) return false;
    // Nine fields gain "No" for Run as admin; longer records keep their length.
    if (r.size() == 9) r.push_back("No");
    // The Show column's vocabulary has no hidden state, so "Hide" maps to "Minimized" along with
    // the older "Minimize".
    Rename(r[8], "Minimize", "Minimized");
    Rename(r[8], "Hide", "Minimized");
    Rename(r[8], "Maximize", "Maximized");
    return true;
}

bool ConvertRegistry(Record& r, std::string_view) {
    // Six fields gain "Default" for Bitness; after that, only the exact count passes.
    if (r.size() == 6) r.push_back("Default");
    return r.size() == RegistryList().FieldCount();
}

bool ConvertIni(Record& r, std::string_view) {
    // Six fields gain "No" for Skip.
    if (r.size() == 6) r.push_back("No");
    return r.size() == IniList().FieldCount();
}

bool ConvertVariable(Record& r, std::string_view) {
    // Four fields gain an empty Default Data and then fall into the five-field step, so both older
    // forms end with Bitness "Default".
    if (r.size() == 4) r.push_back("");
    if (r.size() == 5) r.push_back("Default");
    return r.size() == VariablesList().FieldCount();
}

bool ConvertCommand(Record& r, std::string_view) {
    if (r.size() < 6) return false;
    // Six fields gain "No" for Run as admin. Field 5 is the Condition column, renamed like the OS
    // names.
    if (r.size() == 6) r.push_back("No");
    Rename(r[2], "Maximize", "Maximized");
    Rename(r[2], "Manimize", "Minimized");
    RenameBitness(r[5]);
    return true;
}

bool ConvertExtension(Record& r, std::string_view) { return r.size() == ExtensionsList().FieldCount(); }

bool ConvertEnvironment(Record& r, std::string_view) {
    if (r.size() < 4) return false;
    // Four fields gain "Default" for Level.
    if (r.size() == 4) r.push_back("Default");
    return true;
}

bool ConvertOther(Record& r, std::string_view) {
    if (r.size() != OthersList().FieldCount()) return false;
    // Maps the older Type name to the current vocabulary entry.
    Rename(r[0], "ActiveX", "DLL/ActiveX");
    return true;
}

}  // namespace

const std::vector<ListSection>& ListSections() {
    // The table is built once, on the first call. The schema references stay valid because each
    // schema is a function-local static.
    static const std::vector<ListSection> kSections = {
        {PrerequisitesList(), ConvertPrerequisite, ""},
        {ComponentsList(), ConvertComponent, ""},
        {ShortcutsList(), ConvertShortcut, "9"},
        {RegistryList(), ConvertRegistry, "6"},
        {IniList(), ConvertIni, "6"},
        {VariablesList(), ConvertVariable, "4 or 5"},
        {CommandsList(), ConvertCommand, "6"},
        {ExtensionsList(), ConvertExtension, ""},
        {EnvironmentsList(), ConvertEnvironment, "4"},
        {OthersList(), ConvertOther, ""},
    };
    return kSections;
}

std::string ListSection::FieldCounts() const {
    std::string counts = std::to_string(schema.FieldCount());
    // Example: Registry gives "7 (6 also accepted)", while Components gives just "6".
    if (!alsoAccepted.empty()) counts += " (" + std::string(alsoAccepted) + " also accepted)";
    return counts;
}

std::vector<std::string> SplitFields(std::string_view value, std::string_view sep) {
    // The separator is first replaced by the record separator, so SplitRecord's rules apply to it.
    return text::SplitRecord(text::ReplaceAll(value, sep, text::kFieldSeparator));
}

std::vector<Record> ReadRecords(const ini::IniDocument& doc, std::string_view section, RecordConversion convert,
                                std::string_view formatVersion) {
    std::vector<Record> records;
    // The keys present are counted and "0" to count-1 read: a gap loses the records after it.
    const size_t count = doc.KeyCount(section);
    for (size_t i = 0; i < count; ++i) {
        Record record = text::SplitRecord(doc.ReadString(section, std::to_string(i)));
        if (convert(record, formatVersion)) records.push_back(std::move(record));
    }
    return records;
}

std::vector<AddedFile> ReadAddedFiles(const ini::IniDocument& doc, std::string_view formatVersion) {
    int64_t count = 0;
    if (doc.HasKey("Setup", "TotalFiles")) {
        // TotalFiles takes priority over AdditionalFiles, which takes priority over FilesCount.
        // FilesCount holds the last index, hence the +1; a file with none of the three keys reads
        // key "0" only.
        count = doc.ReadInteger("Setup", "TotalFiles", 0);
    } else if (doc.HasKey("Setup", "AdditionalFiles")) {
        count = doc.ReadInteger("Setup", "AdditionalFiles", 0);
    } else {
        count = doc.ReadInteger("Setup", "FilesCount", 0) + 1;
    }
    // The keys "0" to count-1 are read in order; only those present are visited, so that a damaged
    // count (or one key numbered in the billions) cannot make the read run on.
    std::vector<int64_t> numbers;
    if (const ini::Section* section = doc.FindSection("Files")) {
        for (const ini::Entry& entry : section->entries) {
            const auto number = ini::ParseInteger(entry.key);
            // The round trip through to_string rejects keys such as "007" or "+3", so each number
            // has one spelling.
            if (number && *number >= 0 && *number < count && std::to_string(*number) == entry.key)
                numbers.push_back(*number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    // After sorting, duplicate keys collapse, so each file is read once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const bool hasVersionKey = doc.HasKey("Setup", "VIVersion");
    // A version that does not start with a digit is treated as generation 6.
    const int generation = FirstDigit(formatVersion, 6);
    std::vector<AddedFile> files;
    for (int64_t i : numbers) {
        std::string value = doc.ReadString("Files", std::to_string(i));
        // Files without a VIVersion key get the "emptyfoldervi" marker removed from every value.
        if (!hasVersionKey) value = text::ReplaceAll(value, "emptyfoldervi", "");
        std::vector<std::string> fields = SplitFields(value, "?");
        // Values with fewer than four fields are skipped; extra fields are ignored.
        if (fields.size() < 4) continue;
        AddedFile file{fields[0], fields[1], fields[2], fields[3]};
        if (generation >= 6) {
            if (formatVersion == "6.0") std::swap(file.source, file.destination);  // destination came first
            if (file.uninstall == "-1") file.uninstall = "1";
        } else {
            // Format 5 and older stored the choices as words.
            const std::string& mode = file.ifExists;
            // mode is read in full before the assignment; any word other than the three listed
            // maps to "1".
            file.ifExists = mode == "Ask" ? "0" : mode == "Overwrite only if newer" ? "2" : mode == "Skip" ? "3" : "1";
            // Only "No" maps to "0"; every other word gives "1".
            file.uninstall = file.uninstall == "No" ? "0" : "1";
        }
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace project
