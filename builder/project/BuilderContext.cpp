/*
 * Fills a BuilderContext from the running system. It takes the language list from the builder's
 * Languages folder and the Documents folder. The environment reader and the build date are stored
 * as functions that the project code calls when it needs them.
 */
#include "builder/project/BuilderContext.h"

#include <ctime>

#include "builder/project/DirectoryListing.h"
#include "builder/project/ProjectPaths.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace project {

namespace {

// tm counts years from 1900 and months from 0, so both are shifted.
Date DateOf(const std::tm& time) { return Date{time.tm_year + 1900, time.tm_mon + 1, time.tm_mday}; }

constexpr std::string_view kLanguageFileExtension = ".lng";

}  // namespace

std::vector<std::string> OfferedSetupLanguages(const std::string& builderDir) {
    std::vector<std::string> languages;
    const auto entries = ListDirectory(builderDir + HostSeparator() + "Languages");
    if (!entries) return languages;
    for (const DirectoryEntry& entry : *entries) {
        const std::string& name = entry.name;
        // Folders and names no longer than ".lng" are skipped; the extension compares without
        // case, so "German.LNG" gives "German".
        if (entry.isFolder || name.size() <= kLanguageFileExtension.size()) continue;
        const size_t stem = name.size() - kLanguageFileExtension.size();
        if (!text::EqualsNoCase(std::string_view(name).substr(stem), kLanguageFileExtension)) continue;
        languages.push_back(name.substr(0, stem));
    }
    return languages;
}

Date BuildDate() {
    // Reproducible builds name their date through SOURCE_DATE_EPOCH (seconds since 1970, UTC).
    if (const auto epoch = ReadEnvironmentVariable("SOURCE_DATE_EPOCH")) {
        // Only a non-negative integer is taken: "0" gives year 1970, month 1, day 1. A negative or
        // non-numeric value falls back to the local date.
        if (const auto seconds = ini::ParseInteger(*epoch); seconds && *seconds >= 0) {
            const std::time_t time = static_cast<std::time_t>(*seconds);
            if (const std::tm* utc = std::gmtime(&time)) return DateOf(*utc);
        }
    }
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // A failing localtime gives Date's defaults.
    return local != nullptr ? DateOf(*local) : Date{};
}

BuilderContext SystemBuilderContext(const std::string& builderDir) {
    BuilderContext context;
    context.builderDir = builderDir;
    context.documentsDir = UserDocumentsFolder();
    context.today = BuildDate;
    context.environment = ReadEnvironmentVariable;
    context.setupLanguages = OfferedSetupLanguages(builderDir);
    return context;
}

}  // namespace project
