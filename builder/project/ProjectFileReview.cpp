/*
 * Checks a parsed project file against what the loader reads, and reports per line what loading
 * would ignore or lose. ProjectLines::Scan walks the raw text once to note where each section
 * header and key stands, since the parsed document carries no line numbers. Review uses those
 * lines for name findings (unknown sections and keys with a close suggestion, repeated keys) and
 * for the numbered record sections (gaps, keys never read, records with too few fields). The
 * findings come back ordered by line.
 */
#include "builder/project/ProjectFileReview.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>

#include "builder/project/ListConversions.h"
#include "builder/project/ProjectKeys.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace project {

namespace {

// Section names the loader reads; [Languages], [License] and [Readme] are those of older files.
std::vector<std::string_view> KnownSections() {
    std::vector<std::string_view> names = {"Setup",       "GUI",       "Options", "Files",
                                           "FileOptions", "Languages", "License", "Readme"};
    // The list sections come from the same ListSections table that the loader and the writer use.
    for (const ListSection& list : ListSections()) names.push_back(list.Name());
    return names;
}

template <class Model>
void AddKeyNames(std::vector<std::string_view>& names, const std::vector<keys::Key<Model>>& table) {
    for (const keys::Key<Model>& key : table) {
        if (!key.name.empty()) names.push_back(key.name);
    }
}

// [Setup] keys: the table, the per-system and fixed-prerequisite keys, the keys written apart from
// the table, and the older names the loader still reads.
std::vector<std::string_view> KnownSetupKeys() {
    std::vector<std::string_view> names;
    AddKeyNames(names, keys::SetupKeys());
    names.insert(names.end(), kOperatingSystems.begin(), kOperatingSystems.end());
    for (const keys::FixedPrerequisiteKeys& fixed : keys::kFixedPrerequisiteKeys) {
        names.insert(names.end(), {fixed.flag, fixed.version, fixed.link});
    }
    names.insert(names.end(), {"CustomTemplate", "TotalFiles", "Version", "InstallMode", "PromptUninstall",
                               "PromptSilentUninstall", "CheckAllowMultiVer", "InstallationPath", "MainExecutable",
                               "CheckAutoStart", "AdditionalFiles", "FilesCount"});
    return names;
}

std::vector<std::string_view> KnownGuiKeys() {
    std::vector<std::string_view> names;
    AddKeyNames(names, keys::GuiKeys());
    AddKeyNames(names, keys::GuiGeometryKeys());
    return names;
}

std::vector<std::string_view> KnownOptionKeys() {
    std::vector<std::string_view> names;
    AddKeyNames(names, keys::OptionKeys());
    return names;
}

// Known names (ASCII) with their upper-case forms: a lookup that ignores case is one hash lookup.
struct NameTable {
    // names keeps the original spelling for suggestions, upperNames holds the upper-cased forms at
    // the same indexes, and upper holds them for lookup. Contains upper-cases the asked name, so
    // "setup" matches "Setup".
    explicit NameTable(std::vector<std::string_view> list) : names(std::move(list)) {
        for (std::string_view n : names) upperNames.push_back(text::UpperCase(n));
        upper.insert(upperNames.begin(), upperNames.end());
    }
    bool Contains(std::string_view name) const { return upper.count(text::UpperCase(name)) > 0; }

    std::vector<std::string_view> names;
    std::vector<std::string> upperNames;  // in the order of names
    std::unordered_set<std::string> upper;
};

// Edit distance (insertions, deletions, substitutions) between two upper-cased names; limit + 1
// as soon as no row of the table stays within limit (the distance is at least a row's minimum).
// row is scratch space kept between calls.
size_t Distance(std::string_view a, std::string_view b, size_t limit, std::vector<size_t>& row) {
    // One row is enough: row[j] holds the distance between the first i letters of a and the first
    // j of b, and diagonal keeps the previous row's value at j-1. Example: "SETUP" and "SETPU" are
    // 2 apart.
    row.resize(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        size_t lowest = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            lowest = std::min(lowest, row[j]);
        }
        // Each value of the next row is at least the smallest value of this one, so once that
        // minimum exceeds limit the final distance does too.
        if (lowest > limit) return limit + 1;
    }
    return row[b.size()];
}

