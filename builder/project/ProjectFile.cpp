/*
 * Turns a Project into the INI document of a project file and back. Saving walks the [Setup] key
 * table in order: keys marked special go to WriteSpecialSetupKey and the rest to the generic
 * WriteKey. Then come the wizard template, the options, the added files, the list sections and the
 * file options, and SaveProject serializes that document through a temporary file. Loading fills a
 * copy of the project: format version and GUID first, then the same table through ReadKey or
 * ReadSpecialSetupKey, which also convert keys of older files, then the lists, the file options
 * and the source scan. Only when every step has run is the copy moved into the caller's project.
 */
#include "builder/project/ProjectFile.h"

#include <limits>
#include <string>

#include "builder/project/BuilderText.h"
#include "builder/project/Expand.h"
#include "builder/project/InstallationFiles.h"
#include "builder/project/ListConversions.h"
#include "builder/project/ProjectKeys.h"
#include "builder/project/ProjectPaths.h"
#include "builder/project/VersionResource.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace project {

namespace {

using keys::Key;
using keys::Special;

constexpr std::string_view kSetup = "Setup";
constexpr std::string_view kGui = "GUI";
constexpr std::string_view kOptions = "Options";
constexpr std::string_view kFiles = "Files";
constexpr std::string_view kFileOptions = "FileOptions";

// Shown through Notice, which reaches unattended builds too, whenever a loaded file has no
// VIVersion key.
constexpr const char* kOldStructureNote =
    "Note: starting v8.2 there are some changes in the project structure.\r\n\r\n"
    "Please make a backup of your project file.\r\n\r\n"
    "When opening a project file (saved in v8.2 and newer) in an older version of Velmar Installer, some "
    "settings may be lost.";

// ---- writing ----

template <class Model>
void WriteKey(ini::IniDocument& doc, std::string_view section, const Key<Model>& key, const Model& model) {
    // A key whose written predicate returns false is left out of the file; on load it then takes
    // its table default or keeps the current value (see ReadKey).
    if (key.written != nullptr && !key.written(model)) return;
    // member is a variant of pointers to members; the alternative it holds decides whether the
    // value is written as a string, a flag or an integer, and any other alternative writes
    // nothing.
    if (auto text = std::get_if<std::string Model::*>(&key.member)) {
        doc.WriteString(section, key.name, model.**text);
    } else if (auto flag = std::get_if<bool Model::*>(&key.member)) {
        doc.WriteFlag(section, key.name, model.**flag);
    } else if (auto number = std::get_if<int Model::*>(&key.member)) {
        doc.WriteInteger(section, key.name, model.**number);
    }
}

template <class Model>
void WriteKeys(ini::IniDocument& doc, std::string_view section, const std::vector<Key<Model>>& table,
               const Model& model) {
    // Unlike the [Setup] loop in ProjectDocument, this does not look at key.special; it is used
    // for the GUI, geometry and option tables.
    for (const Key<Model>& key : table) WriteKey(doc, section, key, model);
}

// Each item is followed by the terminator, the last one too: {"English", "German"} with "," gives
// "English,German,". ReadLanguages takes only names followed by a comma, and SplitComboItems
// expects "##" after each line.
std::string JoinWithTerminator(const std::vector<std::string>& items, std::string_view terminator) {
    std::string joined;
    for (const std::string& item : items) joined += item + std::string(terminator);
    return joined;
}

// Writes the [Setup] keys that are not a plain member, or that expand to several keys. VIVersion
// always gets the builder's own format version, not the one the project was loaded with.
void WriteSpecialSetupKey(ini::IniDocument& doc, const Key<Project>& key, const Project& p) {
    switch (key.special) {
        case Special::VIVersion: doc.WriteString(kSetup, key.name, kFormatVersion); break;
        case Special::Guid: doc.WriteString(kSetup, key.name, p.guid); break;
        case Special::UpgradeMode: doc.WriteFlag(kSetup, key.name, p.upgradeMode); break;
        case Special::IfInstalled: doc.WriteInteger(kSetup, key.name, p.ifInstalled); break;
        // Only checked systems are written, each as "1"; the reader defaults a missing system key
        // to false, so the others still read back as unchecked.
        case Special::OperatingSystems:
            for (size_t i = 0; i < kOperatingSystems.size(); ++i) {
                if (p.operatingSystems[i]) doc.WriteString(kSetup, kOperatingSystems[i], "1");
            }
            break;
        // Only required prerequisites get their three keys; on load a missing flag means not
        // required, and then version and link are not read.
        case Special::FixedPrerequisites:
            for (int i = 0; i < kFixedPrerequisiteCount; ++i) {
                const FixedPrerequisite& prerequisite = p.fixedPrerequisites[i];
                if (!prerequisite.required) continue;
                doc.WriteString(kSetup, keys::kFixedPrerequisiteKeys[i].flag, "1");
                doc.WriteInteger(kSetup, keys::kFixedPrerequisiteKeys[i].version, prerequisite.version);
                doc.WriteString(kSetup, keys::kFixedPrerequisiteKeys[i].link, prerequisite.link);
            }
            break;
        case Special::IconFile: doc.WriteString(kSetup, key.name, p.iconFile); break;
        case Special::InstallDir: doc.WriteString(kSetup, key.name, p.installDir); break;
        case Special::MainExe: doc.WriteString(kSetup, key.name, p.mainExe); break;
        case Special::LaunchOnStartup: doc.WriteFlag(kSetup, key.name, p.launchOnStartup); break;
        case Special::SelectFolderMode: doc.WriteInteger(kSetup, key.name, p.selectFolderMode); break;
        case Special::License: doc.WriteString(kSetup, key.name, p.license); break;
        case Special::Readme: doc.WriteString(kSetup, key.name, p.readme); break;
        case Special::Languages: doc.WriteString(kSetup, key.name, JoinWithTerminator(p.languages, ",")); break;
        case Special::ComboBoxItems:
            doc.WriteString(kSetup, key.name, JoinWithTerminator(p.customComboBoxItems, "##"));
            break;
        case Special::None: break;
    }
}

// Records are keyed "0", "1", ... in vector order without gaps, the numbering the list readers and
// the review expect.
void WriteRecords(ini::IniDocument& doc, std::string_view section, const std::vector<Record>& records) {
    for (size_t i = 0; i < records.size(); ++i) {
        doc.WriteString(section, std::to_string(i), text::JoinRecord(records[i]));
    }
}

// ---- reading ----

int ParseDefault(const char* def) { return static_cast<int>(ini::ParseInteger(def).value_or(0)); }

template <class Model>
void ReadKey(const ini::IniDocument& doc, std::string_view section, const Key<Model>& key, Model& model) {
    const bool present = doc.HasKey(section, key.name);
    // The field then keeps the value the copy of the current project had, so a missing key without
    // default does not reset it.
    if (key.def == nullptr && !present) return;  // keeps the current state
    if (auto text = std::get_if<std::string Model::*>(&key.member)) {
        // Without a table default, a present key that cannot be read falls back to the current
        // value.
        model.** text = doc.ReadString(section, key.name, key.def != nullptr ? key.def : model.**text);
    } else if (auto flag = std::get_if<bool Model::*>(&key.member)) {
        const bool def = key.def != nullptr ? ParseDefault(key.def) != 0 : model.**flag;
        model.** flag = doc.ReadFlag(section, key.name, def);
    } else if (auto number = std::get_if<int Model::*>(&key.member)) {
        const int def = ParseDefault(key.def);
        const int64_t value = doc.ReadInteger(section, key.name, def);
        // With choices set, the value must be an index below it: choices 3 accepts 0, 1 and 2, so
        // a stored 5 or -1 falls back to the table default. Without choices, any value that fits
        // an int is taken.
        const bool fits = key.choices > 0
                              ? value >= 0 && value < key.choices
                              : value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        model.** number = fits ? static_cast<int>(value) : def;
    }
}

template <class Model>
void ReadKeys(const ini::IniDocument& doc, std::string_view section, const std::vector<Key<Model>>& table,
              Model& model) {
    for (const Key<Model>& key : table) {
        // Special keys are read by ReadSpecialSetupKey, so a table passed through here never reads
        // them generically.
        if (key.special == Special::None) ReadKey(doc, section, key, model);
    }
}

// A language list: the offered languages whose name, followed by ",", occurs in the stored text; when
// the builder offers none (a command-line build without language list), the stored names themselves.
std::vector<std::string> ReadLanguages(const ini::IniDocument& doc, const BuilderContext& context) {
    const std::string stored = doc.ReadString(kSetup, "Languages");
    std::vector<std::string> names;
    if (stored.empty()) {
        // Older files kept one key per checked language in [Languages].
        if (const ini::Section* legacy = doc.FindSection("Languages")) {
            for (const ini::Entry& entry : legacy->entries) names.push_back(entry.key);
        }
    } else {
        // Only names followed by a comma are collected: "English, German," gives "English" and
        // "German" after trimming, while "English,German" gives only "English".
        size_t start = 0;
        for (size_t comma; (comma = stored.find(',', start)) != std::string::npos; start = comma + 1) {
            names.push_back(text::Trim(std::string_view(stored).substr(start, comma - start)));
        }
    }
    // With no offered list the names are taken as read, minus empty ones such as those from ",,".
    if (context.setupLanguages.empty()) {
        std::vector<std::string> result;
        for (std::string& name : names) {
            if (!name.empty()) result.push_back(std::move(name));
        }
        return result;
    }
    // Each offered language is checked when its upper-cased name plus "," occurs in the
    // upper-cased stored text, so the result follows the order and spelling of the offered list,
    // not of the file.
    const std::string upperStored = text::UpperCase(stored);
    std::vector<std::string> checked;
    for (const std::string& language : context.setupLanguages) {
        bool on = false;
        if (!stored.empty()) {
            on = upperStored.find(text::UpperCase(language) + ",") != std::string::npos;
        } else {
            // Legacy [Languages] keys are compared with the offered names ignoring case.
            for (const std::string& name : names) on = on || text::EqualsNoCase(name, language);
        }
        if (on) checked.push_back(language);
    }
    return checked;
}

std::vector<std::string> SplitComboItems(const std::string& stored) {
    // Every line is followed by "##"; the lines are the text with "##" as line breaks.
    std::vector<std::string> items;
    size_t start = 0;
    // Example: "A##B##" gives "A" and "B"; after "B" start becomes 6, the text's length, and the
    // loop ends. A last line without "##" is taken up to the end, and an empty text gives no
    // items.
    while (start < stored.size()) {
        size_t end = stored.find("##", start);
        if (end == std::string::npos) end = stored.size();
        items.push_back(stored.substr(start, end - start));
        start = end + 2;
    }
    return items;
}

// Reads one special [Setup] key; where the current key is absent, it falls back to the names and
// layouts of older files.
void ReadSpecialSetupKey(const ini::IniDocument& doc, const Key<Project>& key, Project& p,
                         const BuilderContext& context) {
    switch (key.special) {
        case Special::VIVersion:
        case Special::Guid: break;  // read before the other keys
        case Special::UpgradeMode:
            // Older files stored an InstallMode number instead; only the value 1 means upgrade
            // mode.
            if (doc.HasKey(kSetup, "UpgradeMode")) {
                p.upgradeMode = doc.ReadFlag(kSetup, "UpgradeMode", false);
            } else {
                p.upgradeMode = doc.ReadInteger(kSetup, "InstallMode", 0) == 1;
            }
            break;
        case Special::IfInstalled:
            if (doc.HasKey(kSetup, "IfInstalled")) {
                const int64_t value = doc.ReadInteger(kSetup, "IfInstalled", 0);
                // A stored value outside 0 to kDoNothing becomes 0.
                p.ifInstalled = value >= 0 && value <= kDoNothing ? static_cast<int>(value) : 0;
            } else {
                // Older files had three separate boxes; a later one overrides an earlier one.
                p.ifInstalled = kOverwrite;
                // PromptUninstall defaults to true, so a file with none of the three keys gets
                // kUninstall, not kOverwrite. With PromptUninstall=1 and CheckAllowMultiVer=1 the
                // result is kAllowMultiple.
                if (doc.ReadFlag(kSetup, "PromptUninstall", true)) p.ifInstalled = kUninstall;
                if (doc.ReadFlag(kSetup, "PromptSilentUninstall", false)) p.ifInstalled = kUninstallSilently;
                if (doc.ReadFlag(kSetup, "CheckAllowMultiVer", false)) p.ifInstalled = kAllowMultiple;
            }
            break;
        case Special::OperatingSystems: {
            for (size_t i = 0; i < kOperatingSystems.size(); ++i) {
                p.operatingSystems[i] = doc.ReadFlag(kSetup, kOperatingSystems[i], false);
            }
            // Files from before Windows 11 existed: a project for Windows 10 also allows 11 (and,
            // with it, Server 2019 allows 2022).
            constexpr size_t kWin10 = 5, kWin11 = 6, kServer2019 = 12, kServer2022 = 13;
            // Only files whose format version differs from the builder's are converted, so a
            // current file that leaves Windows 11 unchecked keeps it unchecked.
            if (p.formatVersion != kFormatVersion && p.operatingSystems[kWin10] && !p.operatingSystems[kWin11]) {
                p.operatingSystems[kWin11] = true;
                if (p.operatingSystems[kServer2019]) p.operatingSystems[kServer2022] = true;
            }
            break;
        }
        case Special::FixedPrerequisites:
            // A stored version outside 0 to names.versions-1 becomes 0; a missing link keeps the
            // value the project already has.
            for (int i = 0; i < kFixedPrerequisiteCount; ++i) {
                const keys::FixedPrerequisiteKeys& names = keys::kFixedPrerequisiteKeys[i];
                FixedPrerequisite& prerequisite = p.fixedPrerequisites[i];
                prerequisite.required = doc.ReadFlag(kSetup, names.flag, false);
                if (!prerequisite.required) continue;
                const int64_t version = doc.ReadInteger(kSetup, names.version, 0);
                prerequisite.version = version >= 0 && version < names.versions ? static_cast<int>(version) : 0;
                prerequisite.link = doc.ReadString(kSetup, names.link, prerequisite.link);
            }
            break;
        case Special::IconFile:
            // An empty stored icon is treated like a missing one.
            p.iconFile = doc.ReadString(kSetup, key.name, "Default");
            if (p.iconFile.empty()) p.iconFile = "Default";
            break;
        case Special::InstallDir:
            // The older key InstallationPath is the fallback when InstallDir is absent, as
            // MainExecutable is for MainExe below.
            p.installDir = doc.ReadString(kSetup, "InstallDir", doc.ReadString(kSetup, "InstallationPath"));
            break;
        case Special::MainExe:
            p.mainExe = doc.ReadString(kSetup, "MainExe", doc.ReadString(kSetup, "MainExecutable"));
            break;
        case Special::LaunchOnStartup:
            // CheckAutoStart wins when present; otherwise the key LaunchOnStatup is read, and
            // false when that is absent too.
            p.launchOnStartup = doc.HasKey(kSetup, "CheckAutoStart") ? doc.ReadFlag(kSetup, "CheckAutoStart", false)
                                                                     : doc.ReadFlag(kSetup, "LaunchOnStatup", false);
            break;
        case Special::SelectFolderMode:
            if (doc.HasKey(kSetup, key.name)) {
                const int64_t mode = doc.ReadInteger(kSetup, key.name, p.selectFolderMode);
                // A mode outside 0 to 3, or a missing key, keeps the current mode.
                if (mode >= 0 && mode <= 3) p.selectFolderMode = static_cast<int>(mode);
            }
            break;
        case Special::License:
            // Without a License key in [Setup], the value under "(Default)" in an older [License]
            // section is used; Readme below works the same way.
            p.license = doc.ReadString(kSetup, "License", doc.ReadString("License", "(Default)"));
            break;
        case Special::Readme: p.readme = doc.ReadString(kSetup, "Readme", doc.ReadString("Readme", "(Default)")); break;
        case Special::Languages: p.languages = ReadLanguages(doc, context); break;
        case Special::ComboBoxItems: p.customComboBoxItems = SplitComboItems(doc.ReadString(kSetup, key.name)); break;
        case Special::None: break;
    }
}

// The default language is one of the checked languages, in the list's spelling; when the builder
// offers no list, it stays as stored.
void SelectDefaultLanguage(Project& p, const BuilderContext& context) {
    if (context.setupLanguages.empty()) return;
    for (const std::string& language : p.languages) {
        if (text::EqualsNoCase(language, p.defaultLanguage)) {
            p.defaultLanguage = language;
            return;
        }
    }
    // Reached when no checked language matches the stored default, so the project then has no
    // default language.
    p.defaultLanguage.clear();
}

void ReadOptions(const ini::IniDocument& doc, Project& p, const BuilderContext& context, LoadFeedback& feedback) {
    if (!doc.HasSection(kOptions)) return;  // the Options dialog keeps its settings
    // The question is asked only when the project had no own options yet and the build is
    // attended; unattended builds take the file's options without asking.
    if (!p.ownOptions && !context.unattended &&
        !feedback.Ask("Would you like to use project options from this project file?")) {
        return;
    }
    p.ownOptions = true;
    ReadKeys(doc, kOptions, keys::OptionKeys(), p.options);
}

void ReadFileOptions(const ini::IniDocument& doc, Project& p, const std::string& resolvedSourceDir) {
    // Cleared even when nothing is read, so entries of the previous project never carry over.
    p.fileOptions.clear();
    const ini::Section* section = doc.FindSection(kFileOptions);
    if (p.sourceDir.empty() || section == nullptr) return;
    // Example: with the prefix "C:\Src\", an old value containing "C:\Src\bin\a.dll" keeps only
    // "bin\a.dll"; the match ignores case.
    const std::string sourcePrefix = ToStoredPath(resolvedSourceDir) + "\\";
    for (const ini::Entry& entry : section->entries) {
        std::string value = entry.value;
        // Old files stored absolute paths; keep them relative to the source directory.
        if (value.find(":\\") != std::string::npos) {
            if (const size_t at = text::FindNoCase(value, sourcePrefix); at != std::string::npos) {
                value.erase(at, sourcePrefix.size());
            }
        }
        // Old files wrote the uninstall digit as "-1".
        if (value.size() > 2 && value.compare(value.size() - 2, 2, "-1") == 0) value.erase(value.size() - 2, 1);
        p.fileOptions.push_back(std::move(value));
    }
}

bool IsMeaningfulVersion(const std::string& version) {
    // Empty texts and zero versions, in dotted or comma form, count as no version and never
    // replace the product version.
    return !version.empty() && version != "0.0" && version != "0.0.0.0" && version != "0,0" && version != "0,0,0,0";
}

// "Get Product Version from Main Executable": the main executable's version resource becomes the
// product version, automatically or when the author agrees. True when the version changed.
bool TakeMainExecutableVersion(Project& p, const BuilderContext& context, LoadFeedback& feedback) {
    // A missing file or a version resource that yields no text also returns false without asking.
    if (!p.options.autoVersionUpdate || p.mainExe.empty()) return false;
    const std::string file = SourceOfTreePath(p, context, p.mainExe);
    if (!fs::FileExists(file)) return false;
    const std::string version = ReadVersionText(file, p.options.autoVersionUseFile).value_or("");
    // A version equal to the current one changes nothing and asks nothing.
    if (!IsMeaningfulVersion(version) || version == p.appVersion) return false;
    // Unattended builds, and the autoVersionSet option, take the new version without asking.
    if (!context.unattended && !p.options.autoVersionSet) {
        const std::string question =
            "Main Executable file \"" + FileNameOf(p.mainExe) + "\" has a new version - " + version +
            "\r\n\r\nWould you like to update Product Version from " + p.appVersion + " to " + version +
            " ?\r\n\r\nTo turn off this notification, go to \"View \\ Options\" and uncheck \"Get Product Version "
            "from Main Executable\".";
        if (!feedback.Ask(question)) return false;
    }
    p.appVersion = version;
    return true;
}

}  // namespace

