#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

namespace baize::table {

// A match-end message that cannot be used; the text names the key.
struct MatchEndDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reading the match-end messages: whole numbers that fit 32 bits, anything else is an error.
class MatchEndJson {
public:
    // Absent when the key is missing; MatchEndDataError when it is not such a number.
    static std::optional<int> OptionalInt(const nlohmann::json& body, const char* key);
    // MatchEndDataError when missing too.
    static int RequiredInt(const nlohmann::json& body, const char* key);
    // The two experience gains of "gs_game_results": the local player's, then the opponent's.
    static std::pair<int, int> ExperienceGains(const nlohmann::json& body);
};

}  // namespace baize::table
