#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/ICorutineLauncher.h"
#include "net/codec/NetRecords.h"
#include "net/events/EventDispatcher.h"
#include "net/log/ThreadSafeLogger.h"
#include "net/logic/LogicBase.h"
#include "net/logic/MainFrameConnection.h"

namespace baize::net {

// The library's facade: one connection with a login ticket, game messages both ways, and the
// manager's reports republished as "connection_status" and "game_logic_message".
class SocialClient {
public:
    explicit SocialClient(std::shared_ptr<ILoggerChannel> loggerChannel = nullptr);
    virtual ~SocialClient();
    SocialClient(const SocialClient&) = delete;
    SocialClient& operator=(const SocialClient&) = delete;

    virtual std::string Version() const { return "1.1"; }
    // A location connection (table or cup); the ticket's target id is 0.
    virtual void Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                      const std::string& ports, bool secured, std::int32_t player_id,
                      const std::string& target_location_id, const std::string& sid,
                      std::int32_t group_id, bool reconnectable,
                      std::uint32_t socketInactivityTimoutMsec);
    // A game-state connection; the target location is empty.
    virtual void Init(ICorutineLauncher& corutineLauncher, const std::string& host,
                      const std::string& ports, bool secured, std::int32_t player_id,
                      std::int32_t target_gamestate_id, const std::string& sid,
                      std::int32_t group_id, bool reconnectable,
                      std::uint32_t socketInactivityTimoutMsec);
    virtual void SendLogicMessage(const std::string& msg_id, const std::string& parameters);
    virtual void Disconnect();

    const SPlayerInfo& OurInfo() const { return our_info; }
    LogicBase* Logic() { return logic.get(); }
    MainFrameConnection* ConnectionService() { return connection_service.get(); }

    // Tests swap the message layer's socket.
    void SetLayerFactory(LogicBase::LayerFactory factory) { layerFactory_ = std::move(factory); }

protected:
    EventDispatcher dispatcher;

private:
    void Connect(ICorutineLauncher& runner, ConnectionData data);
    void OnMessageNotify(const NetMsgEvent& e);
    void OnConnectionStatus(const UIEvent& e);

    std::shared_ptr<ThreadSafeLogger> logger;
    std::shared_ptr<MainFrameConnection> connection_service;
    std::shared_ptr<LogicBase> logic;
    SPlayerInfo our_info;
    ICorutineLauncher* runner_ = nullptr;
    // Set when the launcher is shared-owned: the connection objects refer to it to their end.
    std::shared_ptr<ICorutineLauncher> runnerKeepAlive_;
    LogicBase::LayerFactory layerFactory_;
};

}  // namespace baize::net
