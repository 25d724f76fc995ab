/*
 * Puts a queue between the dispatcher's events and the owner's callbacks. Two listeners added in
 * the constructor append events under queueLock_, and ProcessMessageQueue takes one off per call
 * and runs its callbacks after releasing the lock. A status event carries an action that ends in
 * Deliver, which picks a callback from the change between the previous and the new simple status;
 * a game message goes straight to its own handlers.
 */
#include "net/client/SocialClientWrapper.h"

namespace baize::net {

SocialClientWrapper::SocialClientWrapper(std::shared_ptr<ILoggerChannel> loggerChannel)
    : SocialClient(std::move(loggerChannel)) {
    dispatcher.AddListener<UIEvent>(UIEvent::CONNECTION_STATUS, this, [this](const UIEvent& e) {
        auto queued = std::make_shared<UIEvent>(e);
        const auto* raw = e.Get<std::int32_t>("status");
        // An event without a status field is treated as status value 0.
        const auto status = static_cast<ConnectionStatuses>(raw ? *raw : 0);
        std::optional<std::string> reason;
        if (const auto* r = e.Get<std::string>("reason")) {
            reason = *r;
        }
        std::lock_guard g(queueLock_);
        const SimpleConnectionStatuses simple = ConnectionStatusesHelper::Simplyfy(status);
        connectionStatus_ = status;
        // The values are captured by copy, so statuses that arrive before the poll do not alter
        // what this event delivers.
        queued->DispatchAction = [this, status, simple, reason] {
            Deliver(status, simple, reason);
        };
        eventsQueue_.push_back(std::move(queued));
        queued_ = eventsQueue_.size();
    });
    dispatcher.AddListener<UIEvent>(UIEvent::GAME_LOGIC_MESSAGE, this, [this](const UIEvent& e) {
        std::lock_guard g(queueLock_);
        eventsQueue_.push_back(std::make_shared<UIEvent>(e));
        queued_ = eventsQueue_.size();
    });
}

void SocialClientWrapper::Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                               const std::string& ports, bool secured, std::int32_t player_id,
                               const std::string& target_location_id, const std::string& sid,
                               std::int32_t group_id, bool reconnectable,
                               std::uint32_t socketInactivityTimoutMsec) {
    SocialClient::Init(corutineLauncher, host, ports, secured, player_id, target_location_id, sid,
                       group_id, reconnectable, socketInactivityTimoutMsec);
}

void SocialClientWrapper::Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                               const std::string& ports, bool secured, std::int32_t player_id,
                               std::int32_t target_gamestate_id, const std::string& sid,
                               std::int32_t group_id, bool reconnectable,
                               std::uint32_t socketInactivityTimoutMsec) {
    SocialClient::Init(corutineLauncher, host, ports, secured, player_id, target_gamestate_id, sid,
                       group_id, reconnectable, socketInactivityTimoutMsec);
}

ISocialClient::Token SocialClientWrapper::AddOnLogicMessageRecived(LogicHandler handler) {
    return OnLogicMessageRecived.Add(
        [h = std::move(handler)](SocialClientWrapper& sender, const LogicMsgArgs& args) {
            h(sender, args);
        });
}

// Each list counts its own tokens, so two lists can both hand out 1. A token is only meaningful
// for the list that issued it.
ISocialClient::Token SocialClientWrapper::AddStatus(StatusCallbacks& callbacks,
                                                    StatusHandler handler) {
    return callbacks.Add(
        [h = std::move(handler)](SocialClientWrapper& sender, const ConnectionStatusArgs& args) {
            h(sender, args);
        });
}

void SocialClientWrapper::ProcessMessageQueue() {
    // Taking the event out of the queue keeps it alive while its callbacks run, and lets them call
    // methods that lock queueLock_.
    std::shared_ptr<UIEvent> e;
    {
        std::lock_guard g(queueLock_);
        if (eventsQueue_.empty()) {
            return;
        }
        e = std::move(eventsQueue_.front());
        eventsQueue_.pop_front();
        queued_ = eventsQueue_.size();
    }
    if (e->Name == UIEvent::CONNECTION_STATUS) {
        if (e->DispatchAction) {
            e->DispatchAction();
        }
        return;
    }
    // Tested when the message is polled, not when it arrives, so a handler added in between still
    // receives what is waiting.
    if (!OnLogicMessageRecived.HasHandlers()) {
        return;  // nobody listens: the message is lost
    }
    LogicMsgArgs args;
    if (const auto* id = e->Get<std::string>("msg_id")) {
        args.MessageId = *id;
    }
    if (const auto* data = e->Get<std::string>("params")) {
        args.Data = *data;
    }
    OnLogicMessageRecived.Invoke(*this, args);
}

void SocialClientWrapper::Deliver(ConnectionStatuses status, SimpleConnectionStatuses simple,
                                  std::optional<std::string> reason) {
    using S = SimpleConnectionStatuses;
    // Runs for each status event, repeats included, and before the simple status is updated: a
    // handler that asks for SimpleConnectionStatus() here still gets the old one.
    if (OnConnectionStatusChanged.HasHandlers()) {
        ConnectionStatusArgs args;
        args.Status = status;
        args.Reason = reason;
        OnConnectionStatusChanged.Invoke(*this, args);
    }
    S previous;
    {
        std::lock_guard g(queueLock_);
        // A transfer leaves the stored simple status alone, so the next event is compared with the
        // one before it. When the simple status goes from ready through a transfer back to ready,
        // no further callback fires.
        if (simple == currentSimpleConnectionStatus_ ||
            status == ConnectionStatuses::CONNECTION_STATUS_CONNECTING_TRANSFER) {
            return;
        }
        previousSimpleConnectionStatus_ = currentSimpleConnectionStatus_;
        // Stored even if no callback matches below, because the next change is judged against it.
        currentSimpleConnectionStatus_ = simple;
        previous = previousSimpleConnectionStatus_;
    }
    // Reconnecting then disconnected is a reconnection timeout, while connecting then disconnected
    // is a plain disconnect. Ready counts only after connecting or reconnecting; for other changes
    // the pointer stays null and nobody is called.
    StatusCallbacks* callback = nullptr;
    if (simple == S::CONNECTION_STATUS_RECONNECTING) {
        callback = &OnReconnectionBegin;
    } else if (simple == S::CONNECTION_STATUS_DISCONNECTED) {
        callback =
            previous == S::CONNECTION_STATUS_RECONNECTING ? &OnReconnectionTimeout : &OnDisconnect;
    } else if (simple == S::CONNECTION_STATUS_READY) {
        if (previous == S::CONNECTION_STATUS_RECONNECTING) {
            callback = &OnReconnectionSuccess;
        } else if (previous == S::CONNECTION_STATUS_CONNECTING) {
            callback = &OnConnect;
        }
    }
    if (callback != nullptr && callback->HasHandlers()) {
        ConnectionStatusArgs args;
        // Status keeps its default here, so these handlers have to read SimpleStatus.
        args.SimpleStatus = simple;
        args.Reason = reason;
        callback->Invoke(*this, args);
    }
}

ConnectionStatuses SocialClientWrapper::ConnectionStatus() const {
    std::lock_guard g(queueLock_);
    return connectionStatus_;
}

SimpleConnectionStatuses SocialClientWrapper::SimpleConnectionStatus() const {
    std::lock_guard g(queueLock_);
    return currentSimpleConnectionStatus_;
}

std::size_t SocialClientWrapper::GetRemainingMessagesCount() const {
    // Reads the count that is refreshed after each push and pop, without taking queueLock_.
    return queued_;
}

}  // namespace baize::net
