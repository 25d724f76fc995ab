#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace baize::engine {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// A rectangle in screen pixels, origin at the lower left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

enum class LoadingPriority { Low, BelowNormal, Normal, High };

enum class DeviceType { Unknown, Handheld, Console, Desktop };
std::string_view DeviceTypeName(DeviceType type);

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

// What the game asks of the device it runs on: the screen and its settings, a few facts about
// the machine, and opening links in the system.
class IDevice {
public:
    virtual ~IDevice() = default;

    // The game's drawing surface.
    virtual ScreenSize Screen() const = 0;
    // The display's current mode (the whole monitor, whatever the window's size).
    virtual ScreenSize CurrentDisplay() const = 0;
    // Dots per inch; 0 when unknown.
    virtual float Dpi() const = 0;
    // The part of the screen free of notches and rounded corners.
    virtual ScreenRect SafeArea() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;

    // Graphics quality presets by name; the level is an index into them.
    virtual const std::vector<std::string>& QualityNames() const = 0;
    virtual int QualityLevel() const = 0;
    virtual void SetQualityLevel(int level) = 0;
    // Multisample count; 0 is off.
    virtual int AntiAliasing() const = 0;
    virtual void SetAntiAliasing(int samples) = 0;
    virtual LoadingPriority BackgroundLoadingPriority() const = 0;
    virtual void SetBackgroundLoadingPriority(LoadingPriority priority) = 0;
    virtual bool KeepScreenAwake() const = 0;
    virtual void SetKeepScreenAwake(bool awake) = 0;

    // Language and country as "pl_PL" (or the language alone); empty when unknown.
    virtual std::string Locale() const = 0;
    // Operating system name and version, e.g. "Linux 6.1.0-18-amd64".
    virtual std::string OperatingSystem() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual DeviceType Type() const = 0;
    // Stable for this machine and application, and not the machine's own id.
    virtual std::string UniqueIdentifier() const = 0;
    virtual NetworkReachability Reachability() const = 0;

    // Opens a web page (http:, https:) or an e-mail link (mailto:) in the system; any other
    // link is refused. True when the opener was started.
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace baize::engine
