#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "inject/Injector.h"
#include "net/ICorutineLauncher.h"
#include "net/client/ISocialClient.h"
#include "net/json/JSON.h"
#include "net/vosk/VoskSignals.h"

namespace baize::net {

// The game's side of one server connection: connects the client, sends game messages, is polled
// once per frame and raises the five connection signals.
class VoskService {
public:
    enum class VoskIdentities : std::int32_t {
        GamestateService = 0,
        TableService = 1,
        CupService = 2
    };
    static std::string IdentityName(VoskIdentities identity);

    // With the library's queued client.
    VoskService();
    // With another implementation of the client (a scripted one in tests).
    explicit VoskService(std::unique_ptr<ISocialClient> client);
    virtual ~VoskService();
    VoskService(const VoskService&) = delete;
    VoskService& operator=(const VoskService&) = delete;

    // Fetches the five signals.
    void Inject(inject::Injector& injector);

    virtual ICorutineLauncher* CorutineLauncher() const { return launcher_; }
    virtual void SetCorutineLauncher(ICorutineLauncher* runner) { launcher_ = runner; }
    // The player's own game state.
    virtual void Connect(const std::string& host, const std::string& ports, bool secured,
                         std::int32_t id, const std::string& sid, std::int32_t gid);
    // A location (table or cup).
    virtual void Connect(const std::string& host, const std::string& ports, bool secured,
                         std::int32_t id, const std::string& location, const std::string& sid,
                         std::int32_t gid);
    virtual void Disconnect();
    virtual void PollMessages();
    // The text goes out unchanged, without a log line.
    virtual void SendMessage(const std::string& messageName, const std::string& stringParams);
    virtual ConnectionStatuses GetCurrentConnectionStatus() const;
    virtual SimpleConnectionStatuses GetCurrentSimpleConnectionStatus() const;
    virtual bool AreRemainingMessagesInQueue() const;
    virtual VoskIdentities Identity() const = 0;

    // The compact print of the value, or "{}" without one.
    void SendMessage(const std::string& messageName, const JSON* value);
    void SendMessage(const std::string& messageName, const JSON& value) {
        SendMessage(messageName, &value);
    }

    ISocialClient& Client() { return *socialClient; }

protected:
    virtual void HandleOnReconnectionTimeout(ISocialClient& sender,
                                             const ConnectionStatusArgs& args);
    virtual void HandleOnReconnectionSuccess(ISocialClient& sender,
                                             const ConnectionStatusArgs& args);
    virtual void HandleOnReconnectionBegin(ISocialClient& sender, const ConnectionStatusArgs& args);
    virtual void HandleOnDisconnect(ISocialClient& sender, const ConnectionStatusArgs& args);
    virtual void HandleOnConnect(ISocialClient& sender, const ConnectionStatusArgs& args);
    virtual void HandleOnLogicMessageRecived(ISocialClient& sender, const LogicMsgArgs& args);

    template <class S>
    void Raise(const char* word, const std::shared_ptr<S>& signal,
               const ConnectionStatusArgs& args);

private:
    void PrepareConnect();

    std::unique_ptr<ISocialClient> socialClient;
    // Set by the first connect: from then on the client holds a connection until it reports it
    // closed.
    bool everConnected_ = false;
    ICorutineLauncher* launcher_ = nullptr;
    std::shared_ptr<VoskConnectedSignal> connected_;
    std::shared_ptr<VoskDisonnectedSignal> disconnected_;
    std::shared_ptr<VoskReconnectionBeginSignal> reconnectionBegin_;
    std::shared_ptr<VoskReconnectionSuccessSignal> reconnectionSuccess_;
    std::shared_ptr<VoskReconnectionTimeoutSignal> reconnectionTimeout_;
    ISocialClient::Token tokens_[5]{};
    std::optional<ISocialClient::Token> logicToken_;
};

}  // namespace baize::net
