#pragma once

#include <memory>

#include "common/format/LoginTypes.h"
#include "inject/Command.h"

namespace baize::core {
class LogoutRequestedSignal;
}
namespace baize::inject {
class Injector;
}

namespace baize::session {

class AutoLoginModel;
class GuestModeModel;

// The web login linked the guest account to the provider (whichever it was): the device
// forgets the guest, the session ends and the next start logs in with the provider.
class SucceedConvertGuestToFbCommand : public inject::Command {
public:
    void SetPayload(common::LoginTypes type) { LoginType = type; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    common::LoginTypes LoginType = common::LoginTypes::NONE;
    std::shared_ptr<session::GuestModeModel> GuestModeModel;
    std::shared_ptr<core::LogoutRequestedSignal> LogoutRequestedSignal;
    std::shared_ptr<session::AutoLoginModel> AutoLoginModel;
};

// The web login did not link the accounts: the session ends as well, the guest id stays and
// the next start logs in with the provider.
class FailConvertGuestToFbCommand : public inject::Command {
public:
    void SetPayload(common::LoginTypes type) { LoginType = type; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    common::LoginTypes LoginType = common::LoginTypes::NONE;
    std::shared_ptr<core::LogoutRequestedSignal> LogoutRequestedSignal;
    std::shared_ptr<session::AutoLoginModel> AutoLoginModel;
};

}  // namespace baize::session
