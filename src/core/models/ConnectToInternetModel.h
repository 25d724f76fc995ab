#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::core {

// False once the game-state connection was lost while the device reported no network; the login
// buttons and the automatic login wait until it is true again.
class ConnectToInternetModel {
public:
    common::NotifiableValue<bool> CanConnectToInternet{true};
};

}  // namespace baize::core