// The index of the upper-cased name nearest to name within a typing slip, or npos.
size_t NearestIndex(std::string_view name, const std::vector<std::string>& upperKnown) {
    const std::string upper = text::UpperCase(name);
    // A slip of one or two letters, or of a third of a long name.
    const size_t allowed = std::max<size_t>(2, upper.size() / 3);
    size_t best = std::string::npos;
    // Starting at allowed+1 lets only candidates within allowed win; each hit lowers the bar, so
    // on a tie the earlier candidate stays.
    size_t bestDistance = allowed + 1;
    std::vector<size_t> row;
    for (size_t i = 0; i < upperKnown.size(); ++i) {
        const std::string& candidate = upperKnown[i];
        // The distance is at least the difference in length: skip what cannot come closer.
        const size_t lengthGap =
            upper.size() > candidate.size() ? upper.size() - candidate.size() : candidate.size() - upper.size();
        if (lengthGap >= bestDistance) continue;
        // The limit is one below the best so far, so Distance stops as soon as a candidate cannot
        // beat it.
        const size_t d = Distance(upper, candidate, bestDistance - 1, row);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::string Quoted(std::string_view name) {
    std::string quoted = "\"";
    quoted.append(name).append("\"");
    return quoted;
}

// "no key "4"" or "no keys "4" to "9"".
std::string MissingKeys(size_t first, size_t last) {
    const std::string from = Quoted(std::to_string(first));
    return first == last ? "no key " + from : "no keys " + from + " to " + Quoted(std::to_string(last));
}

std::string SuggestionFor(std::string_view name, const NameTable& known, bool section) {
    const size_t nearest = NearestIndex(name, known.upperNames);
    if (nearest == std::string::npos) return {};
    const std::string_view found = known.names[nearest];
    return section ? " (did you mean [" + std::string(found) + "]?)" : " (did you mean " + Quoted(found) + "?)";
}

std::optional<size_t> RecordNumber(std::string_view key) {
    // At most nine digits, so stoul cannot overflow; a sign, a space or an empty key is not a
    // record number.
    if (key.empty() || key.size() > 9 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (key.size() > 1 && key[0] == '0') return std::nullopt;  // "01" is not the key "1" the loader asks for
    return static_cast<size_t>(std::stoul(std::string(key)));
}

// The findings of one review; sorted by line at the end.
class Review {
public:
    // Holds references only; the document and the lines must outlive the Review, as they do in
    // ReviewProjectFile.
    Review(const ini::IniDocument& doc, const ProjectLines& lines) : doc_(doc), lines_(lines) {}

    std::vector<ProjectFinding> Run();

private:
    void Add(int line, std::string text) { findings_.push_back({line, std::move(text)}); }
    void ReviewNames();
    void ReviewList(const ListSection& list, std::string_view formatVersion);
    void ReviewFiles();
    // Record keys "0" to count-1 are read; every other key of the section is lost.
    void ReviewNumbering(std::string_view section, size_t count, const std::string& reason);

    const ini::IniDocument& doc_;
    const ProjectLines& lines_;
    std::vector<ProjectFinding> findings_;
};

void Review::ReviewNames() {
    // Built on the first call and shared by later reviews.
    static const NameTable sections(KnownSections());
    static const std::map<std::string, NameTable> keyTables = {{"SETUP", NameTable(KnownSetupKeys())},
                                                               {"GUI", NameTable(KnownGuiKeys())},
                                                               {"OPTIONS", NameTable(KnownOptionKeys())}};
    std::set<std::string> seenSections;
    std::map<std::string, int> firstLines;  // "SECTION\nKEY" -> line of the key's first occurrence
    for (const ProjectLines::Item& item : lines_.Items()) {
        const std::string section = text::UpperCase(item.section);
        if (item.key.empty()) {
            // An unknown section is reported once, at its first header, even when it occurs again.
            if (seenSections.insert(section).second && !sections.Contains(item.section)) {
                Add(item.line, "unknown section [" + item.section + "]" + SuggestionFor(item.section, sections, true) +
                                   "; its keys are ignored");
            }
            continue;
        }
        if (!sections.Contains(item.section)) continue;  // reported with its header
        // Keys are compared upper-cased within their section, so "appname" after "AppName" counts
        // as a repeat of the first line.
        const auto [first, isNew] = firstLines.emplace(section + "\n" + text::UpperCase(item.key), item.line);
        const auto table = keyTables.find(section);
        if (!isNew) {
            Add(item.line, "key " + Quoted(item.key) + " in [" + item.section + "] repeats line " +
                               std::to_string(first->second) + "; only the first one is read");
        } else if (table != keyTables.end() && !table->second.Contains(item.key)) {
            Add(item.line, "unknown key " + Quoted(item.key) + " in [" + item.section + "]" +
                               SuggestionFor(item.key, table->second, false) + "; it is ignored");
        }
    }
}

void Review::ReviewNumbering(std::string_view section, size_t count, const std::string& reason) {
    const ini::Section* found = doc_.FindSection(section);
    if (found == nullptr) return;
    std::set<size_t> present;
    for (const ini::Entry& entry : found->entries) {
        const std::optional<size_t> number = RecordNumber(entry.key);
        // A key counts as read only when it is a plain number below count; "01", "x" or a number
        // from count upward is reported.
        if (number && *number < count) {
            present.insert(*number);
            continue;
        }
        Add(lines_.KeyLine(section, entry.key),
            "key " + Quoted(entry.key) + " in [" + std::string(section) + "] is never read: " + reason);
    }
    // A run of missing keys is one finding: a count of millions (TotalFiles) draws one line, not
    // one per key.
    size_t next = 0;  // the lowest key not yet accounted for
    // count serves as an end marker so that a gap at the end is found too. Example: count 5 with
    // keys 0, 1 and 4 gives present {0, 1, 4, 5}, one finding "no keys "2" to "3"", and 5 closes
    // the run with nothing missing after 4.
    present.insert(count);
    for (size_t number : present) {
        if (number > next) {
            std::string text = "[";
            text.append(section).append("] has ").append(MissingKeys(next, number - 1));
            Add(lines_.SectionLine(section), text + ": record keys must run 0, 1, 2 ... without gaps");
        }
        next = number + 1;
    }
}

void Review::ReviewList(const ListSection& list, std::string_view formatVersion) {
    // The list loader reads as many records as the section has keys, so keys 0, 1 and 5 give count
    // 3: key 5 is never read and key 2 is missing.
    const size_t count = doc_.KeyCount(list.Name());
    ReviewNumbering(list.Name(), count,
                    "the records read are the keys 0 to " + std::to_string(count) + "-1 (one per key of the section)");
    for (size_t i = 0; i < count; ++i) {
        const std::string key = std::to_string(i);
        // Missing keys were already reported by ReviewNumbering.
        if (!doc_.HasKey(list.Name(), key)) continue;
        Record record = text::SplitRecord(doc_.ReadString(list.Name(), key));
        // The count is taken before convert sees the record, so the message gives the number of
        // fields as stored.
        const size_t fields = record.size();
        if (!list.convert(record, formatVersion)) {
            Add(lines_.KeyLine(list.Name(), key),
                "record " + key + " of [" + std::string(list.Name()) + "] has " + std::to_string(fields) +
                    " fields separated by \"*?\", this list takes " + list.FieldCounts() + "; the record is skipped");
        }
    }
}

void Review::ReviewFiles() {
    const size_t records = doc_.KeyCount("Files");
    const bool hasTotal = doc_.HasKey("Setup", "TotalFiles");
    const int64_t total = doc_.ReadInteger("Setup", "TotalFiles", 0);
    // A negative TotalFiles always counts as a mismatch; ReadString shows the value as written.
    if (hasTotal && (total < 0 || static_cast<size_t>(total) != records)) {
        Add(lines_.KeyLine("Setup", "TotalFiles"), "TotalFiles is " + doc_.ReadString("Setup", "TotalFiles") +
                                                       " but [Files] holds " + std::to_string(records) +
                                                       " records; the keys 0 to TotalFiles-1 are read");
    }
    if (hasTotal) {
        // Without TotalFiles the numbering of [Files] is not checked; a negative total counts as
        // 0, so every key is then reported as never read.
        ReviewNumbering("Files", static_cast<size_t>(std::max<int64_t>(total, 0)),
                        "only the keys 0 to TotalFiles-1 of [Files] are read");
    }
    const ini::Section* files = doc_.FindSection("Files");
    if (files == nullptr) return;
    for (const ini::Entry& entry : files->entries) {
        const size_t fields = SplitFields(entry.value, "?").size();
        // Only numbered keys are checked for their fields; the others were reported by
        // ReviewNumbering when TotalFiles exists.
        if (RecordNumber(entry.key) && fields < 4) {
            Add(lines_.KeyLine("Files", entry.key),
                "record " + entry.key + " of [Files] has " + std::to_string(fields) +
                    " fields separated by \"?\", it needs 4 (source?destination?if-exists?uninstall); the record "
                    "is skipped");
        }
    }
}

std::vector<ProjectFinding> Review::Run() {
    ReviewNames();
    // The format version is chosen as the loader chooses it, so the list conversions judge records
    // as loading will.
    const std::string formatVersion = doc_.HasKey("Setup", "VIVersion") ? doc_.ReadString("Setup", "VIVersion")
                                                                        : doc_.ReadString("Setup", "Version", "1.0");
    for (const ListSection& list : ListSections()) ReviewList(list, formatVersion);
    ReviewFiles();
    // Stable, so findings on the same line keep their order; findings whose line was not found (0)
    // come first.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const ProjectFinding& a, const ProjectFinding& b) { return a.line < b.line; });
    return findings_;
}

}  // namespace

namespace {

// The decoded text's lines as the INI reader splits them: at "\r\n", "\n" or a lone "\r".
std::vector<std::string_view> SplitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Example: "a\r\nb\rc\n" gives "a", "b" and "c", and "\n\n" gives two empty lines, so every
    // break counts as one line.
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n') continue;
        lines.push_back(content.substr(start, i - start));
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line break is kept as well.
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

}  // namespace

ProjectLines ProjectLines::Scan(std::string_view bytes) {
    ini::Encoding encoding;
    // Lines are counted on the decoded text; the detected encoding is not used here.
    const std::string content = ini::DecodeText(bytes, encoding);
    const std::vector<std::string_view> lines = SplitLines(content);
    ProjectLines scan;
    std::optional<std::string> section;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const std::string trimmed = text::Trim(lines[i]);
        const size_t close = trimmed.find(']');
        // A header needs '[' first and a ']' somewhere; the name between them is trimmed, and
        // anything after ']' is ignored.
        if (!trimmed.empty() && trimmed.front() == '[' && close != std::string::npos) {
            section = text::Trim(std::string_view(trimmed).substr(1, close - 1));
            // Headers are stored with an empty key, which is how SectionLine and ReviewNames tell
            // them from keys.
            scan.items_.push_back({number, *section, {}});
        } else if (const size_t eq = lines[i].find('=');
                   section && !trimmed.empty() && trimmed.front() != ';' && eq != std::string_view::npos) {
            scan.items_.push_back({number, *section, text::Trim(lines[i].substr(0, eq))});
        }
    }
    return scan;
}

// The first header with that name, ignoring case; 0 when there is none.
int ProjectLines::SectionLine(std::string_view section) const {
    for (const Item& item : items_) {
        if (item.key.empty() && text::EqualsNoCase(item.section, section)) return item.line;
    }
    return 0;
}

// The first occurrence, the one the loader reads; 0 when the key is absent.
int ProjectLines::KeyLine(std::string_view section, std::string_view key) const {
    for (const Item& item : items_) {
        if (!item.key.empty() && text::EqualsNoCase(item.section, section) && text::EqualsNoCase(item.key, key))
            return item.line;
    }
    return 0;
}

// Upper-cases the candidates on every call and returns the match in its original spelling, or an
// empty string.
std::string NearestName(std::string_view name, const std::vector<std::string_view>& known) {
    std::vector<std::string> upper;
    for (std::string_view candidate : known) upper.push_back(text::UpperCase(candidate));
    const size_t nearest = NearestIndex(name, upper);
    return nearest == std::string::npos ? std::string() : std::string(known[nearest]);
}

// One Review per call, so findings never carry over between files.
std::vector<ProjectFinding> ReviewProjectFile(const ini::IniDocument& document, const ProjectLines& lines) {
    return Review(document, lines).Run();
}

}  // namespace project
