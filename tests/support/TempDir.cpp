/*
 * Creates a uniquely named folder under the system temporary folder on construction, and removes
 * it with all its contents on destruction.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <filesystem>
#include <random>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("velmar-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // A name that is already taken, or any other error, makes the loop try another name.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
