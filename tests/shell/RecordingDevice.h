/*
 * Gives the code under test a device with fixed answers, so that it sees the same machine on every
 * run. Links passed to OpenURL are kept in opened for the test to read, and the keep-awake flag
 * returns what was last set. The other setters drop their values.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/device/IDevice.h"
#include "engine/device/LinkOpener.h"

namespace baize::shell {

// A device that opens nothing: it records the links it is asked to open and starts an opener
// for those a desktop would accept, unless told to refuse them all.
class RecordingDevice : public engine::IDevice {
public:
    std::vector<std::string> opened;
    bool refuseAll = false;
    bool keepAwake = false;

    // The link is recorded before the verdict, so refused ones appear in opened too; true means
    // that the link check accepts it and refuseAll is off.
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return !refuseAll && engine::LinkOpener::IsAllowedLink(url);
    }

    engine::ScreenSize Screen() const override { return {1920, 1080}; }
    engine::ScreenSize CurrentDisplay() const override { return {1920, 1080}; }
    float Dpi() const override { return 96.0f; }
    engine::ScreenRect SafeArea() const override { return {0, 0, 1920, 1080}; }
    // Ignored: Screen goes on reporting 1920 x 1080.
    void SetResolution(int, int, bool) override {}
    bool FullScreen() const override { return false; }
    const std::vector<std::string>& QualityNames() const override { return names_; }
    int QualityLevel() const override { return 0; }
    void SetQualityLevel(int) override {}
    int AntiAliasing() const override { return 0; }
    void SetAntiAliasing(int) override {}
    engine::LoadingPriority BackgroundLoadingPriority() const override {
        return engine::LoadingPriority::Normal;
    }
    void SetBackgroundLoadingPriority(engine::LoadingPriority) override {}
    bool KeepScreenAwake() const override { return keepAwake; }
    void SetKeepScreenAwake(bool awake) override { keepAwake = awake; }
    std::string Locale() const override { return "en_US"; }
    std::string OperatingSystem() const override { return "Linux"; }
    std::string DeviceModel() const override { return "test"; }
    engine::DeviceType Type() const override { return engine::DeviceType::Desktop; }
    std::string UniqueIdentifier() const override { return "test-device"; }
    engine::NetworkReachability Reachability() const override {
        return engine::NetworkReachability::ViaLocalArea;
    }

private:
    // A member because QualityNames returns a reference to it; its single entry is the one that
    // QualityLevel's 0 points to.
    std::vector<std::string> names_{"Default"};
};

}  // namespace baize::shell
