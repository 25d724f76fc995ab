/*
 * Pairs a connection manager with a logic object and republishes their reports through the
 * protected dispatcher. Both Init overloads pack their arguments into ConnectionData for Connect,
 * which retires the old pair, builds a new one, adds the listeners and starts connecting.
 * OnMessageNotify forwards game messages and stores the player info of a session message;
 * OnConnectionStatus adds that info to a ready status, so the session message has to arrive first
 * for the ids to be filled in.
 */
#include "net/client/SocialClient.h"

#include "net/codec/QNetMsg.h"

namespace baize::net {

SocialClient::SocialClient(std::shared_ptr<ILoggerChannel> loggerChannel)
    : logger(std::make_shared<ThreadSafeLogger>()) {
    // Without a channel the logger still exists, so the connection objects get a non-null one
    // either way.
    if (loggerChannel) {
        logger->AddChannel(std::move(loggerChannel));
    }
}

SocialClient::~SocialClient() {
    // Release the connection objects while their runner still exists; detach first so nothing
    // reports into a half-destroyed client.
    if (connection_service) {
        connection_service->dispatcher.RemoveAllListeners();
    }
    if (logic) {
        logic->Dispatcher.RemoveAllListeners();
    }
    connection_service.reset();
    logic.reset();
}

void SocialClient::Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                        const std::string& ports, bool secured, std::int32_t player_id,
                        const std::string& target_location_id, const std::string& sid,
                        std::int32_t group_id, bool reconnectable,
                        std::uint32_t socketInactivityTimoutMsec) {
    Connect(corutineLauncher,
            ConnectionData{host, ports, secured, player_id, 0, target_location_id, sid, group_id,
                           reconnectable, socketInactivityTimoutMsec});
}

void SocialClient::Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                        const std::string& ports, bool secured, std::int32_t player_id,
                        std::int32_t target_gamestate_id, const std::string& sid,
                        std::int32_t group_id, bool reconnectable,
                        std::uint32_t socketInactivityTimoutMsec) {
    Connect(corutineLauncher,
            ConnectionData{host, ports, secured, player_id, target_gamestate_id, "", sid, group_id,
                           reconnectable, socketInactivityTimoutMsec});
}

void SocialClient::Connect(ICorutineLauncher& runner, ConnectionData data) {
    // The previous objects may be on the stack of the callback that reconnects; they release
    // in the old order (logic, then manager), then the launcher they ran on.
    struct Previous {
        // Members are destroyed in reverse order of declaration, so logic goes first and the
        // launcher last. Reordering these lines changes the release order.
        std::shared_ptr<ICorutineLauncher> launcher;
        std::shared_ptr<MainFrameConnection> service;
        std::shared_ptr<LogicBase> logic;
    };
    auto previous = std::make_shared<Previous>();
    // Reconnecting on the same shared launcher leaves the reference in place. For a launcher that
    // no shared_ptr owns, lock() gives null, and keeping it alive is left to the caller.
    if (runnerKeepAlive_.get() != &runner) {
        previous->launcher = std::move(runnerKeepAlive_);
        runnerKeepAlive_ = runner.weak_from_this().lock();
    }
    runner_ = &runner;
    if (logic) {
        // The old object may live on until the retired bundle is released, so it is detached now
        // and cannot report into the new connection.
        logic->Dispatcher.RemoveAllListeners();
        previous->logic = std::move(logic);
    }
    logic = std::make_shared<LogicBase>(logger, runner, layerFactory_);
    if (connection_service) {
        connection_service->dispatcher.RemoveAllListeners();
        previous->service = std::move(connection_service);
    }
    // On the first Init there is nothing to hand over.
    if (previous->launcher || previous->service || previous->logic) {
        runner.Retire(std::move(previous));
    }
    connection_service = std::make_shared<MainFrameConnection>(logger, std::move(data));
    // Both listeners are added before connect(), so a status reported while it runs is not missed.
    connection_service->dispatcher.AddListener<UIEvent>(
        UIEvent::CONNECTION_STATUS, this, [this](const UIEvent& e) { OnConnectionStatus(e); });
    logic->Dispatcher.AddListener<NetMsgEvent>(
        NetMsgEvent::MESSAGE_NOTIFY, this, [this](const NetMsgEvent& e) { OnMessageNotify(e); });
    // Otherwise a ready status that comes before the new session message would carry the ids of
    // the previous session.
    our_info.Zero();
    connection_service->connect(*logic);
}

void SocialClient::SendLogicMessage(const std::string& msg_id, const std::string& parameters) {
    // Before the first Init, or while there is no message layer, the message is dropped without an
    // error.
    if (logic && logic->msg_layer() != nullptr) {
        logic->msg_layer()->send_logic_message(msg_id, parameters);
    }
}

// Both objects stay in place with their listeners attached, so statuses reported during the
// shutdown still reach the dispatcher. The next Init replaces them.
void SocialClient::Disconnect() {
    if (logic) {
        logic->close();
    }
    if (connection_service) {
        connection_service->finalizeConnectionProcedure();
    }
}

void SocialClient::OnMessageNotify(const NetMsgEvent& e) {
    if (e.Msgid == QNetMsg::IGM_GAME_LOGIC_MESSAGE) {
        // Get returns a pointer to the stored value, which is itself a pointer, so both levels
        // need a null test.
        auto* const* msg = e.Get<QNetMsgBase*>("msg");
        if (msg == nullptr || *msg == nullptr) {
            return;
        }
        UIEvent out{UIEvent::GAME_LOGIC_MESSAGE, {}, nullptr};
        // The two RT() calls yield different fields of the same message, name first, so they must
        // stay separate statements in this order.
        std::string name = (*msg)->RT();
        std::string params = (*msg)->RT();
        out.data["msg_id"] = std::move(name);
        out.data["params"] = std::move(params);
        dispatcher.Dispatch(out);
    } else if (e.Msgid == QNetMsg::IGM_SESSION) {
        if (const auto* info = e.Get<SPlayerInfo>("player_info")) {
            our_info = *info;
        } else {
            // A session message without player info clears the old data rather than leaving it to
            // be reported.
            our_info.Zero();
        }
    }
}

void SocialClient::OnConnectionStatus(const UIEvent& e) {
    // The ids go into a copy, as the incoming event is const. Other statuses pass through
    // unchanged.
    UIEvent out = e;
    const auto* status = e.Get<std::int32_t>("status");
    if (status &&
        *status == static_cast<std::int32_t>(ConnectionStatuses::CONNECTION_STATUS_READY)) {
        out.data["user_id"] = our_info.ID;
        out.data["gamestate_ID"] = our_info.target_ID;
        out.data["access"] = our_info.access;
    }
    dispatcher.Dispatch(out);
}

}  // namespace baize::net
