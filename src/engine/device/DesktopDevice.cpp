/*
 * Keeps the device's facts and settings as plain members, correcting values that are out of range.
 * System facts are read once at construction, except reachability, which is asked for on each call
 * unless a fixed answer is set.
 */
#include "engine/device/DesktopDevice.h"

#include <algorithm>

#include "engine/device/SystemFacts.h"
#include "engine/log/Log.h"

namespace baize::engine {

std::string_view DeviceTypeName(DeviceType type) {
    switch (type) {
    case DeviceType::Handheld:
        return "Handheld";
    case DeviceType::Console:
        return "Console";
    case DeviceType::Desktop:
        return "Desktop";
    case DeviceType::Unknown:
        break;
    }
    return "Unknown";
}

DesktopDevice::DesktopDevice()
    : locale_(system_facts::Locale()),
      operatingSystem_(system_facts::OperatingSystem()),
      model_(system_facts::DeviceModel()),
      uniqueIdentifier_(system_facts::UniqueIdentifier()) {}

// The fixed reachability keeps Reachability from asking the system.
DesktopDevice::DesktopDevice(NoSystemFacts) : reachability_(NetworkReachability::ViaLocalArea) {}

ScreenRect DesktopDevice::SafeArea() const {
    if (safeArea_) {
        return *safeArea_;
    }
    // Built from the current size at each call, so it follows later resolution changes.
    return {0.0f, 0.0f, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
}

void DesktopDevice::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Device: ignoring resolution ", width, " x ", height);
        return;
    }
    screen_ = {width, height};
    fullScreen_ = fullScreen;
}

void DesktopDevice::SetQualityLevel(int level) {
    // An empty list gives -1, which the inner max raises to 0. With two names, level 5 becomes 1.
    const int highest = static_cast<int>(qualityNames_.size()) - 1;
    qualityLevel_ = std::clamp(level, 0, std::max(highest, 0));
}

void DesktopDevice::SetAntiAliasing(int samples) {
    antiAliasing_ = std::max(samples, 0);
}

NetworkReachability DesktopDevice::Reachability() const {
    return reachability_ ? *reachability_ : system_facts::Reachability();
}

void DesktopDevice::SetQualityNames(std::vector<std::string> names) {
    qualityNames_ = std::move(names);
    // Clamps the old level again, as the new list may be shorter.
    SetQualityLevel(qualityLevel_);
}

}  // namespace baize::engine
