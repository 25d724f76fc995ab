#pragma once

#include <string>

#include "engine/render/Color.h"

namespace baize::table {

// The cloth colours of the shop's cloth items; the table and the shop's workshop preview both
// read them.
class ClothColorHelper {
public:
    // Ids compare exactly; any other id, the empty one included, gives the default colour.
    static engine::Color GetClothColor(const std::string& clothId);
};

}  // namespace baize::table
