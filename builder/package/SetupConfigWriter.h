// Writes the Setup configuration file "visetup.ini" from the project: every [Setup] and [GUI] key
// under its condition, [License], the list sections as item records, in the section order the
// engine's readers and the Modern-interface engine expect:
//   [Setup] [GUI] [License] [Prerequisites] [Shortcuts] [Registry] [INI] [Variables] [Commands]
//   [Extensions] [Environments] [Others] [Components] [Files]
// The file counts, sizes, [Files] and the two package offsets are added by the build as it learns
// them (WriteFileCounts, WriteFilesKey, WritePackageOffsets).
#pragma once

#include <cstdint>
#include <string>

#include "builder/package/FilesPlan.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"
#include "shared/ini/IniDocument.h"

namespace build {

inline constexpr const char* kSetupFileFormat = "8.6";

// What the build knows besides the project when it writes the configuration.
struct ConfigFacts {
    std::string buildDate;             // "yymmdd"
    bool encryptData = false;          // "Encrypt Sensitive Data": scramble commands and prerequisites
    bool productIconIncluded = false;  // the pre-build checks put the icon file into the package
    std::string fontFileName;          // the template's font file when it travels in the package
    std::string dataFileSha256;        // of the external data file found beside the package; empty: none
};

ini::IniDocument WriteSetupConfig(const project::Project& project, const project::BuilderContext& context,
                                  const ConfigFacts& facts);

struct FileSizes {
    uint64_t total = 0;       // every file to install, without <SetupTempDir> files
    uint64_t source = 0;      // the source file list
    uint64_t companions = 0;  // the uninstaller and update checker, when included
};
void WriteFileCounts(ini::IniDocument& config, const project::Project& project, const FilesPlan& plan,
                     const FileSizes& sizes);
void WriteFilesKey(ini::IniDocument& config, const PlannedFile& file);
void WritePackageOffsets(ini::IniDocument& config, uint64_t engineSize, uint64_t dataArchiveSize);

// The [Shortcuts] record of the configuration: location and name joined into the shortcut file.
project::Record ShortcutConfigRecord(const project::Record& projectRecord);

}  // namespace build