ini::IniDocument ProjectDocument(Project& p, const BuilderContext& context) {
    ini::IniDocument doc;
    for (const Key<Project>& key : keys::SetupKeys()) {
        if (key.special != Special::None) {
            WriteSpecialSetupKey(doc, key, p);
        } else {
            WriteKey(doc, kSetup, key, p);
        }
    }
    WriteKeys(doc, kGui, keys::GuiKeys(), p.wizardTemplate);
    // The CustomTemplate flag and the geometry keys are written only for a custom template; the
    // loader reads the geometry only when that flag is set.
    if (p.wizardTemplate.custom) {
        doc.WriteString(kSetup, "CustomTemplate", "1");
        WriteKeys(doc, kGui, keys::GuiGeometryKeys(), p.wizardTemplate);
    }
    if (p.ownOptions) WriteKeys(doc, kOptions, keys::OptionKeys(), p.options);
    // TotalFiles equals the number of [Files] records written below; the review reports files
    // where the two differ.
    doc.WriteInteger(kSetup, "TotalFiles", static_cast<int64_t>(p.addedFiles.size()));
    for (size_t i = 0; i < p.addedFiles.size(); ++i) {
        const AddedFile& file = p.addedFiles[i];
        // Fields are joined with "?" in the order source, destination, if-exists, uninstall.
        doc.WriteString(kFiles, std::to_string(i),
                        file.source + "?" + file.destination + "?" + file.ifExists + "?" + file.uninstall);
    }
    for (const ListSection& list : ListSections()) WriteRecords(doc, list.Name(), p.*list.Records());
    // File options are written only with a source directory, and ReadFileOptions ignores
    // [FileOptions] without one.
    if (!p.sourceDir.empty()) {
        // Compaction runs only with two or more entries, and the context can turn it off.
        if (p.fileOptions.size() >= 2 && !context.noFileOptionsCompaction) CompactFileOptions(p.fileOptions);
        for (size_t i = 0; i < p.fileOptions.size(); ++i) {
            doc.WriteString(kFileOptions, std::to_string(i), p.fileOptions[i]);
        }
    }
    return doc;
}

