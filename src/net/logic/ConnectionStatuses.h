/*
 * Defines the connection statuses in a detailed and a reduced form, together with the settings one
 * connection is started from.
 */
#pragma once

#include <cstdint>
#include <string>

namespace baize::net {

// The numbers matter: MainFrameConnection puts them into status events as plain integers, so
// renumbering changes what listeners receive.
enum class ConnectionStatuses : std::int32_t {
    CONNECTION_STATUS_NONE = 0,
    CONNECTION_STATUS_CONNECTING = 1,
    CONNECTION_STATUS_READY = 2,
    CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS = 3,
    CONNECTION_STATUS_DISCONNECTED = 4,
    CONNECTION_STATUS_CONNECTING_TRANSFER = 5,
    CONNECTION_STATUS_RECONNECTING = 6,
};

enum class SimpleConnectionStatuses : std::int32_t {
    CONNECTION_STATUS_NONE = 0,
    CONNECTION_STATUS_CONNECTING = 1,
    CONNECTION_STATUS_READY = 2,
    CONNECTION_STATUS_DISCONNECTED = 3,
    CONNECTION_STATUS_RECONNECTING = 4,
};

std::string ToString(ConnectionStatuses status);
std::string ToString(SimpleConnectionStatuses status);

struct ConnectionStatusesHelper {
    // Throws std::out_of_range naming "connectionStatus" for values outside the enumeration.
    static SimpleConnectionStatuses Simplyfy(ConnectionStatuses connectionStatus);
};

// Parameters of one logical connection.
struct ConnectionData {
    std::string Host;
    // Comma-separated and tried in order; blanks around a number are allowed.
    std::string Ports;
    bool Secured = false;
    std::int32_t Id = 0;
    std::int32_t TargetId = 0;
    // When empty, the log names the target by TargetId instead.
    std::string TargetLocationId;
    std::string Sid;  // never logged
    std::int32_t GroupId = 0;
    bool Reconnectable = false;
    // Must lie in the range QMsgLayer accepts, or the attempt fails; the ping interval is derived
    // from it too.
    std::uint32_t SocketInactivityTimeoutMsec = 10000;
};

}  // namespace baize::net
