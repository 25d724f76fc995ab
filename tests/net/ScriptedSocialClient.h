/*
 * Stands in for a network client in tests: it notes the calls made to it and plays back events
 * that the test has queued. The QueueStatus and QueueMessage calls fill one queue, which keeps
 * statuses and messages in their given order, and ProcessMessageQueue takes the oldest event and
 * hands it to the subscribed handlers. Init only records its arguments, so a connection comes up
 * only when the test queues the statuses for it. The full status changes at queueing time and the
 * simple one at polling time, so the two can differ in between.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "net/client/ClientEvents.h"
#include "net/client/ISocialClient.h"
#include "net/logic/ConnectionStatuses.h"

namespace baize::net::testing {

// A client without a network: records what its owner asks of it and delivers the events the
// test queues, one per poll, as the library's queued client does.
class ScriptedSocialClient : public ISocialClient {
public:
    // The order matters: Slot uses the value as an index into status_, so Connect is 1 and
    // ReconnectionTimeout is 5.
    enum class Callback {
        None,
        Connect,
        Disconnect,
        ReconnectionBegin,
        ReconnectionSuccess,
        ReconnectionTimeout
    };

    // One recorded Init call; which of gamestateId and locationId is filled tells the two
    // overloads apart.
    struct InitCall {
        std::string host;
        std::string ports;
        bool secured = false;
        std::int32_t playerId = 0;
        std::optional<std::int32_t> gamestateId;  // set for a game-state connection
        std::string locationId;                   // set for a location connection
        std::string sid;
        std::int32_t groupId = 0;
        bool reconnectable = false;
        std::uint32_t inactivityTimeoutMsec = 0;
    };

    std::vector<InitCall> inits;
    std::vector<std::pair<std::string, std::string>> sent;
    // Counts every call, also one that finds the connection closed already.
    int disconnects = 0;

    // A status change: every poll of it reports the status, then the callback it leads to.
    void QueueStatus(ConnectionStatuses status, Callback callback,
                     std::optional<std::string> reason = std::nullopt) {
        // Set here and not at the poll: with CONNECTING and READY both queued, ConnectionStatus()
        // already answers READY while SimpleConnectionStatus() still answers NONE.
        connectionStatus_ = status;
        queue_.emplace_back(StatusEvent{status, callback, std::move(reason)});
    }
    void QueueMessage(std::string messageId, std::string data) {
        queue_.emplace_back(LogicMsgArgs{std::move(messageId), std::move(data)});
    }

    std::string Version() const override { return "scripted"; }
    // The launcher is ignored, as there is no routine to run, and neither the status nor the queue
    // changes.
    void Init(ICorutineLauncher&, const std::string& host, const std::string& ports, bool secured,
              std::int32_t player_id, const std::string& target_location_id, const std::string& sid,
              std::int32_t group_id, bool reconnectable,
              std::uint32_t socketInactivityTimoutMsec) override {
        inits.push_back(InitCall{host, ports, secured, player_id, std::nullopt, target_location_id,
                                 sid, group_id, reconnectable, socketInactivityTimoutMsec});
    }
    void Init(ICorutineLauncher&, const std::string& host, const std::string& ports, bool secured,
              std::int32_t player_id, std::int32_t target_gamestate_id, const std::string& sid,
              std::int32_t group_id, bool reconnectable,
              std::uint32_t socketInactivityTimoutMsec) override {
        inits.push_back(InitCall{host, ports, secured, player_id, target_gamestate_id, "", sid,
                                 group_id, reconnectable, socketInactivityTimoutMsec});
    }
    // Closing an open connection reports it closed, as the library does.
    void Disconnect() override {
        ++disconnects;
        // simple_ changes only at a poll, so a second Disconnect before the closing event is
        // polled queues another one; after that poll, further calls are only counted.
        if (simple_ != SimpleConnectionStatuses::CONNECTION_STATUS_DISCONNECTED) {
            QueueStatus(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED, Callback::Disconnect);
        }
    }
    void SendLogicMessage(const std::string& msg_id, const std::string& parameters) override {
        sent.emplace_back(msg_id, parameters);
    }

    Token AddOnLogicMessageRecived(LogicHandler h) override { return logic_.Add(std::move(h)); }
    void RemoveOnLogicMessageRecived(Token t) override { logic_.Remove(t); }
    // Subscribes to the list that hears every polled status, whatever its callback.
    Token AddOnConnectionStatusChanged(StatusHandler h) override {
        return status_[kChanged].Add(std::move(h));
    }
    void RemoveOnConnectionStatusChanged(Token t) override { status_[kChanged].Remove(t); }
    Token AddOnConnect(StatusHandler h) override {
        return Slot(Callback::Connect).Add(std::move(h));
    }
    void RemoveOnConnect(Token t) override { Slot(Callback::Connect).Remove(t); }
    Token AddOnDisconnect(StatusHandler h) override {
        return Slot(Callback::Disconnect).Add(std::move(h));
    }
    void RemoveOnDisconnect(Token t) override { Slot(Callback::Disconnect).Remove(t); }
    Token AddOnReconnectionBegin(StatusHandler h) override {
        return Slot(Callback::ReconnectionBegin).Add(std::move(h));
    }
    void RemoveOnReconnectionBegin(Token t) override {
        Slot(Callback::ReconnectionBegin).Remove(t);
    }
    Token AddOnReconnectionSuccess(StatusHandler h) override {
        return Slot(Callback::ReconnectionSuccess).Add(std::move(h));
    }
    void RemoveOnReconnectionSuccess(Token t) override {
        Slot(Callback::ReconnectionSuccess).Remove(t);
    }
    Token AddOnReconnectionTimeout(StatusHandler h) override {
        return Slot(Callback::ReconnectionTimeout).Add(std::move(h));
    }
    void RemoveOnReconnectionTimeout(Token t) override {
        Slot(Callback::ReconnectionTimeout).Remove(t);
    }

    // Delivers at most one event per call and does nothing on an empty queue, so a test can check
    // the state between two events.
    void ProcessMessageQueue() override {
        if (queue_.empty()) {
            return;
        }
        // Moved out and popped before any handler runs, so a handler may queue further events
        // without disturbing the one in hand.
        auto event = std::move(queue_.front());
        queue_.pop_front();
        if (auto* message = std::get_if<LogicMsgArgs>(&event)) {
            logic_.Invoke(*this, *message);
            return;
        }
        auto& status = std::get<StatusEvent>(event);
        // This argument carries only the full status, and the one for the callback below only the
        // simple status; the reason goes into both.
        ConnectionStatusArgs changed;
        changed.Status = status.status;
        changed.Reason = status.reason;
        // Runs before simple_ is updated: a handler that asks for the simple status here still
        // gets the previous one, while the callback below gets the new one.
        status_[kChanged].Invoke(*this, changed);
        simple_ = ConnectionStatusesHelper::Simplyfy(status.status);
        // None has the value 0, the same as kChanged, so without this test the status-changed list
        // would be invoked a second time.
        if (status.callback != Callback::None) {
            ConnectionStatusArgs args;
            args.SimpleStatus = simple_;
            args.Reason = status.reason;
            Slot(status.callback).Invoke(*this, args);
        }
    }
    ConnectionStatuses ConnectionStatus() const override { return connectionStatus_; }
    SimpleConnectionStatuses SimpleConnectionStatus() const override { return simple_; }
    std::size_t GetRemainingMessagesCount() const override { return queue_.size(); }

private:
    struct StatusEvent {
        ConnectionStatuses status;
        Callback callback;
        std::optional<std::string> reason;
    };

    static constexpr std::size_t kChanged = 0;
    using StatusList = CallbackList<ISocialClient, ConnectionStatusArgs>;
    // Must not be called with None, which would give the status-changed list.
    StatusList& Slot(Callback c) { return status_[static_cast<std::size_t>(c)]; }

    CallbackList<ISocialClient, LogicMsgArgs> logic_;
    // [0] OnConnectionStatusChanged, then one list per Callback value after None.
    StatusList status_[6];
    std::deque<std::variant<StatusEvent, LogicMsgArgs>> queue_;
    // Both start as NONE, which is not DISCONNECTED, so a Disconnect before the first poll queues
    // a closing event too.
    ConnectionStatuses connectionStatus_ = ConnectionStatuses::CONNECTION_STATUS_NONE;
    SimpleConnectionStatuses simple_ = SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
};

}  // namespace baize::net::testing
