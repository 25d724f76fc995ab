#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/notifications/ILocalNotifications.h"

namespace baize::platform {

// A notification facility for tests: keeps the plan in memory, counts the calls and launches
// from whatever notification the test sets.
class ScriptedLocalNotifications final : public ILocalNotifications {
public:
    void Initialize() override { ++initializeCalls; }
    void Schedule(const ScheduledNotification& notification) override {
        ++scheduleCalls;
        const auto same = std::find_if(plan.begin(), plan.end(),
                                       [&](const auto& n) { return n.id == notification.id; });
        if (same != plan.end()) {
            *same = notification;
        } else {
            plan.push_back(notification);
        }
    }
    void CancelAll() override {
        ++cancelCalls;
        plan.clear();
    }
    std::optional<LaunchNotification> TakeLaunchNotification() override {
        return std::exchange(launch, std::nullopt);
    }

    // The reminder with this id, or null.
    const ScheduledNotification* Find(const std::string& id) const {
        const auto it =
            std::find_if(plan.begin(), plan.end(), [&](const auto& n) { return n.id == id; });
        return it == plan.end() ? nullptr : &*it;
    }

    std::vector<ScheduledNotification> plan;
    std::optional<LaunchNotification> launch;
    int initializeCalls = 0;
    int scheduleCalls = 0;
    int cancelCalls = 0;
};

}  // namespace baize::platform
