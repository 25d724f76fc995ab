#pragma once

namespace baize::core {

// The login providers as the login services and the remembered-login keys name them.
enum class LoginProviders {
    FAKE = 0,
    FACEBOOK = 1,
    GOOGLE = 2,
    GUEST = 3,
    WEBGL = 4,
    APPLE = 5,
    SID = 6,
};

}  // namespace baize::core
