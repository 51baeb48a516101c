// Which version of each built-in runtime the machine has, read from HKEY_LOCAL_MACHINE. The
// "normal" view is the one a 32-bit program sees; the package's view is the 64-bit one for a 64-bit
// package. Registry and file errors read as the runtime being absent.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/actions/SystemQueries.h"

namespace checks {

struct DetectionContext {
    actions::SystemQueries& queries;
    std::function<std::string(const std::string&)> fileVersion;  // empty without a version resource
    bool package64 = false;
    bool netRuntime = false;  // "-netruntime": .NET 5 and later by the runtime, not the desktop runtime
};

// Index into the .NET name table (0 "1.0" .. 18 "4.8", 19 "5.0", 20 "6.0" and later).
std::optional<int> DetectDotNet(const DetectionContext& c);
// Version text of Adobe Reader ("0" when none).
std::string DetectReader(const DetectionContext& c);
// Major version text of Java ("8" for "1.8"; "0" when none).
std::string DetectJava(const DetectionContext& c);
// Index into the SQL Server Compact table (0 "3.5" .. 3 "4.0").
std::optional<int> DetectSqlCompact(const DetectionContext& c);
// Index into the SQL Server Express table (0 "2005" .. 17 "2019").
std::optional<int> DetectSqlExpress(const DetectionContext& c);
// Index into the Visual C++ table (0 "2010" .. 6 "2022").
std::optional<int> DetectVisualCpp(const DetectionContext& c);

// Adobe Reader and Java: the required text (an Adobe Reader name such as "DC 2015" is translated
// first) and the detected one compared by their whole numbers before the first ".".
bool VersionTextSatisfies(const std::string& detected, const std::string& required);

}  // namespace checks
