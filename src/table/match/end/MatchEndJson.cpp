/*
 * Turns values of a parsed JSON body into ints and throws MatchEndDataError for what does not fit.
 * OptionalInt does the checking; RequiredInt and ExperienceGains build on it, so their errors name
 * the key in the same way.
 */
#include "table/match/end/MatchEndJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace baize::table {

namespace {

[[noreturn]] void FailAt(const char* key, const char* why) {
    throw MatchEndDataError(std::string("\"") + key + "\" " + why);
}

}  // namespace

std::optional<int> MatchEndJson::OptionalInt(const nlohmann::json& body, const char* key) {
    if (!body.is_object()) {
        FailAt(key, "is in a body that is not an object");
    }
    auto it = body.find(key);
    // Only a missing key counts as absent. A key that is present with null fails below as not a
    // number.
    if (it == body.end()) {
        return std::nullopt;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and a
    // very large one read as int64 would turn negative.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            FailAt(key, "is out of range");
        }
        return static_cast<int>(v);
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < kMin || v > kMax) {
            FailAt(key, "is out of range");
        }
        return static_cast<int>(v);
    }
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // 3.0 is taken as 3 and 3.5 refused. The range is checked before the cast, since casting
        // an out-of-range double to int is undefined.
        if (!std::isfinite(v) || v != std::trunc(v) || v < kMin || v > kMax) {
            FailAt(key, "is not a whole number in range");
        }
        return static_cast<int>(v);
    }
    FailAt(key, "is not a number");
}

int MatchEndJson::RequiredInt(const nlohmann::json& body, const char* key) {
    auto value = OptionalInt(body, key);
    if (!value) {
        FailAt(key, "is missing");
    }
    return *value;
}

std::pair<int, int> MatchEndJson::ExperienceGains(const nlohmann::json& body) {
    return {RequiredInt(body, "xp_gained"), RequiredInt(body, "xp_gained_opponent")};
}

}  // namespace baize::table
