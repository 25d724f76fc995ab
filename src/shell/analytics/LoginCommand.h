#pragma once

#include <string>

#include "core/signals/LoginSignals.h"
#include "shell/analytics/AnalyticsCommand.h"

namespace baize::shell {

// "login_status" of a login attempt or a logout, with the provider's name as given.
class LoginCommand : public AnalyticsCommand {
public:
    void SetPayload(core::LoginStatuses status, const std::string& provider) {
        Status = status;
        Provider = provider;
    }
    void Execute() override;

    core::LoginStatuses Status = core::LoginStatuses::Attempt;
    std::string Provider;
};

}  // namespace baize::shell
