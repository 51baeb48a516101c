/*
 * Makes the work folder under $TMPDIR, or /tmp when that is unset or empty.
 */
#include <cstdlib>
#include <vector>

#include "builder/project/BuildWorkFolder.h"

namespace project {

BuildWorkFolder::BuildWorkFolder() {
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/VIBUILD.XXXXXX";
    // mkdtemp rewrites the X's in place, so it needs a writable, nul-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

}  // namespace project
