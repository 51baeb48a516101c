// The checks that run before a package is built, in a fixed order. The first failing check points
// the author at the page and field to fix and stops; some checks only warn or ask, and a few
// complete the project (output file name "Setup", program group "<AppName>", "Run as Administrator"
// for all-users installs, unticking an empty license or readme page, "Use Downloader" for silent
// updates, the product icon as an added file). When all pass they have measured the total size,
// computed the output path and created the output folder.
#pragma once

#include <cstdint>
#include <string>

#include "builder/package/BuildObserver.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace build {

struct CheckOptions {
    bool firstRun = false;  // the builder has no saved settings yet
};

struct CheckOutcome {
    bool passed = false;
    bool productIconIncluded = false;  // the package carries the product icon ([Setup] "Icon")
    uint64_t totalSize = 0;            // every file to install ("TotalSize")
    uint64_t setupTempSize = 0;        // files bound for <SetupTempDir>
    std::string setupFile;             // GetSetupFile; the build writes exactly there
};

CheckOutcome RunPrebuildChecks(project::Project& project, const project::BuilderContext& context,
                               BuildObserver& observer, const CheckOptions& options = {});

struct SizeTotals {
    bool complete = true;  // false when a file is missing and the caller asked to fail on it
    uint64_t total = 0;
    uint64_t setupTemp = 0;
};
// Source file list size (from its last scan) plus every added file; files bound for <SetupTempDir>
// are counted apart.
SizeTotals MeasureTotalSize(const project::Project& project, const project::BuilderContext& context,
                            BuildObserver& observer, bool failOnMissing);

// The external data file's name as the builder shows it ("data.zip" when the field gives none).
std::string GetDataSN(const project::Project& project, const project::BuilderContext& context);

}  // namespace build
