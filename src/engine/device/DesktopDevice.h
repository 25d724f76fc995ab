#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/IDevice.h"
#include "engine/device/LinkOpener.h"

namespace baize::engine {

// The device on a desktop. Facts come from the system where it tells them (locale, operating
// system, model, identifier, network); screen facts are plain values with desktop defaults that
// the windowing layer sets once it knows them. Settings are recorded for whoever applies them.
class DesktopDevice final : public IDevice {
public:
    static constexpr ScreenSize kDefaultDisplay{1920, 1080};
    static constexpr float kDefaultDpi = 96.0f;
    static constexpr int kDefaultAntiAliasing = 2;

    // Reads the system's facts.
    DesktopDevice();
    // Reads nothing from the system: every fact is a default until set (for tests).
    struct NoSystemFacts {};
    explicit DesktopDevice(NoSystemFacts);

    ScreenSize Screen() const override { return screen_; }
    ScreenSize CurrentDisplay() const override { return display_; }
    float Dpi() const override { return dpi_; }
    ScreenRect SafeArea() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const override { return fullScreen_; }

    const std::vector<std::string>& QualityNames() const override { return qualityNames_; }
    int QualityLevel() const override { return qualityLevel_; }
    void SetQualityLevel(int level) override;
    int AntiAliasing() const override { return antiAliasing_; }
    void SetAntiAliasing(int samples) override;
    LoadingPriority BackgroundLoadingPriority() const override { return loadingPriority_; }
    void SetBackgroundLoadingPriority(LoadingPriority priority) override {
        loadingPriority_ = priority;
    }
    bool KeepScreenAwake() const override { return keepAwake_; }
    void SetKeepScreenAwake(bool awake) override { keepAwake_ = awake; }

    std::string Locale() const override { return locale_; }
    std::string OperatingSystem() const override { return operatingSystem_; }
    std::string DeviceModel() const override { return model_; }
    DeviceType Type() const override { return DeviceType::Desktop; }
    std::string UniqueIdentifier() const override { return uniqueIdentifier_; }
    NetworkReachability Reachability() const override;

    bool OpenURL(const std::string& url) override { return opener_.Open(url); }

    // Facts the windowing layer (or a test) provides.
    void SetScreen(ScreenSize size) { screen_ = size; }
    void SetCurrentDisplay(ScreenSize size) { display_ = size; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    // Without a safe area of its own the whole screen is safe.
    void SetSafeArea(std::optional<ScreenRect> area) { safeArea_ = area; }
    void SetLocale(std::string locale) { locale_ = std::move(locale); }
    void SetOperatingSystem(std::string description) { operatingSystem_ = std::move(description); }
    void SetDeviceModel(std::string model) { model_ = std::move(model); }
    void SetUniqueIdentifier(std::string id) { uniqueIdentifier_ = std::move(id); }
    // A fixed answer instead of asking the system each time.
    void SetReachability(std::optional<NetworkReachability> reachability) {
        reachability_ = reachability;
    }
    // Keeps the level within the new list.
    void SetQualityNames(std::vector<std::string> names);
    void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    const LinkOpener& Opener() const { return opener_; }

private:
    ScreenSize display_ = kDefaultDisplay;
    ScreenSize screen_ = kDefaultDisplay;
    float dpi_ = kDefaultDpi;
    std::optional<ScreenRect> safeArea_;
    bool fullScreen_ = false;
    std::vector<std::string> qualityNames_{"SD", "HD"};
    int qualityLevel_ = 0;
    int antiAliasing_ = kDefaultAntiAliasing;
    LoadingPriority loadingPriority_ = LoadingPriority::Normal;
    bool keepAwake_ = false;
    std::string locale_;
    std::string operatingSystem_ = "Linux";
    std::string model_ = "PC";
    std::string uniqueIdentifier_;
    std::optional<NetworkReachability> reachability_;
    LinkOpener opener_;
};

}  // namespace baize::engine
