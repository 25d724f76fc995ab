/*
 * Declares the state that lets one logical connection go through several socket attempts.
 * connection_status holds the internal step, while dispatch_connection_status takes
 * ConnectionStatuses, a separate type for what is published. availablePorts_, portsHost_ and
 * portsGroup_ describe one target and have to change together. last_connected_port is static, so a
 * value stored through one connection is seen by the others.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ICorutineLauncher.h"
#include "net/events/EventDispatcher.h"
#include "net/events/NetEvents.h"
#include "net/log/ILogger.h"
#include "net/logic/ConnectionStatuses.h"
#include "net/logic/LogicBase.h"

namespace baize::net {

// The connection's state machine: port choice, handshake progress, redirects, the reconnection
// budget, and the published connection status.
class MainFrameConnection : public ILoggerSource {
public:
    // The values are grouped by tens: 10 while connecting, 20 to 23 once the socket is connected,
    // 30 to 33 for an ended connection. CLOSED_GENTLY is 33, so a test such as status >= 30
    // catches a gentle close along with the failures.
    enum EInternalStatuses : std::int32_t {
        INTERNAL_CONNECTION_STATUS_NONE = 0,
        INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET = 10,
        INTERNAL_CONNECTION_STATUS_CONNECTED_SOCKET = 20,
        INTERNAL_CONNECTION_STATUS_ACCEPTED_SOCKET = 21,
        INTERNAL_CONNECTION_STATUS_CREDENTIALS_VALIDATED = 22,
        INTERNAL_CONNECTION_STATUS_IN_CORRECT_GROUP = 23,
        INTERNAL_CONNECTION_STATUS_FAILURE_CREDENTIALS_REJECTED = 30,
        INTERNAL_CONNECTION_STATUS_FAILURE_AFTER_CREDENTIALS_VALIDATED = 31,
        INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR = 32,
        INTERNAL_CONNECTION_STATUS_CLOSED_GENTLY = 33,
    };

    static constexpr std::int32_t MAX_RECONNECT_ATTEMPTS = 3;

    MainFrameConnection(std::shared_ptr<ILogger> logger, ConnectionData connectionData);
    ~MainFrameConnection() override;
    MainFrameConnection(const MainFrameConnection&) = delete;
    MainFrameConnection& operator=(const MainFrameConnection&) = delete;

    std::string ClassName() const override { return "MainFrameConnection"; }

    void connect(LogicBase& logic);
    void finalizeConnectionProcedure();

    EInternalStatuses connection_status = INTERNAL_CONNECTION_STATUS_NONE;
    std::uint16_t currentPort = 0;
    std::int32_t RemainingReconnects() const { return remainingReconnects_; }
    // The reference is to the live list, so it follows later changes and ends with this object;
    // copy it to keep a snapshot.
    const std::vector<std::string>& AvailablePorts() const { return availablePorts_; }

    // Shared by every connection of the process.
    static std::int32_t last_connected_port;

    EventDispatcher dispatcher;

    // The port list order that port choice uses; exposed for tests.
    static std::vector<std::string> OrderPorts(const std::string& ports, std::int32_t lastPort);

private:
    struct Redirect {
        std::string host;
        std::string ports;
        std::int32_t group;
    };

    void on_net_msg_notify(const NetMsgEvent& e);
    void on_socket_status(std::int32_t status);
    void dispatch_connection_status(ConnectionStatuses status);
    // Takes the next valid untried port; nothing when none is left.
    std::optional<std::uint16_t> NextPort();
    std::optional<std::uint16_t> ChoosePort(const std::string& ports);
    bool TargetsThisConnection(const NetMsgEvent& e) const;
    // The host comes as a 32-bit number here, while Redirect and Attempt carry it as text.
    bool RedirectHostAllowed(std::uint32_t host) const;
    void Attempt(const std::string& host, std::uint16_t port, std::int32_t group);
    void StoreReason(const NetMsgEvent& e);

    std::shared_ptr<ILogger> logger_;
    ConnectionData connectionData_;
    ConnectionStatuses lastDispatched_ = ConnectionStatuses::CONNECTION_STATUS_NONE;
    std::vector<std::string> availablePorts_;
    LogicBase* currentLogic_ = nullptr;
    std::int32_t remainingReconnects_ = 0;
    // Empty means no redirect is stored. Host, ports and group sit in one value, so they can be
    // set or cleared in one step.
    std::optional<Redirect> retryConnection_;
    std::string lastDisconnectionMessage_;
    // Host and group that untried ports belong to: the redirect's after a redirect.
    std::string portsHost_;
    std::int32_t portsGroup_ = 0;
    ICorutineLauncher::Handle reconnectTimer_;
};

}  // namespace baize::net
