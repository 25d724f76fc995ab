/*
 * Reads a player's achievement from a JSON object, insisting on the id and filling in the other
 * fields.
 */
#include "core/models/AchievementModel.h"

#include <stdexcept>

#include "core/models/JsonNumber.h"
#include "net/json/JSON.h"

namespace baize::core {

namespace {

// A field of the wrong type counts as missing, so a "level" sent as a string becomes 0 instead of
// an error.
const net::JSON* NumberField(const net::JSON& json, const char* name) {
    const net::JSON* field = json[name];
    return field != nullptr && field->IsNumber() ? field : nullptr;
}

}  // namespace

AchievementModel::AchievementModel(const net::JSON& json) {
    const net::JSON* id = NumberField(json, "id");
    if (id == nullptr) {
        throw std::invalid_argument("achievement without a numeric \"id\"");
    }
    Id = TruncateNumber<int>(id->n);
    const net::JSON* level = NumberField(json, "level");
    Level = level != nullptr ? TruncateNumber<int>(level->n) : 0;
    const net::JSON* progress = NumberField(json, "progress");
    // This fallback of 1 differs from the 0 of a default-constructed model.
    Progress = progress != nullptr ? TruncateNumber<int>(progress->n) : 1;
}

}  // namespace baize::core
