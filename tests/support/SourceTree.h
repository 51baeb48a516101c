// The repository's folder, for tests that read files the repository ships (language files, the
// sample project). Taken from CMake, not from __FILE__: a compiler cache makes __FILE__ relative.
#pragma once

#include <string>

namespace testing_support {

std::string SourceTree();

}  // namespace testing_support
