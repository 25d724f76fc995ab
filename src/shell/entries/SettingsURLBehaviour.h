#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "shell/entries/WindowActionEntry.h"

namespace baize::engine {
class IDevice;
}

namespace baize::shell {

// Opens a page outside the application from a chain of fallback addresses: each address in
// turn until one takes the player out of the application (the application paused or resumed
// since) or its opener was started. Addresses that are not https or mailto, or that the
// system refuses, are skipped; an empty list opens nothing.
class SettingsURLBehaviour : public engine::Cloneable<SettingsURLBehaviour, WindowActionEntry> {
public:
    std::vector<std::string> SnookerURL;
    bool isOutsideApp = false;

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<engine::IDevice> Device;

    // For wiring in a template.
    void Click() { OnPress(); }
    void OnPress() override;

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine OpenPages();
};

}  // namespace baize::shell
