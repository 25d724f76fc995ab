/*
 * Maps providers to fixed texts that also serve as preference keys, so changing one would lose
 * logins already remembered under it.
 */
#include "session/login/LoginProviderNames.h"

namespace baize::session {

std::string LoginProviderName(core::LoginProviders provider) {
    using core::LoginProviders;
    switch (provider) {
    case LoginProviders::FAKE:
        return "FAKE";
    case LoginProviders::FACEBOOK:
        return "FACEBOOK";
    case LoginProviders::GOOGLE:
        return "GOOGLE";
    case LoginProviders::GUEST:
        return "GUEST";
    case LoginProviders::WEBGL:
        return "WEBGL";
    case LoginProviders::APPLE:
        return "APPLE";
    case LoginProviders::SID:
        return "SID";
    }
    // Reached for a value outside the cases above; 42, for example, gives "42".
    return std::to_string(static_cast<int>(provider));
}

}  // namespace baize::session