bool SaveProject(Project& p, const std::string& path, const BuilderContext& context, std::string* error) {
    const std::string bytes = ProjectDocument(p, context).Serialize();
    // The new file is written beside the old one and replaces it only once it is complete: a full
    // disk or a lost share leaves the previous project as it was.
    const std::string temporary = path + ".saving";
    if (!fs::WriteWholeFile(temporary, bytes) || !fs::RenameReplace(temporary, path)) {
        // The error text is built before RemoveFile runs, so the reason given is that of the
        // failed write or rename.
        if (error != nullptr) *error = "Cannot write \"" + path + "\": " + fs::LastErrorText();
        fs::RemoveFile(temporary);
        return false;
    }
    // A copy that an interrupted save of an older builder version left behind is obsolete now.
    if (fs::FileExists(path + ".backup")) fs::RemoveFile(path + ".backup");
    // Path, format version and modified flag change only after the file is in place.
    p.path = path;
    p.formatVersion = std::string(kFormatVersion);
    p.ClearModified();
    return true;
}

bool LoadProjectDocument(Project& project, const ini::IniDocument& doc, const std::string& path,
                         const BuilderContext& context, LoadFeedback& feedback) {
    // A document with neither AppName nor Uninstall in [Setup] is not taken for a project; project
    // stays unchanged.
    if (!doc.HasKey(kSetup, "AppName") && !doc.HasKey(kSetup, "Uninstall")) {
        if (!context.unattended) feedback.Error(context.texts.Get("Messages", 18) + "\r\n" + path);
        return false;
    }
    Project p = project;  // the current project stays as it is until the load has succeeded
    p.path = path;
    // The format version is read before any other key because the operating-system conversion,
    // ReadAddedFiles and ReadRecords depend on it.
    if (doc.HasKey(kSetup, "VIVersion")) {
        p.formatVersion = doc.ReadString(kSetup, "VIVersion", "1.0");
    } else {
        p.formatVersion = doc.ReadString(kSetup, "Version", "1.0");
        feedback.Notice(kOldStructureNote);
    }
    // A file without a GUID gets a new one.
    p.guid = doc.HasKey(kSetup, "GUID") ? doc.ReadString(kSetup, "GUID") : NewGuidString();
    ReadOptions(doc, p, context, feedback);

    for (const Key<Project>& key : keys::SetupKeys()) {
        if (key.special != Special::None) {
            ReadSpecialSetupKey(doc, key, p, context);
        } else {
            ReadKey(doc, kSetup, key, p);
        }
    }
    // Runs after the whole table, once p.languages has been read.
    SelectDefaultLanguage(p, context);

    // Read before the GUI keys because it decides whether the geometry keys are read; otherwise
    // they keep the copy's values.
    p.wizardTemplate.custom = doc.ReadFlag(kSetup, "CustomTemplate", false);
    ReadKeys(doc, kGui, keys::GuiKeys(), p.wizardTemplate);
    if (p.wizardTemplate.custom) ReadKeys(doc, kGui, keys::GuiGeometryKeys(), p.wizardTemplate);

    p.addedFiles = ReadAddedFiles(doc, p.formatVersion);
    for (const ListSection& list : ListSections()) {
        p.*list.Records() = ReadRecords(doc, list.Name(), list.convert, p.formatVersion);
    }
    UpdateAutomaticEntries(p);

    // The source directory: file option entries, then the scan with exclusions and sizes.
    p.sourceFiles.clear();
    p.sourceSize = 0;
    // Resolved once and used both by ReadFileOptions, to strip absolute prefixes, and by the
    // existence check.
    const std::string resolvedSourceDir =
        p.sourceDir.empty() ? std::string() : ResolveProjectPath(p.sourceDir, p, context);
    ReadFileOptions(doc, p, resolvedSourceDir);
    if (!p.sourceDir.empty()) {
        // A source directory that no longer exists still lets the load succeed; only attended
        // builds are warned.
        if (fs::DirectoryExists(resolvedSourceDir)) {
            ScanSourceDirectory(p, context, true);
        } else if (!context.unattended) {
            feedback.Warning(context.texts.Get("Messages", 19) + "\r\n\"" + resolvedSourceDir + "\"\r\n\r\n" +
                             context.texts.Get("Messages", 9));
        }
    }
    p.ClearModified();
    // A version taken this way is not an edit of the author's (the modified flag stays clear); "/W"
    // saves it.
    if (TakeMainExecutableVersion(p, context, feedback)) {
        // A failed save only warns: the load still succeeds, and the project keeps the new version
        // in memory.
        if (context.saveOnVersionUpdate) {
            std::string error;
            if (!SaveProject(p, p.path, context, &error)) feedback.Warning(error);
        }
    }
    // Only here does the caller's project change; every earlier return leaves it as it was.
    project = std::move(p);
    return true;
}

bool LoadProject(Project& project, const std::string& path, const BuilderContext& context, LoadFeedback& feedback) {
    std::optional<ini::IniDocument> doc;
    // A missing file and a file that Load returns no document for end in the same error message.
    if (fs::FileExists(path)) doc = ini::IniDocument::Load(path);
    if (!doc) {
        if (!context.unattended) feedback.Error(context.texts.Get("Messages", 4) + "\r\n" + path);
        return false;
    }
    return LoadProjectDocument(project, *doc, path, context, feedback);
}

}  // namespace project
