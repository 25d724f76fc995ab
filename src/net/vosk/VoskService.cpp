/*
 * Wraps one social client as a game connection: it subscribes to the client's events for its whole
 * life, and to game messages from a connect until the next Disconnect. Connection events reach
 * virtual handlers, which log them and dispatch the injected signals with this service as sender.
 * Set the routine runner before connecting and inject the signals before events are expected.
 * Outgoing messages go straight to the client, while incoming traffic is handed out when its queue
 * is processed.
 */
#include "net/vosk/VoskService.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "net/client/SocialClientWrapper.h"
#include "net/log/LoggerChannels.h"
#include "net/vosk/LogicMessage.h"

namespace baize::net {

namespace {
// Ten seconds, given to the client by both Connect overloads.
constexpr std::uint32_t kInactivityTimeoutMsec = 10000;
}

std::string VoskService::IdentityName(VoskIdentities identity) {
    switch (identity) {
    case VoskIdentities::GamestateService:
        return "GamestateService";
    case VoskIdentities::TableService:
        return "TableService";
    case VoskIdentities::CupService:
        return "CupService";
    }
    // Reached only by a value outside the enum: 7 cast to VoskIdentities gives "7". Leaving out a
    // default lets compilers warn when a new identity lacks a case.
    return std::to_string(static_cast<int>(identity));
}

VoskService::VoskService()
    : VoskService(std::make_unique<SocialClientWrapper>(std::make_shared<VoskLogChannel>(false))) {}

// The client must not be null, as it is dereferenced at once. The callbacks capture this and call
// virtual handlers, so a derived class's override takes effect without subscribing again.
VoskService::VoskService(std::unique_ptr<ISocialClient> client) : socialClient(std::move(client)) {
    auto& c = *socialClient;
    // Each slot belongs to one event, and the destructor removes them by the same index; keep the
    // two lists in step.
    tokens_[0] =
        c.AddOnReconnectionTimeout([this](ISocialClient& s, const ConnectionStatusArgs& a) {
            HandleOnReconnectionTimeout(s, a);
        });
    tokens_[1] =
        c.AddOnReconnectionSuccess([this](ISocialClient& s, const ConnectionStatusArgs& a) {
            HandleOnReconnectionSuccess(s, a);
        });
    tokens_[2] = c.AddOnReconnectionBegin([this](ISocialClient& s, const ConnectionStatusArgs& a) {
        HandleOnReconnectionBegin(s, a);
    });
    tokens_[3] = c.AddOnDisconnect(
        [this](ISocialClient& s, const ConnectionStatusArgs& a) { HandleOnDisconnect(s, a); });
    tokens_[4] = c.AddOnConnect(
        [this](ISocialClient& s, const ConnectionStatusArgs& a) { HandleOnConnect(s, a); });
}

// Unsubscribes while the client still exists, since members are destroyed after this body. The
// derived part is already gone by now, so no callback may reach this object later.
VoskService::~VoskService() {
    auto& c = *socialClient;
    c.RemoveOnReconnectionTimeout(tokens_[0]);
    c.RemoveOnReconnectionSuccess(tokens_[1]);
    c.RemoveOnReconnectionBegin(tokens_[2]);
    c.RemoveOnDisconnect(tokens_[3]);
    c.RemoveOnConnect(tokens_[4]);
    if (logicToken_) {
        c.RemoveOnLogicMessageRecived(*logicToken_);
    }
}

// Until this has run the signals are null, and Raise then logs the event without dispatching it.
void VoskService::Inject(inject::Injector& injector) {
    connected_ = injector.Get<VoskConnectedSignal>();
    disconnected_ = injector.Get<VoskDisonnectedSignal>();
    reconnectionBegin_ = injector.Get<VoskReconnectionBeginSignal>();
    reconnectionSuccess_ = injector.Get<VoskReconnectionSuccessSignal>();
    reconnectionTimeout_ = injector.Get<VoskReconnectionTimeoutSignal>();
}

void VoskService::PrepareConnect() {
    // Checked before anything changes, because both Connect overloads dereference the runner right
    // after this call. A throw here leaves any current connection and subscription as they were.
    if (launcher_ == nullptr) {
        throw std::logic_error("VoskService: the routine runner must be set before connecting");
    }
    // A connect over a live connection would leave its layer running and subscribe twice.
    const auto simple = socialClient->SimpleConnectionStatus();
    // The status counts only after a first connect; before that there is nothing to close,
    // whatever the client reports. The flag is never cleared, so later connects are decided by the
    // status alone.
    if (everConnected_ && simple != SimpleConnectionStatuses::CONNECTION_STATUS_DISCONNECTED) {
        Disconnect();
    }
    // Still set when the connection ended without a call to Disconnect. Replacing the old
    // subscription keeps one handler, otherwise each message would be handled twice after one such
    // reconnect.
    if (logicToken_) {
        socialClient->RemoveOnLogicMessageRecived(*logicToken_);
    }
    // Subscribed before the caller reaches Init, so a message arriving early in the connection is
    // not missed.
    logicToken_ = socialClient->AddOnLogicMessageRecived(
        [this](ISocialClient& s, const LogicMsgArgs& a) { HandleOnLogicMessageRecived(s, a); });
    everConnected_ = true;
}

void VoskService::Connect(const std::string& host, const std::string& ports, bool secured,
                          std::int32_t id, const std::string& sid, std::int32_t gid) {
    engine::Log::Info(IdentityName(Identity()), " connect to: ", VoskConnectionType::GAMESTATE, ".",
                      id);
    PrepareConnect();
    // The id goes in twice: the second one stands where the other overload passes its location
    // text.
    socialClient->Init(*launcher_, host, ports, secured, id, id, sid, gid, true,
                       kInactivityTimeoutMsec);
}

void VoskService::Connect(const std::string& host, const std::string& ports, bool secured,
                          std::int32_t id, const std::string& location, const std::string& sid,
                          std::int32_t gid) {
    engine::Log::Info(IdentityName(Identity()), " connect to: ", VoskConnectionType::LOCATION, ".",
                      location);
    PrepareConnect();
    socialClient->Init(*launcher_, host, ports, secured, id, location, sid, gid, true,
                       kInactivityTimeoutMsec);
}

void VoskService::Disconnect() {
    engine::Log::Info(IdentityName(Identity()), " disconnect");
    socialClient->Disconnect();
    // Hands out what is still queued, including what the disconnect itself added, before this call
    // returns. Listeners may therefore run inside Disconnect. The message subscription is dropped
    // only afterwards, so queued game messages still reach the handler.
    socialClient->ProcessMessageQueue();
    if (logicToken_) {
        socialClient->RemoveOnLogicMessageRecived(*logicToken_);
        logicToken_.reset();
    }
}

void VoskService::PollMessages() {
    socialClient->ProcessMessageQueue();
}

void VoskService::SendMessage(const std::string& messageName, const std::string& stringParams) {
    socialClient->SendLogicMessage(messageName, stringParams);
}

void VoskService::SendMessage(const std::string& messageName, const JSON* value) {
    // A null value still sends a valid empty JSON object. The text then goes through the virtual
    // overload, so an override of that one sees JSON messages too.
    const std::string text = value != nullptr ? value->Print(false) : "{}";
    engine::Log::Info("Sending:  ", messageName, " ", text);
    SendMessage(messageName, text);
}

ConnectionStatuses VoskService::GetCurrentConnectionStatus() const {
    return socialClient->ConnectionStatus();
}

SimpleConnectionStatuses VoskService::GetCurrentSimpleConnectionStatus() const {
    return socialClient->SimpleConnectionStatus();
}

bool VoskService::AreRemainingMessagesInQueue() const {
    return socialClient->GetRemainingMessagesCount() > 0;
}

// The body is in this source file, so calls belong here, as with the five handlers below.
// Listeners receive this service rather than the client, which lets one listener serve several
// connections and tell them apart.
template <class S>
void VoskService::Raise(const char* word, const std::shared_ptr<S>& signal,
                        const ConnectionStatusArgs& args) {
    engine::Log::Warning(word, ": ", IdentityName(Identity()));
    if (signal) {
        signal->Dispatch(this, args);
    }
}

void VoskService::HandleOnReconnectionTimeout(ISocialClient&, const ConnectionStatusArgs& a) {
    Raise("ReconnectionTimeout", reconnectionTimeout_, a);
}
void VoskService::HandleOnReconnectionSuccess(ISocialClient&, const ConnectionStatusArgs& a) {
    Raise("ReconnectionSuccess", reconnectionSuccess_, a);
}
void VoskService::HandleOnReconnectionBegin(ISocialClient&, const ConnectionStatusArgs& a) {
    Raise("ReconnectionBegin", reconnectionBegin_, a);
}
void VoskService::HandleOnDisconnect(ISocialClient&, const ConnectionStatusArgs& a) {
    Raise("Disconnect", disconnected_, a);
}
void VoskService::HandleOnConnect(ISocialClient&, const ConnectionStatusArgs& a) {
    Raise("Connect", connected_, a);
}

// The base handler only logs, with a missing id or text shown as empty. An override that routes
// messages must call it to keep the log line.
void VoskService::HandleOnLogicMessageRecived(ISocialClient&, const LogicMsgArgs& args) {
    engine::Log::Info("Recieved: ", args.MessageId.value_or(""), " : ", args.Data.value_or(""));
}

}  // namespace baize::net
