#pragma once

#include <array>
#include <string_view>

namespace baize::table {

// The canned table chat: the only texts a player can send, as text keys each receiver
// localises. A received message must be one of them.
class ChatMessages {
public:
    static constexpr std::array<const char*, 9> kKeys = {
        "IDS_CHAT_MSG_HELLO",       "IDS_CHAT_MSG_GOOD_LUCK", "IDS_CHAT_MSG_NICE_SHOT",
        "IDS_CHAT_MSG_OOPS",        "IDS_CHAT_MSG_THANKS",    "IDS_CHAT_MSG_HURRY_UP",
        "IDS_CHAT_MSG_WELL_PLAYED", "IDS_CHAT_MSG_GOOD_GAME", "IDS_CHAT_MSG_LEAVE",
    };

    static bool IsCanned(std::string_view key) {
        for (const char* k : kKeys) {
            if (key == k) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace baize::table
