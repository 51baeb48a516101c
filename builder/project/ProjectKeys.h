// The project file's simple keys as tables: name, model field, load default, choice count and the
// condition under which a save writes it. Save and load walk the same tables, so the key order of
// the file and the defaults of the load are stated once. Keys with rules of their own (legacy names,
// lists, conversions) are marked Special and handled by ProjectFile.cpp at their place in the order.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "builder/project/Project.h"

namespace project::keys {

enum class Special {
    None,
    VIVersion,
    Guid,
    UpgradeMode,
    IfInstalled,
    OperatingSystems,
    FixedPrerequisites,
    IconFile,
    InstallDir,
    MainExe,
    LaunchOnStartup,
    SelectFolderMode,
    License,
    Readme,
    Languages,
    ComboBoxItems,
};

template <class Model>
struct Key {
    using Member = std::variant<std::monostate, std::string Model::*, bool Model::*, int Model::*>;

    std::string_view name;
    Member member;
    // Load default as text ("1", "Regular"); nullptr keeps the current value (Options dialog state).
    const char* def = "";
    int choices = 0;                          // a choice's number of entries; a stored value outside falls back to def
    bool (*written)(const Model&) = nullptr;  // nullptr: always written
    Special special = Special::None;
};

// [Setup] in file order, from VIVersion to FinishCurrentDir.
const std::vector<Key<Project>>& SetupKeys();
// [GUI] keys always written, then the geometry keys of a custom template.
const std::vector<Key<WizardTemplate>>& GuiKeys();
const std::vector<Key<WizardTemplate>>& GuiGeometryKeys();
// [Options] in file order.
const std::vector<Key<ProjectOptions>>& OptionKeys();

// The six fixed prerequisites: flag, version and link keys, and the number of versions each offers.
struct FixedPrerequisiteKeys {
    std::string_view flag;
    std::string_view version;
    std::string_view link;
    int versions;
};
inline constexpr FixedPrerequisiteKeys kFixedPrerequisiteKeys[kFixedPrerequisiteCount] = {
    {"dotNET", "dotNETVersion", "LinkDN", 21}, {"AR", "ARVersion", "LinkAR", 12},
    {"Java", "JavaVersion", "LinkJR", 9},      {"SQL", "SQLVersion", "LinkSQL", 4},
    {"SQLE", "SQLEVersion", "LinkSQLE", 18},   {"VisualCpp", "VisualCppVersion", "LinkVisualCpp", 7},
};

}  // namespace project::keys
