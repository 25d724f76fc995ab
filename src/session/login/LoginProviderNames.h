#pragma once

#include <string>

#include "core/models/LoginProviders.h"

namespace baize::session {

// The member's name ("GUEST", "FACEBOOK" ...): the key of the remembered provider and the text
// of the login statuses.
std::string LoginProviderName(core::LoginProviders provider);

// Every member, in declaration order.
inline constexpr core::LoginProviders kAllLoginProviders[] = {
    core::LoginProviders::FAKE,  core::LoginProviders::FACEBOOK, core::LoginProviders::GOOGLE,
    core::LoginProviders::GUEST, core::LoginProviders::WEBGL,    core::LoginProviders::APPLE,
    core::LoginProviders::SID,
};

}  // namespace baize::session
