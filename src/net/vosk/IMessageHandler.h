/*
 * Declares the game-state connection as an abstract interface, through which messages are sent,
 * polled and routed by name to a signal carrying their raw text. Request services join it through
 * InitHandlers, where they are handed the GamestateService to register on.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/ICorutineLauncher.h"
#include "net/logic/ConnectionStatuses.h"
#include "net/vosk/VoskService.h"
#include "net/vosk/VoskSignals.h"

namespace baize::net {

// The game-state connection as the request services see it.
class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    // Matches the signature of the game-state Connect in VoskService, so a class deriving from
    // both can satisfy the two bases with one override.
    virtual void Connect(const std::string& host, const std::string& ports, bool secured,
                         std::int32_t id, const std::string& sid, std::int32_t gid) = 0;
    virtual void Disconnect() = 0;
    virtual void PollMessages() = 0;
    virtual void AddMessageHandler(const std::string& messageId,
                                   std::shared_ptr<MessageSignal> handlingSignal) = 0;
    virtual void RemoveMessageHandler(const std::string& messageId) = 0;
    virtual void SendMessage(const std::string& msg_id, const std::string& parameters) = 0;
    virtual ConnectionStatuses GetCurrentConnectionStatus() const = 0;
    virtual SimpleConnectionStatuses GetCurrentSimpleConnectionStatus() const = 0;
    virtual bool AreRemainingMessagesInQueue() const = 0;
    virtual VoskService::VoskIdentities Identity() const = 0;
    virtual ICorutineLauncher* CorutineLauncher() const = 0;
    virtual void SetCorutineLauncher(ICorutineLauncher* runner) = 0;
};

// A declaration is enough because the handler below takes the service by reference, which keeps
// that class's header out of this one.
class GamestateService;

// A request service that registers its reply names when the game-state connection comes up.
class IGamestateServiceHandler {
public:
    virtual ~IGamestateServiceHandler() = default;
    virtual void InitHandlers(GamestateService& gamestateService) = 0;
};

}  // namespace baize::net
