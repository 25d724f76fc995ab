#pragma once

#include <optional>
#include <string>

namespace baize::core {

// Ids of the table decoration in use, one per kind; absent when none is active.
struct ActiveTableItems {
    std::optional<std::string> Cloth;
    std::optional<std::string> Frame;
    std::optional<std::string> Print;
    std::optional<std::string> Set;
};

}  // namespace baize::core
