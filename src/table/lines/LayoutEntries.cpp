/*
 * Looks up a number without throwing: a non-object entry also gives 0.0, and integers convert to
 * double.
 */
#include "table/lines/LayoutEntries.h"

#include <nlohmann/json.hpp>

namespace baize::table {

double LayoutCoordinate(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) {
        return 0.0;
    }
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace baize::table
