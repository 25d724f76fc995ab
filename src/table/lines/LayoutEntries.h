#pragma once

#include <nlohmann/json_fwd.hpp>

namespace baize::table {

// Reads one coordinate of a starting-layout entry: a missing or non-numeric key reads 0.
double LayoutCoordinate(const nlohmann::json& entry, const char* key);

}  // namespace baize::table
