/*
 * Drives one logical connection through socket, login and group registration, and decides what
 * follows a failure. Message notifications move connection_status forward, and socket statuses
 * report that a socket opened, broke or was closed. After a break the choices are, in order: a
 * stored redirect, the next untried port, a reconnect if any remain, and finally DISCONNECTED.
 * Each new attempt needs a fresh message layer from LogicBase before Attempt is called. Outside
 * listeners hear of changes through dispatch_connection_status, which filters repeats.
 */
#include "net/logic/MainFrameConnection.h"

#include <charconv>

#include "engine/log/Log.h"
#include "net/codec/QNetMsg.h"

namespace baize::net {

// Static, so a port that worked for one connection is tried first by later ones as well; 0 means
// none is known yet.
std::int32_t MainFrameConnection::last_connected_port = 0;

namespace {

// Entries keep their blanks in the list; the number itself may be surrounded by them.
std::optional<std::uint16_t> ParsePort(const std::string& entry) {
    const auto first = entry.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string text = entry.substr(first, entry.find_last_not_of(" \t") - first + 1);
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number from 1 to 65535: "80x" stops early, "70000" is too large,
    // and "+80" is refused because from_chars takes no plus sign.
    if (ec != std::errc() || ptr != end || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Empty pieces are kept: "80,,443" gives three entries and an empty text gives one. NextPort later
// skips those that are not ports.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the length is huge and substr cuts it to the rest of the text.
        out.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return out;
        }
        start = comma + 1;
    }
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

std::string DottedHost(std::uint32_t host) {
    return std::to_string(host & 0xFF) + "." + std::to_string((host >> 8) & 0xFF) + "." +
           std::to_string((host >> 16) & 0xFF) + "." + std::to_string((host >> 24) & 0xFF);
}

}  // namespace

MainFrameConnection::MainFrameConnection(std::shared_ptr<ILogger> logger,
                                         ConnectionData connectionData)
    : logger_(std::move(logger)), connectionData_(std::move(connectionData)) {}

// The logic may already be gone; its owner detaches both before releasing either.
MainFrameConnection::~MainFrameConnection() {
    // The timer's callback captures this, so it must not fire after destruction.
    reconnectTimer_.Stop();
}

// Moves the entry for lastPort to the front and keeps the others in order. "80, 443,8080" with 443
// becomes " 443", "80", "8080". A lastPort of 0, or one not in the list, changes nothing.
std::vector<std::string> MainFrameConnection::OrderPorts(const std::string& ports,
                                                         std::int32_t lastPort) {
    auto list = Split(ports);
    if (lastPort > 0) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto p = ParsePort(list[i]);
            if (p && *p == lastPort) {
                // Copied first, because erase destroys the element; the loop then ends, so a
                // duplicate further on stays where it is.
                auto entry = list[i];
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                list.insert(list.begin(), entry);
                break;
            }
        }
    }
    return list;
}

// Removes entries as it goes, so a port is offered once per listing; an empty result means the
// list is used up.
std::optional<std::uint16_t> MainFrameConnection::NextPort() {
    // Entries that are not port numbers are skipped.
    while (!availablePorts_.empty()) {
        const std::string entry = availablePorts_.front();
        availablePorts_.erase(availablePorts_.begin());
        if (auto p = ParsePort(entry)) {
            return p;
        }
        engine::Log::Warning("MainFrameConnection: skipping port entry '", entry, "'");
    }
    return std::nullopt;
}

std::optional<std::uint16_t> MainFrameConnection::ChoosePort(const std::string& ports) {
    availablePorts_ = OrderPorts(ports, last_connected_port);
    return NextPort();
}

