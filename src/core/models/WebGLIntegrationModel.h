#pragma once

#include <string>

#include "common/values/NotifiableValue.h"

namespace baize::core {

// The web-portal build's state: whether the client runs inside the portal page after a portal
// login, and the portal's payment pages. Application-wide; only the portal login writes it.
class WebGLIntegrationModel {
public:
    WebGLIntegrationModel() = delete;

    static inline common::NotifiableValue<bool> IsZentrig{false};
    static inline std::string GamechipsUrl;
    static inline std::string GoldUrl;
};

}  // namespace baize::core
