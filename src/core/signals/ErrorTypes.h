#pragma once

namespace baize::core {

// Why a server connection was reported as failed (payload of the connection-issue signals).
enum class ErrorTypes {
    LOST_SERVER_CONNECTION = 0,
    SOMETHING_WENT_WRONG = 1,
};

}  // namespace baize::core