// The logic is borrowed, not owned, and must stay alive until finalizeConnectionProcedure lets go
// of it. Both listeners are in place before the attempt starts, so its first events are not
// missed.
void MainFrameConnection::connect(LogicBase& logic) {
    auto port = ChoosePort(connectionData_.Ports);
    currentLogic_ = &logic;
    logic.Dispatcher.AddListener<NetMsgEvent>(
        NetMsgEvent::MESSAGE_NOTIFY, this, [this](const NetMsgEvent& e) { on_net_msg_notify(e); });
    logic.Dispatcher.AddListener<UIEvent>(UIEvent::SOCKET_STATUS, this, [this](const UIEvent& e) {
        if (auto s = e.Get<std::int32_t>("status")) {
            on_socket_status(*s);
        }
    });
    connection_status = INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET;
    // A redirect left over from an earlier run must not divert this one.
    retryConnection_.reset();
    portsHost_ = connectionData_.Host;
    portsGroup_ = connectionData_.GroupId;
    dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_CONNECTING);
    // With no usable port, listeners still see CONNECTING first and then DISCONNECTED, and no
    // socket is opened.
    if (!port) {
        connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR;
        dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
        return;
    }
    currentPort = *port;
    Attempt(connectionData_.Host, currentPort, connectionData_.GroupId);
}

void MainFrameConnection::Attempt(const std::string& host, std::uint16_t port, std::int32_t group) {
    if (currentLogic_ == nullptr) {
        return;
    }
    try {
        currentLogic_->connect(host, port, group, connectionData_.Secured, connectionData_);
    } catch (const std::exception& e) {
        // An unusable setting (an inactivity time-out out of range) ends the connection.
        engine::Log::Error("MainFrameConnection: ", e.what());
        connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR;
        // The same settings would fail again, so no reconnects are left to spend on them.
        remainingReconnects_ = 0;
        dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
    }
}

// Stops a pending reconnect and detaches from the logic. Later socket errors then have no logic to
// act on, and calling it twice does no harm because the pointer is checked.
void MainFrameConnection::finalizeConnectionProcedure() {
    reconnectTimer_.Stop();
    if (currentLogic_ != nullptr) {
        currentLogic_->Dispatcher.RemoveListener<NetMsgEvent>(NetMsgEvent::MESSAGE_NOTIFY, this);
        currentLogic_->Dispatcher.RemoveListener<UIEvent>(UIEvent::SOCKET_STATUS, this);
        currentLogic_ = nullptr;
    }
    connection_status = INTERNAL_CONNECTION_STATUS_NONE;
}

void MainFrameConnection::StoreReason(const NetMsgEvent& e) {
    // A message without text leaves the earlier reason in place.
    if (auto s = e.Get<std::string>("s")) {
        lastDisconnectionMessage_ = *s;
    }
}

bool MainFrameConnection::TargetsThisConnection(const NetMsgEvent& e) const {
    const auto* location = e.Get<std::string>("location_ID");
    const auto* gamestate = e.Get<std::int32_t>("gamestate_ID");
    // A missing location is treated like an empty one.
    const std::string loc = location ? *location : "";
    if (loc == connectionData_.TargetLocationId) {
        return true;
    }
    if (loc.empty() && gamestate && *gamestate == connectionData_.TargetId) {
        return true;
    }
    // Also accepts the target spelled as a location, so for TargetId 42 the text "gamestate.42"
    // matches.
    return loc == "gamestate." + std::to_string(connectionData_.TargetId);
}

bool MainFrameConnection::RedirectHostAllowed(std::uint32_t host) const {
    const std::uint32_t first = host & 0xFF;
    if (host == 0 || host == 0xFFFFFFFFu || (first >= 224 && first <= 239) || first == 0) {
        return false;
    }
    if (first == 127) {
        return IsLoopbackHost(connectionData_.Host);
    }
    return true;
}

