#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/attribution/IAttributionSdk.h"

namespace baize::platform {

// An attribution SDK for tests: every call becomes one line of Calls, in order ("init KEY APP",
// "debug 0", "customer ID", "start", "event NAME k=v,k=v" with the values sorted by key).
class ScriptedAttributionSdk : public IAttributionSdk {
public:
    void InitSdk(const std::string& devKey, const std::string& appId) override {
        calls_.push_back("init " + devKey + " " + appId);
    }
    void SetIsDebug(bool debug) override { calls_.push_back(debug ? "debug 1" : "debug 0"); }
    void SetCustomerUserId(const std::string& id) override { calls_.push_back("customer " + id); }
    void StartSdk() override { calls_.push_back("start"); }
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& eventValues) override {
        std::string line = "event " + eventName + " ";
        bool first = true;
        for (const auto& [key, value] : eventValues) {
            line += (first ? "" : ",") + key + "=" + value;
            first = false;
        }
        calls_.push_back(line);
    }

    const std::vector<std::string>& Calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
};

}  // namespace baize::platform
