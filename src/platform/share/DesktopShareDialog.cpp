/*
 * Records each share, then asks the device to open its percent-encoded link; failures are only
 * logged.
 */
#include "platform/share/DesktopShareDialog.h"

#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "platform/share/PercentEncoding.h"

namespace baize::platform {

void DesktopShareDialog::Inject(inject::Injector& injector) {
    device_ = injector.TryGet<engine::IDevice>();
}

void DesktopShareDialog::ShareLink(const ShareLinkContent& content) {
    // Recorded before the device is checked, so Shared() also holds shares whose page did not
    // open.
    shared_.push_back(content);
    if (!device_) {
        engine::Log::Warning("Share: no device to open the shared page with");
        return;
    }
    if (!device_->OpenURL(PercentEncodeLink(content.contentURL))) {
        engine::Log::Warning("Share: the shared page could not be opened");
    }
}

}  // namespace baize::platform
