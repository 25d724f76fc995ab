#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "net/client/ClientEvents.h"
#include "net/client/SocialClient.h"

namespace baize::net {

// What the game uses: queues the client's events under a lock and turns them into callbacks only
// when polled, one event per poll.
class SocialClientWrapper : public SocialClient {
public:
    using LogicCallbacks = CallbackList<SocialClientWrapper, LogicMsgArgs>;
    using StatusCallbacks = CallbackList<SocialClientWrapper, ConnectionStatusArgs>;

    explicit SocialClientWrapper(std::shared_ptr<ILoggerChannel> loggerChannel = nullptr);

    // Delivers at most one queued event.
    void ProcessMessageQueue();

    ConnectionStatuses ConnectionStatus() const;
    SimpleConnectionStatuses SimpleConnectionStatus() const;
    std::size_t GetRemainingMessagesCount() const;

    LogicCallbacks OnLogicMessageRecived;
    StatusCallbacks OnConnectionStatusChanged;
    StatusCallbacks OnConnect;
    StatusCallbacks OnDisconnect;
    StatusCallbacks OnReconnectionBegin;
    StatusCallbacks OnReconnectionSuccess;
    StatusCallbacks OnReconnectionTimeout;

private:
    void Deliver(ConnectionStatuses status, SimpleConnectionStatuses simple,
                 std::optional<std::string> reason);

    mutable std::mutex queueLock_;
    std::deque<std::shared_ptr<UIEvent>> eventsQueue_;
    std::atomic<std::size_t> queued_{0};
    ConnectionStatuses connectionStatus_ = ConnectionStatuses::CONNECTION_STATUS_NONE;
    SimpleConnectionStatuses currentSimpleConnectionStatus_ =
        SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
    SimpleConnectionStatuses previousSimpleConnectionStatus_ =
        SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
};

}  // namespace baize::net
