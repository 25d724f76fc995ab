/*
 * Puts a stable object between the connection state machine and the message layers, which are
 * replaced from attempt to attempt. Listeners on Dispatcher therefore survive init_msg_layer,
 * while pointers from msg_layer() do not. The launcher is held by reference and must outlive this
 * object.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/ICorutineLauncher.h"
#include "net/events/EventDispatcher.h"
#include "net/layer/QMsgLayer.h"
#include "net/log/ILogger.h"
#include "net/logic/ConnectionStatuses.h"

namespace baize::net {

// Owns the current message layer, turns its socket events into socket statuses and starts one
// attempt to one host and port with the access ticket.
class LogicBase : public ILoggerSource {
public:
    // Sent as an integer under "status" in SOCKET_STATUS events and compared by number in
    // MainFrameConnection.
    enum ESocketStatuses : std::int32_t { ESS_CONNECTED = 1, ESS_ERROR = 2, ESS_CLOSED_GENTLY = 3 };

    using LayerFactory = std::function<std::shared_ptr<QMsgLayer>(
        std::shared_ptr<ILogger>, std::uint32_t, ICorutineLauncher&, bool)>;

    // Without a factory, real QMsgLayer objects are created.
    LogicBase(std::shared_ptr<ILogger> logger, ICorutineLauncher& runner,
              LayerFactory factory = nullptr);
    ~LogicBase() override;
    LogicBase(const LogicBase&) = delete;
    LogicBase& operator=(const LogicBase&) = delete;

    std::string ClassName() const override { return "LogicBase"; }

    void init_msg_layer(bool hardcoreHandshakeMode, std::uint32_t socketConnectionTimeout);
    void connect(const std::string& host, std::uint16_t port, std::int32_t groupId, bool secured,
                 const ConnectionData& connectionData);
    void close();
    void sync_socket_inactivity_timout();

    // Still owned here; fetch it again after init_msg_layer, because the old layer is handed to
    // the runner for release.
    QMsgLayer* msg_layer() { return msgLayer_.get(); }
    ICorutineLauncher& Runner() { return runner_; }
    // Port of the latest attempt; MainFrameConnection remembers it as the last good port once the
    // socket opens.
    std::uint16_t Port = 0;
    ConnectionData Data;
    EventDispatcher Dispatcher;

private:
    void Detach();
    void PublishSocketStatus(ESocketStatuses status);

    std::shared_ptr<ILogger> logger_;
    ICorutineLauncher& runner_;
    LayerFactory factory_;
    std::shared_ptr<QMsgLayer> msgLayer_;
};

}  // namespace baize::net
