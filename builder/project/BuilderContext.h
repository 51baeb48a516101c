// What the project code asks of the builder around it: its own folder, the user's Documents folder,
// its texts in the chosen language, today's date, environment variables, the command-line switches
// that change loading and saving, and the setup languages it offers. A test fills it by hand; SystemBuilderContext()
// fills it from the system.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/project/BuilderText.h"
#include "builder/project/Project.h"

namespace project {

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
};

struct BuilderContext {
    std::string builderDir;                // "<VIDir>": the folder of the builder program (host path)
    std::string documentsDir;              // the user's Documents folder (host path)
    BuilderTexts texts;                    // the builder language file's texts (empty until loaded)
    bool unattended = false;               // "/S": no message boxes, automatic answers
    bool noFileOptionsCompaction = false;  // "/NOF": save file option entries as they are
    bool saveOnVersionUpdate = false;      // "/W": save the project when loading took a new product version
    // Setup languages offered on the Interface page (names of "<VIDir>\Languages\*.lng"), in list
    // order. Empty: the checked languages are taken from the project file as they stand.
    std::vector<std::string> setupLanguages;
    std::function<Date()> today;
    // Told how far each folder scan of the project code is (InstallationFiles.h ScanProgress), so a
    // window can show it; empty: nobody watches.
    std::function<void(size_t found, bool done)> scanProgress;
    std::function<std::optional<std::string>(const std::string& name)> environment;
};

// The date builds use: SOURCE_DATE_EPOCH (UTC) when set to a number, else today's local date.
Date BuildDate();

// Reads an environment variable of this process (UTF-8 on every platform).
std::optional<std::string> ReadEnvironmentVariable(const std::string& name);

// The user's Documents folder: the known folder on Windows, $HOME/Documents elsewhere.
std::string UserDocumentsFolder();

// The setup languages a builder offers: the names of the "*.lng" files in builderDir's "Languages"
// folder, without the extension, sorted by name.
std::vector<std::string> OfferedSetupLanguages(const std::string& builderDir);

// A context with the system's clock (BuildDate), environment, Documents folder and setup languages.
BuilderContext SystemBuilderContext(const std::string& builderDir);

}  // namespace project
