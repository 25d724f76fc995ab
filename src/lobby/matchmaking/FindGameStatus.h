#pragma once

namespace baize::lobby {

// The "status" values of the server's "find_game" reply.
struct FindGameStatus {
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* SEARCHING = "searching";
    static constexpr const char* FAIL = "fail";
};

}  // namespace baize::lobby
