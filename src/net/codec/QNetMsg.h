/*
 * Adds the protocol's numbers to the codec: message ids, dialog flags, command codes and the game
 * version. The ids tie in with Name, which looks up a log name by position in a table. The
 * constants are plain int32 values, the type that WI writes and RI reads.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/QNetMsgBase.h"

namespace baize::net {

// The codec plus the protocol's constants.
class QNetMsg : public QNetMsgBase {
public:
    using QNetMsgBase::QNetMsgBase;

    // The ids run from 1 to 19 without gaps, and Name indexes its table with id - 1. A new id
    // needs a name at the same place in that table and a higher upper bound in Name.
    static constexpr std::int32_t IGM_CONNECT = 1;
    static constexpr std::int32_t IGM_ACCEPT = 2;
    static constexpr std::int32_t IGM_ACCEPT_ERROR = 3;
    static constexpr std::int32_t IGM_SECRET = 4;
    static constexpr std::int32_t IGM_PING = 5;
    static constexpr std::int32_t IGM_DISCONNECT = 6;
    static constexpr std::int32_t IGM_ACCESS = 7;
    static constexpr std::int32_t IGM_CONNECTION_CLOSE = 8;
    static constexpr std::int32_t IGM_CONNECTION_REJECT = 9;
    static constexpr std::int32_t IGM_CONNECTION_ACCEPT = 10;
    static constexpr std::int32_t IGM_MESSAGE_DIALOG = 11;
    static constexpr std::int32_t IGM_SESSION = 12;
    static constexpr std::int32_t IGM_REGISTRATION_END = 13;
    static constexpr std::int32_t IGM_COMPRESSED_MESSAGE = 14;
    static constexpr std::int32_t IGM_GAME_LOGIC_MESSAGE = 15;
    static constexpr std::int32_t IGM_GAME_DEBUG_SETUP = 16;
    static constexpr std::int32_t IGM_GAME_DEBUG_MESSAGE = 17;
    static constexpr std::int32_t IGM_CONNECTION_RETRY = 18;
    static constexpr std::int32_t IGM_SET_SOCKET_INACTIVITY_TIMEOUT = 19;

    // The values from here to DLG_END are single bits, so they can be combined and tested
    // separately.
    static constexpr std::int32_t DLG_INFO = 1;
    static constexpr std::int32_t DLG_WARNING = 2;
    static constexpr std::int32_t DLG_ERROR = 4;
    static constexpr std::int32_t DLG_TIMEOUT = 8;
    static constexpr std::int32_t DLG_ERROR_VERSION = 16;
    static constexpr std::int32_t DLG_ROOM_LIST = 32;
    static constexpr std::int32_t DLG_END = 128;
    // The _END values are a dialog kind plus DLG_END: 128 + 1 = 129 here, and 128 + 16 = 144 for
    // DLG_ERROR_VERSION_END.
    static constexpr std::int32_t DLG_INFO_END = 129;
    static constexpr std::int32_t DLG_WARNING_END = 130;
    static constexpr std::int32_t DLG_ERROR_END = 132;
    static constexpr std::int32_t DLG_TIMEOUT_END = 136;
    static constexpr std::int32_t DLG_ERROR_VERSION_END = 144;
    static constexpr std::int32_t DLG_DATA_GAME_CHIPS_TOO_LOW = -1;
    // Numbering starts over in the groups below, so 0 and 1 carry several meanings and a value can
    // only be read with its group known.
    static constexpr std::int32_t EACMD_CHANGE_STATE = 0;
    static constexpr std::int32_t EACMD_DISCONNECT_RID = 1;
    static constexpr std::int32_t EUCMD_CHANGE_PLAYERS_INFO_ON_TABLE = 14;
    static constexpr std::int32_t IREJECT_SINGLE = 0;
    static constexpr std::int32_t RESID_FRIENDS = 0;
    static constexpr std::int32_t RESID_ENEMIES = 1;
    static constexpr std::int32_t RESID_ADD = 0;
    static constexpr std::int32_t RESID_DELETE = 1;

    static constexpr std::int32_t GameVersionNumber = 16777473;

    // The log name of a message id, for the 19 ids of the protocol.
    static std::optional<std::string_view> Name(std::int32_t id);
};

}  // namespace baize::net
