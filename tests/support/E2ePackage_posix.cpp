/*
 * Builds a test package from the dist folder's engine, a setup configuration and an English
 * language file.
 */
#include "tests/support/E2ePackage.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/Wine.h"

namespace testing_support {

PackageAssembler TestPackage(const std::string& ini, const std::string& englishLng, const std::string& engineFile) {
    std::optional<PackageAssembler> a = PackageAssembler::FromEngineFile(DistDir() + "/Data/" + engineFile);
    EXPECT_TRUE(a) << "engine missing in " << DistDir();
    // A missing engine fails the test but still returns a package, built on a filler image, so
    // callers need no check.
    if (!a) return PackageAssembler(FillerEngineImage());
    std::string config = ini;
    // Any occurrence of "InstallDir=" counts, even one in another section.
    if (config.find("InstallDir=") == std::string::npos)
        config += std::string("\r\n[Setup]\r\nInstallDir=") + kTestInstallDir + "\r\n";
    a->SetupIni(config).AddSetupFile("Englishvi.lng", englishLng);
    return std::move(*a);
}

}  // namespace testing_support
