#pragma once

#include <functional>
#include <memory>

#include "common/format/LoginTypes.h"
#include "common/values/NotifiableValue.h"

namespace baize::session {
class ILoginService;
}

namespace baize::core {

// The state of the provider login.
class LoginModel {
public:
    // The login service of the login in progress or done. Not owned: the services are the root
    // context's, and each holds this model.
    std::weak_ptr<session::ILoginService> AuthenticationProvider;
    common::NotifiableValue<bool> IsLoggedIn{false};
    common::NotifiableValue<bool> IsDurringLogin{false};
    common::NotifiableValue<common::LoginTypes> LoginType{common::LoginTypes::NONE};
    // Called once by the handler of the first game state, which then clears it.
    std::function<void()> OnPlayerGamestateRetrievedHandler;
};

}  // namespace baize::core
