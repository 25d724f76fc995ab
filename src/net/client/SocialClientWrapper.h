/*
 * Puts a queue between the network client and the game: events wait in eventsQueue_ and reach the
 * callback lists only when the game polls ProcessMessageQueue. The class inherits its working code
 * from SocialClient and its contract from ISocialClient, so several overrides just forward to the
 * first to satisfy the second. Game code subscribes through the Add methods, keeps the returned
 * token and hands it to the matching Remove method. The queue has its own mutex, and the last
 * known statuses are kept beside it.
 */
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "net/client/ClientEvents.h"
#include "net/client/ISocialClient.h"
#include "net/client/SocialClient.h"

namespace baize::net {

// What the game uses: queues the client's events under a lock and turns them into callbacks only
// when polled, one event per poll.
class SocialClientWrapper : public SocialClient, public ISocialClient {
public:
    using LogicCallbacks = CallbackList<SocialClientWrapper, LogicMsgArgs>;
    using StatusCallbacks = CallbackList<SocialClientWrapper, ConnectionStatusArgs>;

    // The logger channel is optional; leaving it out passes nullptr.
    explicit SocialClientWrapper(std::shared_ptr<ILoggerChannel> loggerChannel = nullptr);

    // The qualified call skips virtual dispatch, so this reaches the base code instead of calling
    // itself again.
    std::string Version() const override { return SocialClient::Version(); }
    void Init(ICorutineLauncher& corutineLauncher, const std::string& host,
              const std::string& ports, bool secured, std::int32_t player_id,
              const std::string& target_location_id, const std::string& sid, std::int32_t group_id,
              bool reconnectable, std::uint32_t socketInactivityTimoutMsec) override;
    // Differs from the overload above only in its sixth parameter, an integer instead of a string,
    // so the type of that argument picks the overload.
    void Init(ICorutineLauncher& corutineLauncher, const std::string& host,
              const std::string& ports, bool secured, std::int32_t player_id,
              std::int32_t target_gamestate_id, const std::string& sid, std::int32_t group_id,
              bool reconnectable, std::uint32_t socketInactivityTimoutMsec) override;
    void Disconnect() override { SocialClient::Disconnect(); }
    void SendLogicMessage(const std::string& msg_id, const std::string& parameters) override {
        SocialClient::SendLogicMessage(msg_id, parameters);
    }

    Token AddOnLogicMessageRecived(LogicHandler handler) override;
    // The token goes to this one list, so it must come from AddOnLogicMessageRecived and not from
    // another Add method.
    void RemoveOnLogicMessageRecived(Token token) override { OnLogicMessageRecived.Remove(token); }
    Token AddOnConnectionStatusChanged(StatusHandler handler) override {
        return AddStatus(OnConnectionStatusChanged, std::move(handler));
    }
    void RemoveOnConnectionStatusChanged(Token token) override {
        OnConnectionStatusChanged.Remove(token);
    }
    Token AddOnConnect(StatusHandler handler) override {
        return AddStatus(OnConnect, std::move(handler));
    }
    void RemoveOnConnect(Token token) override { OnConnect.Remove(token); }
    Token AddOnDisconnect(StatusHandler handler) override {
        return AddStatus(OnDisconnect, std::move(handler));
    }
    void RemoveOnDisconnect(Token token) override { OnDisconnect.Remove(token); }
    Token AddOnReconnectionBegin(StatusHandler handler) override {
        return AddStatus(OnReconnectionBegin, std::move(handler));
    }
    void RemoveOnReconnectionBegin(Token token) override { OnReconnectionBegin.Remove(token); }
    Token AddOnReconnectionSuccess(StatusHandler handler) override {
        return AddStatus(OnReconnectionSuccess, std::move(handler));
    }
    void RemoveOnReconnectionSuccess(Token token) override { OnReconnectionSuccess.Remove(token); }
    Token AddOnReconnectionTimeout(StatusHandler handler) override {
        return AddStatus(OnReconnectionTimeout, std::move(handler));
    }
    void RemoveOnReconnectionTimeout(Token token) override { OnReconnectionTimeout.Remove(token); }

    // Delivers at most one queued event.
    void ProcessMessageQueue() override;

    ConnectionStatuses ConnectionStatus() const override;
    SimpleConnectionStatuses SimpleConnectionStatus() const override;
    std::size_t GetRemainingMessagesCount() const override;

    LogicCallbacks OnLogicMessageRecived;
    StatusCallbacks OnConnectionStatusChanged;
    StatusCallbacks OnConnect;
    StatusCallbacks OnDisconnect;
    StatusCallbacks OnReconnectionBegin;
    StatusCallbacks OnReconnectionSuccess;
    StatusCallbacks OnReconnectionTimeout;

private:
    // Takes the list by reference so that one helper can serve the six status lists; static
    // because it needs nothing else from the object.
    static Token AddStatus(StatusCallbacks& callbacks, StatusHandler handler);
    void Deliver(ConnectionStatuses status, SimpleConnectionStatuses simple,
                 std::optional<std::string> reason);

    // Mutable so that const methods can lock it too.
    mutable std::mutex queueLock_;
    // Shared ownership keeps an event alive after it leaves the deque for as long as someone still
    // holds it.
    std::deque<std::shared_ptr<UIEvent>> eventsQueue_;
    // Atomic, so the count can be read without holding queueLock_.
    std::atomic<std::size_t> queued_{0};
    ConnectionStatuses connectionStatus_ = ConnectionStatuses::CONNECTION_STATUS_NONE;
    SimpleConnectionStatuses currentSimpleConnectionStatus_ =
        SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    // Starts equal to the current status, so no change is visible between the two before the first
    // update.
    SimpleConnectionStatuses previousSimpleConnectionStatus_ =
        SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
};

}  // namespace baize::net
