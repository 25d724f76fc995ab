/*
 * Holds callers to the order InitSdk, StartSdk, SendEvent: a start or event that comes too early
 * logs a warning and changes nothing.
 */
#include "platform/attribution/DesktopAttributionSdk.h"

#include "engine/log/Log.h"

namespace baize::platform {

void DesktopAttributionSdk::InitSdk(const std::string& devKey, const std::string& appId) {
    devKey_ = devKey;
    appId_ = appId;
    initialized_ = true;
}

void DesktopAttributionSdk::StartSdk() {
    if (!initialized_) {
        engine::Log::Warning("Attribution: start before initialisation ignored");
        return;
    }
    started_ = true;
}

void DesktopAttributionSdk::SendEvent(const std::string& eventName,
                                      const std::map<std::string, std::string>& eventValues) {
    if (!started_) {
        engine::Log::Warning("Attribution: event ", eventName, " before the start dropped");
        return;
    }
    // Copies the customer id in force now, so a later SetCustomerUserId leaves recorded events as
    // they were.
    events_.push_back({eventName, eventValues, customerUserId_});
}

}  // namespace baize::platform