// Advances the login one stage at a time: accepted, credentials validated, in the correct group. A
// message that arrives in the wrong stage does not move the state, so an early IGM_SESSION is
// ignored until IGM_ACCEPT has been seen.
void MainFrameConnection::on_net_msg_notify(const NetMsgEvent& e) {
    LogTo(logger_, "omn(" + std::to_string(e.Msgid) + ")", this);
    const auto s = connection_status;
    // Relies on the enumerators from CONNECTED_SOCKET to IN_CORRECT_GROUP being numbered in login
    // order. A socket failure counts too, so a closing message handled after the break can still
    // be taken into account.
    const bool inSession = (s >= INTERNAL_CONNECTION_STATUS_CONNECTED_SOCKET &&
                            s <= INTERNAL_CONNECTION_STATUS_IN_CORRECT_GROUP) ||
                           s == INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR;
    switch (e.Msgid) {
    case QNetMsg::IGM_ACCEPT:
        if (s == INTERNAL_CONNECTION_STATUS_CONNECTED_SOCKET) {
            connection_status = INTERNAL_CONNECTION_STATUS_ACCEPTED_SOCKET;
        }
        break;
    case QNetMsg::IGM_SESSION:
        if (s == INTERNAL_CONNECTION_STATUS_ACCEPTED_SOCKET) {
            connection_status = INTERNAL_CONNECTION_STATUS_CREDENTIALS_VALIDATED;
        }
        break;
    case QNetMsg::IGM_REGISTRATION_END:
        if (currentLogic_ != nullptr) {
            currentLogic_->sync_socket_inactivity_timout();
        }
        if (s == INTERNAL_CONNECTION_STATUS_CREDENTIALS_VALIDATED) {
            connection_status = INTERNAL_CONNECTION_STATUS_IN_CORRECT_GROUP;
            // A completed registration refills the reconnect budget, so each successful login
            // starts with the full number again.
            remainingReconnects_ = connectionData_.Reconnectable ? MAX_RECONNECT_ATTEMPTS : 0;
            dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_READY);
        }
        break;
    case QNetMsg::IGM_CONNECTION_CLOSE:
        if (inSession) {
            // The server ended the session on purpose, so the socket error that follows must not
            // start a reconnect.
            remainingReconnects_ = 0;
            StoreReason(e);
            connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_CREDENTIALS_REJECTED;
            dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
        }
        break;
    case QNetMsg::IGM_CONNECTION_REJECT:
        // Also accepted after a socket failure: the more specific BAD_CREDENTIALS can then still
        // follow a DISCONNECTED already reported.
        if (s == INTERNAL_CONNECTION_STATUS_ACCEPTED_SOCKET ||
            s == INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR) {
            remainingReconnects_ = 0;
            StoreReason(e);
            connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_CREDENTIALS_REJECTED;
            dispatch_connection_status(
                ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS);
        }
        break;
    case QNetMsg::IGM_MESSAGE_DIALOG: {
        const auto* flags = e.Get<std::int32_t>("flags");
        // Either of the two bits is enough: 0x20 and 0x80 match, 0x40 does not. No status is sent
        // here; the stored reason goes out with the DISCONNECTED that the next socket error
        // brings.
        if (flags && (*flags & 0xA0) != 0 && inSession) {
            remainingReconnects_ = 0;
            StoreReason(e);
            connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_AFTER_CREDENTIALS_VALIDATED;
        }
        break;
    }
    case QNetMsg::IGM_CONNECTION_RETRY:
        if (s == INTERNAL_CONNECTION_STATUS_CREDENTIALS_VALIDATED ||
            s == INTERNAL_CONNECTION_STATUS_IN_CORRECT_GROUP) {
            if (!TargetsThisConnection(e)) {
                break;
            }
            const auto* host = e.Get<std::uint32_t>("host");
            const auto* ports = e.Get<std::string>("ports");
            const auto* group = e.Get<std::int32_t>("group_id");
            if (!host || !ports || !group) {
                break;
            }
            if (!RedirectHostAllowed(*host)) {
                engine::Log::Warning("MainFrameConnection: redirect to ", DottedHost(*host),
                                     " refused");
                break;
            }
            // Merely stored. The move happens in on_socket_status when the current socket reports
            // an error, and a later valid redirect replaces this one.
            retryConnection_ = Redirect{DottedHost(*host), *ports, *group};
        }
        break;
    default:
        break;
    }
}

