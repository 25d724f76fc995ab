/*
 * Runs the message level of a connection on top of net_layer. Events from net_layer arrive through
 * Tracker; frames are unpacked, answered where the handshake needs it, and passed on through
 * Dispatcher. InitConnection starts the connection, OnInit sends the first message, and
 * HandleFrame answers IGM_ACCEPT with the access data. A timer drives PingTick, which shares
 * lastServerResponse_ and lastPingRequest_ with HandleFrame to spot a silent peer. Close sets
 * closed_, which stops parsing and pinging.
 */
#include "net/layer/QMsgLayer.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/log/Redactor.h"
#include "net/codec/QNetMsg.h"

namespace baize::net {

QMsgLayer::QMsgLayer(std::shared_ptr<ILogger> logger, std::uint32_t socketConnectionTimeout,
                     ICorutineLauncher& runner, bool hardcoreHandshakeMode)
    : logger_(std::move(logger)), runner_(runner), hardcore_(hardcoreHandshakeMode) {
    // Uses the member logger_, since the parameter has been moved from by now. Nothing connects
    // yet, so the listeners are in place before InitConnection can cause an event.
    net_layer = std::make_unique<QNetLayer>(logger_, Tracker, socketConnectionTimeout, runner_);
    Listen();
}

// The timer and the listeners hold callbacks that capture this, so both must be gone before the
// object is.
QMsgLayer::~QMsgLayer() {
    pingTimer_.Stop();
    Tracker.RemoveAllListeners();
}

void QMsgLayer::Listen() {
    Tracker.AddListener<QNetMessageEvent>(
        QNetMessageEvent::IN_CHUNK_READY, this,
        [this](const QNetMessageEvent& e) { OnInChunkReady(*e.Msg); });
    Tracker.AddListener<NetLayerEvent>(NetLayerEvent::DESTROY, this, [this](const NetLayerEvent&) {
        pingTimer_.Stop();
        Dispatcher.Dispatch(NetLayerEvent{NetLayerEvent::DESTROY});
    });
    Tracker.AddListener<NetLayerEvent>(NetLayerEvent::INIT, this,
                                       [this](const NetLayerEvent&) { OnInit(); });
    Tracker.AddListener<NetLayerEvent>(NetLayerEvent::PARSE, this,
                                       [this](const NetLayerEvent&) { OnParse(); });
    Tracker.AddListener<NetLayerEvent>(
        NetLayerEvent::ERROR_STATUS, this, [this](const NetLayerEvent&) {
            Dispatcher.Dispatch(NetLayerEvent{NetLayerEvent::ERROR_STATUS});
        });
}

// Accepts 5000 to 180000, both ends included; on a throw nothing has changed. The value is kept
// twice, for PingTick here and for net_layer, and the two must stay equal. The peer learns of it
// only through SyncSocketInactivityTimeout.
void QMsgLayer::SetSocketInactivityTimeout(std::uint32_t ms) {
    if (ms < 5000 || ms > 180000) {
        throw std::invalid_argument("Invalid socket timeout value.");
    }
    inactivityMs_ = ms;
    net_layer->SocketInactivityTimeout = ms;
}

void QMsgLayer::SetPingInterval(std::uint32_t ms) {
    pingTimer_.Stop();
    // The runner counts in seconds: 1500 ms becomes 1.5. OnInit installs its own timer with
    // kPingPeriod, so this interval holds only when set after that.
    const double seconds = ms / 1000.0;
    pingTimer_ = runner_.Every(
        seconds, [this] { PingTick(); }, seconds);
}

void QMsgLayer::SyncSocketInactivityTimeout() {
    net_layer->Msg()
        .WI(QNetMsg::IGM_SET_SOCKET_INACTIVITY_TIMEOUT)
        .WBUI(static_cast<std::uint64_t>(inactivityMs_))
        .A();
}

void QMsgLayer::InitConnection() {
    LogTo(logger_, "InitConnection", this);
    // Must be filled in before the handshake reaches IGM_ACCEPT, whose answer carries
    // ConnectionConfig.
    ConnectionConfig.SServerHost_server_addr_connected_by_client = net_layer->HostRaw;
    ConnectionConfig.SServerHost_server_port_connected_by_client = net_layer->PortRaw;
    net_layer->Connect();
}

void QMsgLayer::send_logic_message(const std::string& msgId, const std::string& params) {
    // Without a connection the message is logged and dropped; it is not queued, and the caller
    // gets no sign of it.
    if (!net_layer->Connected()) {
        LogTo(logger_, "Sending logic message but net_layer not connected.", this);
        engine::Log::Warning("Sending logic message but net_layer not connected.");
        return;
    }
    net_layer->Msg().WI(QNetMsg::IGM_GAME_LOGIC_MESSAGE).WT(msgId).WT(params).A();
}

void QMsgLayer::Close() {
    // Set first, so that OnParse and PingTick see the closed state from here on. The listeners go
    // last; after that, events on Tracker are no longer passed on.
    closed_ = true;
    net_layer->Close();
    pingTimer_.Stop();
    Tracker.RemoveAllListeners();
}

void QMsgLayer::SendFiller() {
    std::string filler;
    filler.reserve(10000);
    for (int i = 0; i < 1000; ++i) {
        filler += "1234567890";
    }
    net_layer->Msg().WI(QNetMsg::IGM_MESSAGE_DIALOG).WI(0).WT(filler).WI(0).A();
}

void QMsgLayer::OnInit() {
    {
        // The lock covers the writing of the whole opening sequence, so a PingTick cannot put its
        // message in between. INIT is dispatched after the block, so its handlers run without this
        // lock being held here.
        std::lock_guard lock(outChunkLock_);
        LogTo(logger_, "onInit()", this);
        socketOpened_ = true;
        pingTimer_.Stop();
        pingTimer_ = runner_.Every(
            kPingPeriod, [this] { PingTick(); }, kPingPeriod);
        if (hardcore_) {
            SendFiller();
        }
        net_layer->Msg().WI(QNetMsg::IGM_CONNECT).WI(0).WI(GameVersionNumber).WI(0).A();
        if (hardcore_) {
            SendFiller();
        }
        LogTo(logger_, "gv: " + std::to_string(GameVersionNumber), this);
    }
    Dispatcher.Dispatch(NetLayerEvent{NetLayerEvent::INIT});
}

void QMsgLayer::OnParse() {
    {
        std::lock_guard lock(outChunkLock_);
        // closed_ is tested before each Parse, so a Close during the loop ends it even when more
        // input is waiting. The PARSE event is then left out as well.
        while (!closed_ && net_layer->Msg().Parse()) {
        }
    }
    if (!closed_) {
        Dispatcher.Dispatch(NetLayerEvent{NetLayerEvent::PARSE});
    }
}

void QMsgLayer::OnInChunkReady(QNetMsgBase& msg) {
    msg.RI();  // length
    std::int32_t id = msg.RI();
    if (id != QNetMsg::IGM_COMPRESSED_MESSAGE) {
        HandleFrame(id, msg);
        return;
    }
    // Remembered so that a frame that fails to unpack can be read again from just behind its id.
    const std::size_t afterId = msg.InChunk().Position();
    QNetMsg inner(logger_);
    try {
        msg.RI();
        const std::int32_t n = msg.RI();
        auto blob = msg.RNPair(n);
        if (!blob) {
            throw FrameFormatError("compressed frame: blob length differs from its size field");
        }
        inner.InChunk().Write(*blob);
        // The limit bounds the unpacked size, whatever the compressed length claims. The result is
        // a frame of its own, with a length and an id in front.
        inner.InChunk().Uncompress(kMaxFrameSize);
        inner.RI();
        const std::int32_t innerId = inner.RI();
        // Goes to HandleFrame directly, so a compressed frame inside another is not unpacked again
        // but reported like an unknown id. An exception thrown while the inner frame is handled
        // also ends in the handlers below.
        HandleFrame(innerId, inner);
        return;
    } catch (const FrameTooLargeError& e) {
        // A decompression bomb: the stream cannot be trusted any more.
        engine::Log::Error("QMsgLayer: ", e.what());
        LogTo(logger_, e.what(), this);
        lastServerResponse_ = runner_.Now();
        Close();
        return;
    } catch (const std::exception& e) {
        engine::Log::Warning("QMsgLayer: compressed frame: ", e.what());
        LogTo(logger_, e.what(), this);
    }
    // After any other failure the frame is still delivered, under its outer id and from the start
    // of its body.
    msg.InChunk().SetPosition(afterId);
    HandleFrame(QNetMsg::IGM_COMPRESSED_MESSAGE, msg);
}

void QMsgLayer::Notify(std::int32_t id, NetParameters parameters) {
    NetMsgEvent e;
    e.Name = NetMsgEvent::MESSAGE_NOTIFY;
    e.Msgid = id;
    e.Parameters = std::move(parameters);
    Dispatcher.Dispatch(e);
}

void QMsgLayer::CloseIfConnected() {
    // A handler called by Notify may already have closed the connection, and this check avoids a
    // second Close.
    if (net_layer->Connected()) {
        Close();
    }
}

void QMsgLayer::HandleFrame(std::int32_t id, QNetMsgBase& msg) {
    // Any frame counts as a sign of life, not only a ping, and puts off the time-out in PingTick.
    lastServerResponse_ = runner_.Now();
    NetParameters p;
    switch (id) {
    case QNetMsg::IGM_ACCEPT: {
        msg.RNPair(32);
        msg.RNPair(64);
        // The crypt type is set before the answer is written, so it is already in force for
        // IGM_ACCESS.
        net_layer->Msg().SetCryptKey(ENetCryptType::ENetCryptNone);
        net_layer->Msg().WI(QNetMsg::IGM_ACCESS).W(ConnectionConfig).A();
        Notify(id, std::move(p));
        break;
    }
    case QNetMsg::IGM_PING: {
        const std::int32_t rid = msg.RI();
        const std::int32_t ttl = msg.RI();
        // An incoming ping settles the outstanding one, and PingTick may send again.
        if (lastPingRequest_ != kEarliest) {
            lastPingRequest_ = kEarliest;
        }
        p["rid"] = rid;
        // One hop is taken off: 3 is passed on as 2. From 1 down the key is left out, so handlers
        // must allow for its absence.
        if (ttl >= 2) {
            p["ttl"] = ttl - 1;
        }
        Notify(id, std::move(p));
        break;
    }
    case QNetMsg::IGM_DISCONNECT:
        // Handlers are told before the connection closes; the other closing cases keep the same
        // order.
        Notify(id, std::move(p));
        CloseIfConnected();
        break;
    case QNetMsg::IGM_CONNECTION_CLOSE:
    case QNetMsg::IGM_CONNECTION_REJECT: {
        std::string s = msg.RT();
        LogTo(logger_, "s: '" + s + "'", this);
        p["s"] = std::move(s);
        Notify(id, std::move(p));
        CloseIfConnected();
        break;
    }
    case QNetMsg::IGM_CONNECTION_ACCEPT:
    case QNetMsg::IGM_REGISTRATION_END:
        Notify(id, std::move(p));
        break;
    case QNetMsg::IGM_MESSAGE_DIALOG: {
        const std::int32_t flags = msg.RI();
        std::string s = msg.RT();
        const std::int32_t data = msg.RI();
        LogTo(logger_, "m: " + std::to_string(flags) + ", t: " + s + ", i: " + std::to_string(data),
              this);
        p["s"] = std::move(s);
        p["flags"] = flags;
        p["data"] = data;
        Notify(id, std::move(p));
        // Closes when bit 0x20 or 0x80 is set: flags 0x21 closes, 0x50 does not.
        if ((flags & 0xA0) != 0) {
            CloseIfConnected();
        }
        break;
    }
    case QNetMsg::IGM_SESSION: {
        OurInfo.R(msg);
        // The SID is registered before the log line below is written, and that line leaves it out.
        engine::Redactor::RegisterSecret(OurInfo.SID);
        ConnectionConfig.SAccess_ID = OurInfo.ID;
        ConnectionConfig.SAccess_SID = OurInfo.SID;
        LogTo(logger_,
              "id: " + std::to_string(OurInfo.ID) + "@" + OurInfo.target_location_ID +
                  ", access: " + std::to_string(OurInfo.access),
              this);
        p["player_info"] = OurInfo;
        Notify(id, std::move(p));
        break;
    }
    case QNetMsg::IGM_GAME_LOGIC_MESSAGE:
        // Hands over a pointer, not a copy. For a compressed frame it refers to a local of
        // OnInChunkReady, so handlers must read the message during the call and not keep it.
        p["msg"] = &msg;
        Notify(id, std::move(p));
        break;
    case QNetMsg::IGM_CONNECTION_RETRY: {
        const std::int32_t gamestate = msg.RI();
        const std::uint32_t host = msg.RUI();
        std::string ports = msg.RT();
        const std::int32_t group = msg.RI();
        std::string location = msg.RT();
        LogTo(logger_,
              "gID: " + std::to_string(gamestate) + ", host: " + std::to_string(host) +
                  ", ports: " + ports + ", gid: " + std::to_string(group) + ", lid: " + location,
              this);
        // Handlers get the new target as parameters and must act on it themselves; here the
        // present connection is only closed.
        p["gamestate_ID"] = gamestate;
        p["location_ID"] = std::move(location);
        p["host"] = host;
        p["ports"] = std::move(ports);
        p["group_id"] = group;
        Notify(id, std::move(p));
        CloseIfConnected();
        break;
    }
    default: {
        // Ids without a case go out twice: first as NEW_MESSAGE with the message itself, then as
        // MESSAGE_NOTIFY with the id and no parameters.
        NetMsgEvent e;
        e.Name = NetMsgEvent::NEW_MESSAGE;
        e.Msgid = id;
        e.Msg = &msg;
        Dispatcher.Dispatch(e);
        Notify(id, std::move(p));
        break;
    }
    }
}

void QMsgLayer::PingTick() {
    // Before the socket opens no frame can have arrived: the connect routine's own time-out
    // ends the attempt, so a slow or refused port fails exactly once.
    if (!socketOpened_ || closed_) {
        return;
    }
    const double now = runner_.Now();
    // Checked before the test for an outstanding ping, or an unanswered ping would hide the
    // silence for good. With 30000 ms and a last frame at 100.0, the first tick after 130.0
    // closes. Zero turns the check off.
    if (inactivityMs_ > 0 && lastServerResponse_ + inactivityMs_ / 1000.0 < now) {
        Close();
        return;
    }
    // Any value but kEarliest means a ping is still unanswered, so at most one is under way.
    if (lastPingRequest_ != kEarliest) {
        return;
    }
    if (net_layer->Connected()) {
        lastPingRequest_ = now;
        std::lock_guard lock(outChunkLock_);
        net_layer->Msg().WI(QNetMsg::IGM_PING).WI(0).WI(0).A();
    }
}

}  // namespace baize::net
