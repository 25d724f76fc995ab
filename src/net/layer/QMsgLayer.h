/*
 * Bundles what one connection attempt needs: the access ticket in ConnectionConfig, the timing
 * settings, and an owned QNetLayer that carries the bytes. LogicBase fills the ticket, sets host,
 * port and security on net_layer, sets the inactivity time-out and ping interval, and calls
 * InitConnection last. Results come back as events on Dispatcher, where LogicBase registers its
 * listeners as soon as it has created the layer. For a further attempt LogicBase swaps in a fresh
 * layer.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "net/ICorutineLauncher.h"
#include "net/codec/NetRecords.h"
#include "net/events/EventDispatcher.h"
#include "net/events/NetEvents.h"
#include "net/layer/QNetLayer.h"
#include "net/log/ILogger.h"

namespace baize::net {

// Speaks the protocol over one connection attempt: handshake, keep-alive, inactivity, compressed
// frames and per-id handling, reported upward as events on Dispatcher.
class QMsgLayer : public ILoggerSource {
public:
    static constexpr std::int32_t GameVersionNumber = 16777473;
    static constexpr double kPingPeriod = 3.0;

    QMsgLayer(std::shared_ptr<ILogger> logger, std::uint32_t socketConnectionTimeout,
              ICorutineLauncher& runner, bool hardcoreHandshakeMode);
    ~QMsgLayer() override;
    QMsgLayer(const QMsgLayer&) = delete;
    QMsgLayer& operator=(const QMsgLayer&) = delete;

    std::string ClassName() const override { return "QMsgLayer"; }

    // 5000..180000 ms; anything else throws std::invalid_argument("Invalid socket timeout value.").
    void SetSocketInactivityTimeout(std::uint32_t ms);
    void SetPingInterval(std::uint32_t ms);
    void SyncSocketInactivityTimeout();
    void InitConnection();
    void send_logic_message(const std::string& msgId, const std::string& params);
    void Close();

    // These three setters forward straight to net_layer without a check, so net_layer must not be
    // null when they are called.
    void SetHost(const std::string& host) { net_layer->SetHost(host); }
    void SetPort(std::uint16_t port) { net_layer->SetPort(port); }
    void SetSecured(bool secured) { net_layer->SetSecured(secured); }

    bool HardcoreHandshakeMode() const { return hardcore_; }
    std::uint32_t SocketInactivityTimeout() const { return inactivityMs_; }

    std::unique_ptr<QNetLayer> net_layer;
    STicketConnection ConnectionConfig;
    SPlayerInfo OurInfo;
    EventDispatcher Tracker;
    EventDispatcher Dispatcher;

private:
    // Lies before any real clock value: a finite time minus negative infinity is positive
    // infinity, so a stamp still holding it cannot be mistaken for a recent one.
    static constexpr double kEarliest = -std::numeric_limits<double>::infinity();

    void Listen();
    void OnInit();
    void OnParse();
    void OnInChunkReady(QNetMsgBase& msg);
    void HandleFrame(std::int32_t id, QNetMsgBase& msg);
    void Notify(std::int32_t id, NetParameters parameters);
    void CloseIfConnected();
    void PingTick();
    void SendFiller();

    std::shared_ptr<ILogger> logger_;
    // Held by reference, so the launcher must outlive this layer.
    ICorutineLauncher& runner_;
    // Recursive, so a thread that already holds it can lock it again without blocking itself.
    std::recursive_mutex outChunkLock_;
    bool hardcore_;
    bool socketOpened_ = false;
    bool closed_ = false;
    ICorutineLauncher::Handle pingTimer_;
    double lastServerResponse_ = kEarliest;
    double lastPingRequest_ = kEarliest;
    std::uint32_t inactivityMs_ = 0;
};

}  // namespace baize::net
