// The package build: one entry point that turns a project into a setup package.
//
//   [engine file copy][data archive: the application's files][setup archive: visetup.ini, language
//   files, license and readme, bitmaps, companion programs]["ZYX" + setup archive length]
//
// The package is assembled in a temporary file beside the output path and moved over it only when
// it is complete, so a failed or cancelled build leaves a package that stood there untouched. Both
// archives are streamed into that file; the data archive is compressed on every core and its bytes
// do not depend on the number of cores. Nothing in the package depends on the clock except the
// build date (SOURCE_DATE_EPOCH when set).
#pragma once

#include <cstdint>
#include <string>

#include "builder/package/BuildObserver.h"
#include "builder/package/PrebuildChecks.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace build {

struct BuildSettings {
    unsigned threads = 0;  // compression threads; 0 uses every core
    // When set, the build keeps a copy of its "visetup.ini" (and "Updater.ini") there for the
    // author to read; each build replaces them. The folder is created when missing.
    std::string workDir;
};

struct BuildResult {
    bool succeeded = false;
    std::string setupFile;
    uint64_t packageSize = 0;
};

// The build after the pre-build checks have passed (checks carries what they measured).
BuildResult BuildPackage(project::Project& project, const project::BuilderContext& context, const CheckOutcome& checks,
                         BuildObserver& observer, const BuildSettings& settings = {});

// Checks, then build: what the Build command and the unattended builders run.
BuildResult BuildProject(project::Project& project, const project::BuilderContext& context, BuildObserver& observer,
                         const BuildSettings& settings = {}, const CheckOptions& checkOptions = {});

// The temporary file a build writes before it moves the package into place.
std::string PartialPackagePath(const std::string& setupFile);

}  // namespace build
