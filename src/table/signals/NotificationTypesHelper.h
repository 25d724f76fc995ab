#pragma once

#include <string>

#include "table/signals/NotificationTypes.h"

namespace baize::table {

// The text name of a rule-event code, the stem of its text keys.
class NotificationTypesHelper {
public:
    // The member's own name, except 107, which uses "B8_EVENT_GAME_END"; "" outside the codes.
    static std::string MessageIDS(int code);
    static std::string MessageIDS(NotificationTypes code) {
        return MessageIDS(static_cast<int>(code));
    }
};

}  // namespace baize::table
