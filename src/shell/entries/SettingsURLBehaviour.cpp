/*
 * Runs a coroutine per press that tries the addresses in order and stops at the first that opens
 * or once the application has been paused or resumed.
 */
#include "shell/entries/SettingsURLBehaviour.h"

#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"
#include "shell/links/ExternalLinks.h"

namespace baize::shell {

void SettingsURLBehaviour::Inject(inject::Injector& injector) {
    Device = injector.TryGet<engine::IDevice>();
}

void SettingsURLBehaviour::OnPress() {
    // Cleared before the routine starts, or a pause from an earlier press would end the new chain
    // after its first address.
    isOutsideApp = false;
    StartRoutine(OpenPages());
}

void SettingsURLBehaviour::OnApplicationPause(bool /*paused*/) {
    isOutsideApp = true;
}

engine::Routine SettingsURLBehaviour::OpenPages() {
    // Iterates over a copy, so edits to the member between frames cannot invalidate the loop.
    const std::vector<std::string> pages = SnookerURL;
    for (const std::string& page : pages) {
        bool opened = false;
        if (!ExternalLinks::IsOpenable(page)) {
            engine::Log::Warning("Settings: skipped a link that is not https or mailto");
        } else if (!Device) {
            engine::Log::Error("Settings: no device to open a link with");
        } else {
            opened = Device->OpenURL(page);
        }
        // On the desktop opening a page does not pause the application: a started opener
        // ends the chain as well.
        if (opened) {
            co_return;
        }
        // Gives a pause notification one frame to arrive before the next address is tried.
        co_await engine::NextFrame{};
        if (isOutsideApp) {
            co_return;
        }
    }
}

}  // namespace baize::shell
