/*
 * Keeps one message layer alive at a time and relays its events to the Dispatcher of this object.
 * Socket-level events are translated into a SOCKET_STATUS event, while message and UI events pass
 * through unchanged. The constructor already creates a layer, so connect can be called at once;
 * for a further attempt the owner calls init_msg_layer first and then connect.
 */
#include "net/logic/LogicBase.h"

#include <cmath>

#include "engine/log/Redactor.h"

namespace baize::net {

LogicBase::LogicBase(std::shared_ptr<ILogger> logger, ICorutineLauncher& runner,
                     LayerFactory factory)
    : logger_(std::move(logger)), runner_(runner), factory_(std::move(factory)) {
    if (!factory_) {
        factory_ = [](std::shared_ptr<ILogger> l, std::uint32_t timeout, ICorutineLauncher& r,
                      bool hardcore) {
            return std::make_shared<QMsgLayer>(std::move(l), timeout, r, hardcore);
        };
    }
    init_msg_layer(false, 5000);
}

LogicBase::~LogicBase() {
    Detach();
}

void LogicBase::Detach() {
    if (msgLayer_) {
        // Listeners go before Close, so whatever the discarded layer raises while closing is not
        // taken for an event of its successor.
        msgLayer_->Dispatcher.RemoveAllListeners();
        msgLayer_->Close();
        // The old layer may be the one whose event is being handled right now.
        runner_.Retire(std::move(msgLayer_));
    }
}

void LogicBase::PublishSocketStatus(ESocketStatuses status) {
    UIEvent e{UIEvent::SOCKET_STATUS, {}, nullptr};
    e.data["status"] = static_cast<std::int32_t>(status);
    Dispatcher.Dispatch(e);
}

// Replaces the layer, and with it the ticket and timing settings, which connect fills in again.
void LogicBase::init_msg_layer(bool hardcoreHandshakeMode, std::uint32_t socketConnectionTimeout) {
    Detach();
    msgLayer_ = factory_(logger_, socketConnectionTimeout, runner_, hardcoreHandshakeMode);
    auto& d = msgLayer_->Dispatcher;
    d.AddListener<NetLayerEvent>(NetLayerEvent::INIT, this, [this](const NetLayerEvent&) {
        LogTo(logger_, "on_init()", this);
        PublishSocketStatus(ESS_CONNECTED);
    });
    d.AddListener<NetLayerEvent>(NetLayerEvent::ERROR_STATUS, this, [this](const NetLayerEvent&) {
        LogTo(logger_, "on_error()", this);
        PublishSocketStatus(ESS_ERROR);
    });
    // A destroyed connection is reported as ESS_ERROR just like a failed one, so receivers must
    // cope with two error reports for one break.
    d.AddListener<NetLayerEvent>(NetLayerEvent::DESTROY, this, [this](const NetLayerEvent&) {
        LogTo(logger_, "on_destroy()", this);
        PublishSocketStatus(ESS_ERROR);
    });
    for (const char* name : {NetMsgEvent::MESSAGE_NOTIFY, NetMsgEvent::NEW_MESSAGE}) {
        d.AddListener<NetMsgEvent>(name, this,
                                   [this](const NetMsgEvent& e) { Dispatcher.Dispatch(e); });
    }
    for (const char* name :
         {UIEvent::CONNECTION_STATUS, UIEvent::GAME_LOGIC_MESSAGE, UIEvent::SOCKET_STATUS}) {
        d.AddListener<UIEvent>(name, this, [this](const UIEvent& e) { Dispatcher.Dispatch(e); });
    }
}

void LogicBase::connect(const std::string& host, std::uint16_t port, std::int32_t groupId,
                        bool secured, const ConnectionData& connectionData) {
    Data = connectionData;
    Port = port;
    LogTo(logger_, "CONNECTING....", this);
    // Registered before the session value is copied into the ticket and before the attempt starts.
    engine::Redactor::RegisterSecret(connectionData.Sid);
    auto& ticket = msgLayer_->ConnectionConfig;
    ticket.SAccess_ID = connectionData.Id;
    ticket.SAccess_target_ID = connectionData.TargetId;
    ticket.SAccess_target_location_ID = connectionData.TargetLocationId;
    ticket.SAccess_SID = connectionData.Sid;
    ticket.SAccess_Group_ID = groupId;
    const std::string target = connectionData.TargetLocationId.empty()
                                   ? std::to_string(connectionData.TargetId)
                                   : connectionData.TargetLocationId;
    LogTo(logger_,
          "Target id is " + target + ", group: " + std::to_string(groupId) + ", host: " + host +
              ", port: " + std::to_string(port),
          this);
    msgLayer_->net_layer->SetHost(host);
    msgLayer_->net_layer->SetPort(port);
    msgLayer_->net_layer->SetSecured(secured);
    const std::uint32_t ms = connectionData.SocketInactivityTimeoutMsec;
    // Throws for a value out of range. This happens before InitConnection, so no connection is
    // started with a bad setting.
    msgLayer_->SetSocketInactivityTimeout(ms);
    // The ping interval is the whole-number square root of the time-out in seconds: 10000 ms gives
    // 10, root 3.16, cut to 3, so 3000 ms. Pings thus come well within the inactivity limit; the
    // smallest accepted time-out, 5000 ms, gives 2000 ms.
    const auto seconds = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(ms / 1000)));
    msgLayer_->SetPingInterval(seconds * 1000);
    msgLayer_->InitConnection();
}

// The status is published before the layer closes. MainFrameConnection reacts by removing its
// listeners, so errors raised by the closing socket do not start a reconnect.
void LogicBase::close() {
    PublishSocketStatus(ESS_CLOSED_GENTLY);
    if (msgLayer_) {
        msgLayer_->Close();
    }
}

void LogicBase::sync_socket_inactivity_timout() {
    if (msgLayer_) {
        msgLayer_->SyncSocketInactivityTimeout();
    }
}

}  // namespace baize::net
