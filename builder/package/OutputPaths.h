// Where a build reads its own files and writes the package.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace build {

// The full path of the setup package: the output folder (expanded, made absolute against the
// project folder) and the output file name (expanded), with ".exe" appended unless the name already
// ends in ".exe" in any case.
std::string GetSetupFile(const project::Project& project, const project::BuilderContext& context);

// A file of the builder's own folder, given as "\Data\Engine1.dat", as a host path.
std::string BuilderFile(const project::BuilderContext& context, std::string_view relative);
// A program the builder keeps in its folder (folder "" or "\Data") under the name it has in the
// setup archive, e.g. (context, "\Data", package::kSevenZipEntry).
std::string BuilderFile(const project::BuilderContext& context, std::string_view folder, std::string_view name);

// Byte counts as the builder shows them: "1.50 MB", "12.00 KB", "512 bytes".
std::string BytesToStr(uint64_t count);

}  // namespace build