// Handles a socket that opened, failed or was closed on request. Unknown values are ignored.
void MainFrameConnection::on_socket_status(std::int32_t status) {
    LogTo(logger_, "oss(" + std::to_string(status) + ")", this);
    switch (status) {
    case LogicBase::ESS_CLOSED_GENTLY:
        remainingReconnects_ = 0;
        finalizeConnectionProcedure();
        // Set after finalizeConnectionProcedure, which would otherwise overwrite it with NONE.
        connection_status = INTERNAL_CONNECTION_STATUS_CLOSED_GENTLY;
        dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
        return;
    case LogicBase::ESS_CONNECTED:
        if (connection_status == INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET) {
            connection_status = INTERNAL_CONNECTION_STATUS_CONNECTED_SOCKET;
            if (currentLogic_ != nullptr) {
                last_connected_port = currentLogic_->Port;
            }
            // One port worked, so the rest are dropped; a later break then leads to a reconnect
            // and not to another port.
            availablePorts_.clear();
        }
        // After a redirect the budget can still be full, and CONNECTING replaces
        // CONNECTING_TRANSFER. A reconnect has already used one, so RECONNECTING stays until
        // registration ends.
        if (remainingReconnects_ >= MAX_RECONNECT_ATTEMPTS) {
            dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_CONNECTING);
        }
        return;
    case LogicBase::ESS_ERROR:
        break;
    default:
        return;
    }
    // The first report of a broken attempt decides; later reports of the same burst find a
    // final state or an attempt still connecting.
    if (connection_status == INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET &&
        reconnectTimer_.Running()) {
        // A delayed reconnect is already scheduled; acting on this report would use up another
        // one.
        return;
    }
    if (currentLogic_ == nullptr) {
        return;
    }
    if (retryConnection_) {
        // Copied and cleared before the attempt, so a redirect is followed once, and if it fails
        // the next error goes on to the remaining ports.
        const Redirect r = *retryConnection_;
        retryConnection_.reset();
        availablePorts_ = OrderPorts(r.ports, last_connected_port);
        auto port = NextPort();
        // Remembered so that further ports from the redirect's list are tried on the redirect's
        // host and with its group.
        portsHost_ = r.host;
        portsGroup_ = r.group;
        currentLogic_->init_msg_layer(false, 5000);
        connection_status = INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET;
        dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_CONNECTING_TRANSFER);
        if (port) {
            Attempt(r.host, *port, r.group);
        } else {
            connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR;
            dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
        }
        return;
    }
    // Trying another port costs no reconnect and reports no new status.
    if (auto port = NextPort()) {
        currentLogic_->init_msg_layer(false, 5000);
        currentPort = *port;
        connection_status = INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET;
        Attempt(portsHost_, currentPort, portsGroup_);
        return;
    }
    if (remainingReconnects_ <= 0) {
        connection_status = INTERNAL_CONNECTION_STATUS_FAILURE_SOCKET_ERROR;
        dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
        return;
    }
    dispatch_connection_status(ConnectionStatuses::CONNECTION_STATUS_RECONNECTING);
    --remainingReconnects_;
    LogTo(logger_, "Reconnecting... Remaining reconnects: " + std::to_string(remainingReconnects_),
          this);
    // The layer is replaced before the status and the attempt, since Attempt configures whichever
    // layer is current.
    currentLogic_->init_msg_layer(true, 4000);
    connection_status = INTERNAL_CONNECTION_STATUS_CONNECTING_SOCKET;
    // The first reconnect after a full budget starts at once; the following ones wait one second.
    // With a budget of N, the count drops to N - 1 for the immediate attempt and to N - 2 for the
    // first delayed one.
    if (remainingReconnects_ == MAX_RECONNECT_ATTEMPTS - 1) {
        Attempt(connectionData_.Host, currentPort, connectionData_.GroupId);
    } else {
        reconnectTimer_ = currentLogic_->Runner().After(
            1.0, [this] { Attempt(connectionData_.Host, currentPort, connectionData_.GroupId); });
    }
}

// Passes on a status only if it differs from the last one sent. DISCONNECTED is also dropped after
// BAD_CREDENTIALS, so the socket closing behind a rejected login does not hide the cause.
void MainFrameConnection::dispatch_connection_status(ConnectionStatuses status) {
    LogTo(logger_, "dcs(" + ToString(status) + ")", this);
    if (status == lastDispatched_ ||
        (status == ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED &&
         lastDispatched_ == ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS)) {
        return;
    }
    // Stored before dispatching, so a listener that triggers another status change is compared
    // with this one.
    lastDispatched_ = status;
    UIEvent e{UIEvent::CONNECTION_STATUS, {}, nullptr};
    e.data["status"] = static_cast<std::int32_t>(status);
    if (status == ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS ||
        status == ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED) {
        e.data["reason"] = lastDisconnectionMessage_;
    }
    // Cleared with each status actually sent, so an old reason is not attached to a later
    // disconnection. A filtered status returns earlier and leaves it stored.
    lastDisconnectionMessage_.clear();
    dispatcher.Dispatch(e);
}

}  // namespace baize::net
