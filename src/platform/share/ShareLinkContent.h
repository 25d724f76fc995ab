#pragma once

#include <string>

namespace baize::platform {

// What a link share offers: the page, and the title, description and picture shown with it.
struct ShareLinkContent {
    std::string contentURL;
    std::string contentTitle;
    std::string contentDescription;
    std::string photoURL;

    friend bool operator==(const ShareLinkContent&, const ShareLinkContent&) = default;
};

}  // namespace baize::platform
