/*
 * Claims a uniquely named folder with mkdtemp and deletes its whole tree on destruction, ignoring
 * file errors.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace baize::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "baize-test-XXXXXX").string();
    // mkdtemp writes the chosen name into pattern itself.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace baize::testing
