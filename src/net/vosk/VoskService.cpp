#include "net/vosk/VoskService.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "net/log/LoggerChannels.h"
#include "net/vosk/LogicMessage.h"

namespace baize::net {

namespace {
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
    return std::to_string(static_cast<int>(identity));
}

VoskService::VoskService()
    : socialClient(std::make_unique<SocialClientWrapper>(std::make_shared<VoskLogChannel>(false))) {
    auto& c = *socialClient;
    tokens_[0] =
        c.OnReconnectionTimeout.Add([this](SocialClientWrapper& s, const ConnectionStatusArgs& a) {
            HandleOnReconnectionTimeout(s, a);
        });
    tokens_[1] =
        c.OnReconnectionSuccess.Add([this](SocialClientWrapper& s, const ConnectionStatusArgs& a) {
            HandleOnReconnectionSuccess(s, a);
        });
    tokens_[2] =
        c.OnReconnectionBegin.Add([this](SocialClientWrapper& s, const ConnectionStatusArgs& a) {
            HandleOnReconnectionBegin(s, a);
        });
    tokens_[3] = c.OnDisconnect.Add([this](SocialClientWrapper& s, const ConnectionStatusArgs& a) {
        HandleOnDisconnect(s, a);
    });
    tokens_[4] = c.OnConnect.Add(
        [this](SocialClientWrapper& s, const ConnectionStatusArgs& a) { HandleOnConnect(s, a); });
}

VoskService::~VoskService() {
    auto& c = *socialClient;
    c.OnReconnectionTimeout.Remove(tokens_[0]);
    c.OnReconnectionSuccess.Remove(tokens_[1]);
    c.OnReconnectionBegin.Remove(tokens_[2]);
    c.OnDisconnect.Remove(tokens_[3]);
    c.OnConnect.Remove(tokens_[4]);
    if (logicToken_) {
        c.OnLogicMessageRecived.Remove(*logicToken_);
    }
}

void VoskService::Inject(inject::Injector& injector) {
    connected_ = injector.Get<VoskConnectedSignal>();
    disconnected_ = injector.Get<VoskDisonnectedSignal>();
    reconnectionBegin_ = injector.Get<VoskReconnectionBeginSignal>();
    reconnectionSuccess_ = injector.Get<VoskReconnectionSuccessSignal>();
    reconnectionTimeout_ = injector.Get<VoskReconnectionTimeoutSignal>();
}

void VoskService::PrepareConnect() {
    if (launcher_ == nullptr) {
        throw std::logic_error("VoskService: the routine runner must be set before connecting");
    }
    // A connect over a live connection would leave its layer running and subscribe twice.
    const auto simple = socialClient->SimpleConnectionStatus();
    if (socialClient->ConnectionService() != nullptr &&
        simple != SimpleConnectionStatuses::CONNECTION_STATUS_DISCONNECTED) {
        Disconnect();
    }
    if (logicToken_) {
        socialClient->OnLogicMessageRecived.Remove(*logicToken_);
    }
    logicToken_ = socialClient->OnLogicMessageRecived.Add(
        [this](SocialClientWrapper& s, const LogicMsgArgs& a) {
            HandleOnLogicMessageRecived(s, a);
        });
}

void VoskService::Connect(const std::string& host, const std::string& ports, bool secured,
                          std::int32_t id, const std::string& sid, std::int32_t gid) {
    engine::Log::Info(IdentityName(Identity()), " connect to: ", VoskConnectionType::GAMESTATE, ".",
                      id);
    PrepareConnect();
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
    socialClient->ProcessMessageQueue();
    if (logicToken_) {
        socialClient->OnLogicMessageRecived.Remove(*logicToken_);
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

template <class S>
void VoskService::Raise(const char* word, const std::shared_ptr<S>& signal,
                        const ConnectionStatusArgs& args) {
    engine::Log::Warning(word, ": ", IdentityName(Identity()));
    if (signal) {
        signal->Dispatch(this, args);
    }
}

void VoskService::HandleOnReconnectionTimeout(SocialClientWrapper&, const ConnectionStatusArgs& a) {
    Raise("ReconnectionTimeout", reconnectionTimeout_, a);
}
void VoskService::HandleOnReconnectionSuccess(SocialClientWrapper&, const ConnectionStatusArgs& a) {
    Raise("ReconnectionSuccess", reconnectionSuccess_, a);
}
void VoskService::HandleOnReconnectionBegin(SocialClientWrapper&, const ConnectionStatusArgs& a) {
    Raise("ReconnectionBegin", reconnectionBegin_, a);
}
void VoskService::HandleOnDisconnect(SocialClientWrapper&, const ConnectionStatusArgs& a) {
    Raise("Disconnect", disconnected_, a);
}
void VoskService::HandleOnConnect(SocialClientWrapper&, const ConnectionStatusArgs& a) {
    Raise("Connect", connected_, a);
}

void VoskService::HandleOnLogicMessageRecived(SocialClientWrapper&, const LogicMsgArgs& args) {
    engine::Log::Info("Recieved: ", args.MessageId.value_or(""), " : ", args.Data.value_or(""));
}

}  // namespace baize::net
