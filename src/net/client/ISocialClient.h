#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "net/ICorutineLauncher.h"
#include "net/client/ClientEvents.h"
#include "net/logic/ConnectionStatuses.h"

namespace baize::net {

// The client as its owner sees it: one connection at a time, game messages both ways, and the
// seven callbacks, delivered only when the owner polls the queue.
class ISocialClient {
public:
    using LogicHandler = std::function<void(ISocialClient&, const LogicMsgArgs&)>;
    using StatusHandler = std::function<void(ISocialClient&, const ConnectionStatusArgs&)>;
    // Names one added handler for its removal.
    using Token = std::uint64_t;

    virtual ~ISocialClient() = default;

    virtual std::string Version() const = 0;
    // A location connection (table or cup).
    virtual void Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                      const std::string& ports, bool secured, std::int32_t player_id,
                      const std::string& target_location_id, const std::string& sid,
                      std::int32_t group_id, bool reconnectable,
                      std::uint32_t socketInactivityTimoutMsec) = 0;
    // A game-state connection.
    virtual void Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                      const std::string& ports, bool secured, std::int32_t player_id,
                      std::int32_t target_gamestate_id, const std::string& sid,
                      std::int32_t group_id, bool reconnectable,
                      std::uint32_t socketInactivityTimoutMsec) = 0;
    virtual void Disconnect() = 0;
    virtual void SendLogicMessage(const std::string& msg_id, const std::string& parameters) = 0;

    virtual Token AddOnLogicMessageRecived(LogicHandler handler) = 0;
    virtual void RemoveOnLogicMessageRecived(Token token) = 0;
    virtual Token AddOnConnectionStatusChanged(StatusHandler handler) = 0;
    virtual void RemoveOnConnectionStatusChanged(Token token) = 0;
    virtual Token AddOnConnect(StatusHandler handler) = 0;
    virtual void RemoveOnConnect(Token token) = 0;
    virtual Token AddOnDisconnect(StatusHandler handler) = 0;
    virtual void RemoveOnDisconnect(Token token) = 0;
    virtual Token AddOnReconnectionBegin(StatusHandler handler) = 0;
    virtual void RemoveOnReconnectionBegin(Token token) = 0;
    virtual Token AddOnReconnectionSuccess(StatusHandler handler) = 0;
    virtual void RemoveOnReconnectionSuccess(Token token) = 0;
    virtual Token AddOnReconnectionTimeout(StatusHandler handler) = 0;
    virtual void RemoveOnReconnectionTimeout(Token token) = 0;

    // The queue the owner polls once per frame: each poll delivers at most one event.
    virtual void ProcessMessageQueue() = 0;
    // The status of the newest queued status event.
    virtual ConnectionStatuses ConnectionStatus() const = 0;
    // Changes only when a status event is delivered.
    virtual SimpleConnectionStatuses SimpleConnectionStatus() const = 0;
    virtual std::size_t GetRemainingMessagesCount() const = 0;
};

}  // namespace baize::net
