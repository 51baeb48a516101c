// Packages for end-to-end runs under Wine (Linux only).
#pragma once

#include <string>

#include "tests/support/PackageAssembler.h"

namespace testing_support {

// An installation needs an absolute destination: a configuration that names none gets this one.
inline constexpr char kTestInstallDir[] = "C:\\velmar-e2e-app";

// The engine from the test dist folder, the given "visetup.ini" and English language file.
PackageAssembler TestPackage(const std::string& ini, const std::string& englishLng,
                             const std::string& engineFile = "Engine1.dat");

}  // namespace testing_support
