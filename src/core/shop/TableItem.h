#pragma once

#include <string>

namespace baize::core {

// One table decoration item of the catalogue: a frame, a cloth or a print.
struct TableItem {
    std::string ID;
    int Price = 0;
    int order_value = 0;
    // Paid in gamechips, else in gold.
    bool Gamechips = true;
    std::string status;
    // "frame", "cloth" or "print".
    std::string Type;
};

}  // namespace baize::core
