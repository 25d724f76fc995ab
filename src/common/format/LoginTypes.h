#pragma once

namespace baize::common {

// The provider of a login; the numbers are those stored and sent by the client.
enum class LoginTypes {
    NONE = 0,
    FAKE = 1,
    FACEBOOK = 2,
    GOOGLE = 3,
    GUEST = 4,
    WEBGL = 5,
    APPLE = 6,
    SID = 7
};

}  // namespace baize::common
