#pragma once

#include <memory>
#include <vector>

#include "platform/share/IShareDialog.h"

namespace baize::engine {
class IDevice;
}
namespace baize::inject {
class Injector;
}

namespace baize::platform {

// Link sharing on a desktop, where no social-network dialog exists: the shared page opens in the
// browser through the device's link opener (started directly, never through a shell; the link is
// percent-encoded first), and every share is kept in a record with its title, description and
// picture. The texts go nowhere else.
class DesktopShareDialog : public IShareDialog {
public:
    DesktopShareDialog() = default;
    explicit DesktopShareDialog(std::shared_ptr<engine::IDevice> device)
        : device_(std::move(device)) {}

    void Inject(inject::Injector& injector);

    void ShareLink(const ShareLinkContent& content) override;

    // Every share so far, oldest first.
    const std::vector<ShareLinkContent>& Shared() const { return shared_; }

private:
    std::shared_ptr<engine::IDevice> device_;
    std::vector<ShareLinkContent> shared_;
};

}  // namespace baize::platform
