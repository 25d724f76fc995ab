#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/attribution/IAttributionSdk.h"

namespace baize::platform {

// Attribution on a desktop, where no attribution network is reached: the SDK keeps its
// configuration and records the events it is sent once started, with the customer id they were
// sent under. Events before the start are refused (with a warning), as the network would not
// know them. The developer key is kept but never written to the log.
class DesktopAttributionSdk : public IAttributionSdk {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
        std::string customerUserId;
        friend bool operator==(const Event&, const Event&) = default;
    };

    void InitSdk(const std::string& devKey, const std::string& appId) override;
    void SetIsDebug(bool debug) override { debug_ = debug; }
    void SetCustomerUserId(const std::string& id) override { customerUserId_ = id; }
    void StartSdk() override;
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& eventValues) override;

    bool Initialized() const { return initialized_; }
    bool Started() const { return started_; }
    bool Debug() const { return debug_; }
    const std::string& DevKey() const { return devKey_; }
    const std::string& AppId() const { return appId_; }
    const std::string& CustomerUserId() const { return customerUserId_; }
    const std::vector<Event>& Events() const { return events_; }

private:
    bool initialized_ = false;
    bool started_ = false;
    bool debug_ = false;
    std::string devKey_;
    std::string appId_;
    std::string customerUserId_;
    std::vector<Event> events_;
};

}  // namespace baize::platform
