/*
 * Defines the ten list schemas as function-local statics, each built on its first call and
 * returned by reference, so ListSection and ListSchemas() can hold onto them. Small helpers build
 * the columns: every caption is a TextKey of tab section, text number and English text, and the
 * helpers differ only in kind, vocabulary and range. Vocabularies shared by several lists sit at
 * namespace scope. ChoiceFromText maps a stored text back to an entry index, ignoring case for A
 * to Z only.
 */
#include "builder/project/ListSchemas.h"

namespace project {

namespace {

using K = FieldKind;

// Used by the Bitness columns of Registry and Variables.
const std::vector<std::string_view> kBitness = {"Default", "32-bit", "64-bit"};
// Used by the Prerequisites OS column and the Commands Condition column; the older "All", "x86"
// and "x64" are renamed to these on reading.
const std::vector<std::string_view> kPlatforms = {"Any", "32-bit", "64-bit"};
// The Shortcuts Show column uses this list; the Commands Show column lists these entries plus
// "Hide".
const std::vector<std::string_view> kWindowStates = {"Normal", "Maximized", "Minimized"};

// Leaves kind as kText, with no entries and a 0 to 0 range.
ListColumn Text(std::string_view section, int number, std::string_view english) { return {{section, number, english}}; }
ListColumn YesNoColumn(std::string_view section, int number, std::string_view english) {
    return {{section, number, english}, K::kYesNo};
}
ListColumn Choice(std::string_view section, int number, std::string_view english, std::vector<std::string_view> entries,
                  K kind = K::kChoice) {
    // kind defaults to a fixed choice; kEditableChoice also allows free text.
    return {{section, number, english}, kind, std::move(entries)};
}
ListColumn IconIndex(std::string_view section, int number) {
    // Icon indexes are whole numbers from 0 to 100.
    return {{section, number, "Icon Index"}, K::kNumber, {}, 0, 100};
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    // Strings of different lengths never match, so a prefix alone is no match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; every other byte must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

const ListSchema& PrerequisitesList() {
    // Six columns. The last holds the condition list that ConvertPrerequisite builds as
    // "name|part|part|;" from the older layout.
    static const ListSchema kList = {
        "Prerequisites",
        &Project::prerequisites,
        {Text("TabInfo", 46, "Name"), Text("TabInfo", 47, "Command"), Choice("TabInfo", 48, "OS", kPlatforms),
         Choice("TabInfo", 71, "Condition Match",
                {"All conditions must succeed", "At least one condition must succeed"}),
         YesNoColumn("TabInfo", 72, "Skip if failed"), Text("TabInfo", 78, "Conditions")}};
    return kList;
}

const ListSchema& ComponentsList() {
    // The column order matches ComponentField in InterfaceRules.h, so those enum values index
    // these fields.
    static const ListSchema kList = {
        "Components",
        &Project::components,
        {Text("TabInterface", 72, "Component"), Text("TabInterface", 73, "Description"),
         Text("TabInterface", 74, "Link"), Text("TabInterface", 75, "Size"), YesNoColumn("TabInterface", 76, "Enabled"),
         YesNoColumn("TabInterface", 77, "Checked")}};
    return kList;
}

const ListSchema& ShortcutsList() {
    // Ten columns. Location is editable, so a location other than the three variables can be
    // typed. The last column reuses the Commands list's "Run as admin" caption key.
    static const ListSchema kList = {
        "Shortcuts",
        &Project::shortcuts,
        {Choice("TabInstall", 41, "Location", {"<Desktop>", "<ProgramsMenu>", "<ProgramGroup>"}, K::kEditableChoice),
         Text("TabInstall", 42, "Shortcut Name"), Text("TabInstall", 43, "Target File"),
         Text("TabInstall", 44, "Description"), Text("TabInstall", 45, "Parameters"),
         Text("TabInstall", 46, "Working Directory"), Text("TabInstall", 47, "Icon File"), IconIndex("TabInstall", 48),
         Choice("TabInstall", 49, "Show", kWindowStates), YesNoColumn("TabSystem", 37, "Run as admin")}};
    return kList;
}

const ListSchema& RegistryList() {
    // Seven columns; older six-field records gain "Default" for Bitness on reading.
    static const ListSchema kList = {
        "Registry",
        &Project::registry,
        {Text("TabSystem", 4, "Registry Key"), Text("TabSystem", 5, "Registry Value"),
         Choice("TabSystem", 6, "Type", {"REG_SZ", "REG_EXPAND_SZ", "REG_DWORD", "REG_BINARY"}),
         Text("TabSystem", 7, "Data"), YesNoColumn("TabSystem", 8, "Overwrite"),
         YesNoColumn("TabSystem", 9, "Uninstall"), Choice("TabSystem", 10, "Bitness", kBitness)}};
    return kList;
}

const ListSchema& IniList() {
    // Seven columns; older six-field records gain "No" for Skip on reading.
    static const ListSchema kList = {
        "INI",
        &Project::iniValues,
        {Text("TabSystem", 13, "INI File"), Text("TabSystem", 14, "Section"), Text("TabSystem", 15, "Key"),
         Text("TabSystem", 16, "Value"), YesNoColumn("TabSystem", 17, "Overwrite"),
         YesNoColumn("TabSystem", 18, "Uninstall"), YesNoColumn("TabSystem", 41, "Skip")}};
    return kList;
}

const ListSchema& VariablesList() {
    // Six columns; Default Data and Bitness are the two that older four-field records lack.
    static const ListSchema kList = {
        "Variables",
        &Project::variables,
        {Text("TabSystem", 25, "Variable"), Text("TabSystem", 26, "Registry Key"),
         Text("TabSystem", 27, "Registry Value"), Choice("TabSystem", 28, "Value Type", {"STRING", "DWORD"}),
         Text("TabSystem", 29, "Default Data"), Choice("TabSystem", 30, "Bitness", kBitness)}};
    return kList;
}

const ListSchema& CommandsList() {
    // Seven columns; the File column offers two cmd.exe paths and accepts any other text.
    static const ListSchema kList = {
        "Commands",
        &Project::commands,
        {Choice("TabSystem", 31, "File", {"<SystemDir>\\cmd.exe", "<WindowsDir>\\sysnative\\cmd.exe"},
                K::kEditableChoice),
         Text("TabSystem", 32, "Parameters"),
         Choice("TabSystem", 33, "Show", {"Normal", "Maximized", "Minimized", "Hide"}),
         Choice("TabSystem", 34, "Timing",
                {"Before Installation", "At User Information dialog", "At Folder Select dialog", "After Installation",
                 "Start Uninstallation", "Before Uninstallation", "After Uninstallation"}),
         YesNoColumn("TabSystem", 35, "Wait"), Choice("TabSystem", 36, "Condition", kPlatforms),
         YesNoColumn("TabSystem", 37, "Run as admin")}};
    return kList;
}

const ListSchema& ExtensionsList() {
    // Five columns with no older form, so a record is kept only at exactly five fields.
    static const ListSchema kList = {
        "Extensions",
        &Project::extensions,
        {Text("TabRegsiter", 3, "Extension"), Text("TabRegsiter", 4, "Associated File"),
         Text("TabRegsiter", 5, "Description"), Text("TabRegsiter", 6, "Icon File"), IconIndex("TabRegsiter", 7)}};
    return kList;
}

const ListSchema& EnvironmentsList() {
    // Five columns; older four-field records lack Level.
    static const ListSchema kList = {
        "Environments",
        &Project::environments,
        {Text("TabRegsiter", 8, "Variable Name"), Text("TabRegsiter", 9, "Value"),
         Choice("TabRegsiter", 10, "If Exists", {"Overwrite", "Skip", "Append", "Prepend", "Remove"}),
         YesNoColumn("TabRegsiter", 11, "Rollback on uninstall"),
         Choice("TabRegsiter", 24, "Level", {"Default", "User", "System"})}};
    return kList;
}

const ListSchema& OthersList() {
    // Three columns; the Type entry "DLL/ActiveX" replaces "ActiveX" from older files.
    static const ListSchema kList = {
        "Others",
        &Project::others,
        {Choice("TabRegsiter", 12, "Type", {"DLL/ActiveX", ".NET Assembly", "Type Library", "Font", "ScreenSaver"}),
         Text("TabRegsiter", 13, "File"), YesNoColumn("TabRegsiter", 14, "Unregister")}};
    return kList;
}

const std::vector<const ListSchema*>& ListSchemas() {
    // Same order as ListSections, which is the project file's section order.
    static const std::vector<const ListSchema*> kLists = {
        &PrerequisitesList(), &ComponentsList(), &ShortcutsList(),  &RegistryList(),     &IniList(),
        &VariablesList(),     &CommandsList(),   &ExtensionsList(), &EnvironmentsList(), &OthersList()};
    return kLists;
}

int ChoiceFromText(const std::vector<std::string_view>& entries, std::string_view stored, int previous) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // The first match wins. Example: with entries Normal, Maximized and Minimized, a stored
        // "MAXIMIZED" returns 1.
        if (EqualsAsciiNoCase(entries[i], stored)) return static_cast<int>(i);
    }
    // No match, including empty text, returns previous unchanged, whatever value the caller
    // passed.
    return previous;
}

}  // namespace project
