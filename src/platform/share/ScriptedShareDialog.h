#pragma once

#include <functional>
#include <vector>

#include "platform/share/IShareDialog.h"

namespace baize::platform {

// A share dialog for tests: keeps every share, then runs the scripted reaction, if any.
class ScriptedShareDialog : public IShareDialog {
public:
    std::function<void(const ShareLinkContent&)> OnShare;

    void ShareLink(const ShareLinkContent& content) override {
        shared_.push_back(content);
        if (OnShare) {
            OnShare(content);
        }
    }

    const std::vector<ShareLinkContent>& Shared() const { return shared_; }

private:
    std::vector<ShareLinkContent> shared_;
};

}  // namespace baize::platform
