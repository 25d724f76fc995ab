/*
 * Combines a VoskService connection with a table from message ids to signals. Much of the class
 * forwards to VoskService; its own behaviour lies in the registration methods and the two
 * protected hooks, one for connecting and one for incoming messages. Inject supplies the injector
 * that the connect hook uses to find handlers, so it belongs before Connect.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "inject/Injector.h"
#include "net/vosk/IMessageHandler.h"
#include "net/vosk/VoskService.h"

namespace baize::net {

// The game-state connection and the application's message router: every incoming game-state
// message is dispatched, by name, on the signal registered for it.
class GamestateService : public VoskService, public IMessageHandler {
public:
    GamestateService() = default;
    explicit GamestateService(std::unique_ptr<ISocialClient> client)
        : VoskService(std::move(client)) {}

    void Inject(inject::Injector& injector);

    VoskIdentities Identity() const override { return VoskIdentities::GamestateService; }

    // The forwards are spelled out because a function merely inherited from VoskService would not
    // implement a virtual of the same name declared by IMessageHandler. Declaring Connect here
    // also hides the base overloads, which the using line below brings back.
    void Connect(const std::string& host, const std::string& ports, bool secured, std::int32_t id,
                 const std::string& sid, std::int32_t gid) override {
        VoskService::Connect(host, ports, secured, id, sid, gid);
    }
    using VoskService::Connect;
    void Disconnect() override { VoskService::Disconnect(); }
    void PollMessages() override { VoskService::PollMessages(); }
    void SendMessage(const std::string& msg_id, const std::string& parameters) override {
        VoskService::SendMessage(msg_id, parameters);
    }
    using VoskService::SendMessage;
    ConnectionStatuses GetCurrentConnectionStatus() const override {
        return VoskService::GetCurrentConnectionStatus();
    }
    SimpleConnectionStatuses GetCurrentSimpleConnectionStatus() const override {
        return VoskService::GetCurrentSimpleConnectionStatus();
    }
    bool AreRemainingMessagesInQueue() const override {
        return VoskService::AreRemainingMessagesInQueue();
    }
    ICorutineLauncher* CorutineLauncher() const override { return VoskService::CorutineLauncher(); }
    void SetCorutineLauncher(ICorutineLauncher* runner) override {
        VoskService::SetCorutineLauncher(runner);
    }

    void AddMessageHandler(const std::string& messageId,
                           std::shared_ptr<MessageSignal> handlingSignal) override;
    void RemoveMessageHandler(const std::string& messageId) override;
    // Also true for an id registered with a null signal, although dispatch ignores such an entry.
    bool HasMessageHandler(const std::string& messageId) const {
        return messageHandlers.count(messageId) != 0;
    }

protected:
    void HandleOnConnect(ISocialClient& sender, const ConnectionStatusArgs& args) override;
    void HandleOnLogicMessageRecived(ISocialClient& sender, const LogicMsgArgs& args) override;

private:
    // Holds one signal per id: adding an id again replaces the earlier signal.
    std::map<std::string, std::shared_ptr<MessageSignal>> messageHandlers;
    // Weak: the injector owns this service's binding.
    std::weak_ptr<inject::Injector> Injector;
};

}  // namespace baize::net
