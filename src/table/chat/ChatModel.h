#pragma once

#include <optional>

#include "common/values/NotifiableValue.h"

namespace baize::table {

// The table chat's panel state and the send limit of a burst.
class ChatModel {
public:
    static constexpr double kBurstPause = 10.0;

    common::NotifiableValue<bool> IsOpened{false};
    int MessageLimit = 3;
    int numberOfMessagesAfterLastCleanUp = 0;
    // Seconds of the device's clock; unset until the first attempt, so the first tap sends.
    std::optional<double> lastMessageTime;

    // A send attempt at now: true when it may go out. Every attempt restarts the pause.
    bool TrySend(double now) {
        if (!lastMessageTime || now - *lastMessageTime > kBurstPause) {
            numberOfMessagesAfterLastCleanUp = 0;
        }
        lastMessageTime = now;
        if (numberOfMessagesAfterLastCleanUp < MessageLimit) {
            ++numberOfMessagesAfterLastCleanUp;
            return true;
        }
        return false;
    }
};

}  // namespace baize::table
