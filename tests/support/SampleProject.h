// What the sample project (examples/Sample) installs: each file relative to the installation
// folder, and whether its uninstall flag keeps it when the product is removed.
#pragma once

namespace testing_support {

struct SampleFile {
    const char* relative;
    bool keptOnUninstall;
};

inline constexpr SampleFile kSampleFiles[] = {
    {"SampleApp.exe", false},
    {"SampleLib.dll", false},
    {"Docs/Readme.txt", false},
    {"Docs/Guide/FAQ.txt", false},
    {"Docs/Guide/GettingStarted.txt", false},
    {"Data/settings.ini", true},
};

}  // namespace testing_support
