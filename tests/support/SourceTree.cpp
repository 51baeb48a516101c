/*
 * Returns the repository folder that the build passes in as VELMAR_SOURCE_TREE.
 */
#include "tests/support/SourceTree.h"

namespace testing_support {

std::string SourceTree() { return VELMAR_SOURCE_TREE; }

}  // namespace testing_support
