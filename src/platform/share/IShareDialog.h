#pragma once

#include "platform/share/ShareLinkContent.h"

namespace baize::platform {

// The social network's link-sharing dialog. Opening it returns at once; nothing reports back.
class IShareDialog {
public:
    virtual ~IShareDialog() = default;
    virtual void ShareLink(const ShareLinkContent& content) = 0;
};

}  // namespace baize::platform
