#pragma once

#include "net/logic/ConnectionStatuses.h"

namespace baize::core {

// The last reported status of the game-state, table and cup connections.
class LogicConnectionStatusModel {
public:
    net::SimpleConnectionStatuses PlayerServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    net::SimpleConnectionStatuses TableServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    net::SimpleConnectionStatuses TournamentServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    // A reconnection notice is on screen.
    bool ReconnectionNotificationActive = false;

    bool IsReconnecting() const {
        constexpr auto kReconnecting =
            net::SimpleConnectionStatuses::CONNECTION_STATUS_RECONNECTING;
        return PlayerServiceConnectionStatus == kReconnecting ||
               TableServiceConnectionStatus == kReconnecting ||
               TournamentServiceConnectionStatus == kReconnecting;
    }
    // Resets the three statuses; the notice flag stays.
    void Clear() {
        PlayerServiceConnectionStatus = net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
        TableServiceConnectionStatus = net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
        TournamentServiceConnectionStatus = net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    }
};

}  // namespace baize::core
