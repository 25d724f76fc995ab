/*
 * Answers whether ad tracking is limited by asking one replaceable, process-wide client, and turns
 * an exception into a logged error.
 */
#include "platform/ads/AdTrackingService.h"

#include <exception>

#include "engine/log/Log.h"

namespace baize::platform {
namespace {

// Created on first use and returned by reference, so that SetClient can replace the pointer
// itself.
std::shared_ptr<IAdvertisingIdClient>& Client() {
    static std::shared_ptr<IAdvertisingIdClient> client =
        std::make_shared<DesktopAdvertisingIdClient>();
    return client;
}

}  // namespace

bool GoogleAdTrackingService::IsLimitedAdTracking() {
    try {
        return Client()->IsLimitAdTrackingEnabled();
    } catch (const std::exception& e) {
        engine::Log::Error("GoogleAdTrackingService IsLimitedAdTracking: ", e.what());
    } catch (...) {
        engine::Log::Error("GoogleAdTrackingService IsLimitedAdTracking: unknown error");
    }
    return false;
}

void GoogleAdTrackingService::SetClient(std::shared_ptr<IAdvertisingIdClient> client) {
    // Never stores null, which lets the query dereference the client unchecked.
    Client() = client ? std::move(client) : std::make_shared<DesktopAdvertisingIdClient>();
}

}  // namespace baize::platform
