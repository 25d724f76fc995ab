/*
 * Logs attribution events and hands them to an SDK that is started only when first needed.
 * TrackEvent runs Init before the first send, and the initialized flag keeps later events from
 * starting the SDK again.
 */
#include "shell/bonus/AttributionService.h"

#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "platform/attribution/IAttributionSdk.h"

namespace baize::shell {

namespace {

// Shared by all instances and built on first use, so it does not depend on the order of static
// initialisation.
std::string& StoredUserId() {
    static std::string id;
    return id;
}

}  // namespace

AttributionService::AttributionService(std::shared_ptr<platform::IAttributionSdk> sdk,
                                       std::shared_ptr<engine::IDevice> device)
    : sdk_(std::move(sdk)), device_(std::move(device)) {}

void AttributionService::SetUserId(std::string userId) {
    StoredUserId() = std::move(userId);
}

const std::string& AttributionService::UserId() {
    return StoredUserId();
}

void AttributionService::Init() {
    // Uses sdk_ unchecked, so callers must test it first. The customer id is set before the start
    // and is empty without a device.
    sdk_->InitSdk(BAIZE_ATTRIBUTION_DEV_KEY, BAIZE_APPLICATION_ID);
    sdk_->SetIsDebug(false);
    sdk_->SetCustomerUserId(device_ ? device_->UniqueIdentifier() : std::string());
    sdk_->StartSdk();
    initialized = true;
}

void AttributionService::TrackEvent(const std::string& eventName,
                                    const std::map<std::string, std::string>& eventValue) {
    std::string values;
    for (const auto& [key, value] : eventValue) {
        // Values {a: 1, b: 2} become "a=1, b=2", in key order.
        values += (values.empty() ? "" : ", ") + key + "=" + value;
    }
    engine::Log::Info("Attribution event ", eventName, " {", values, "}");
    if (!sdk_) {
        return;
    }
    if (!initialized) {
        Init();
    }
    sdk_->SendEvent(eventName, eventValue);
}

}  // namespace baize::shell
