#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class ConnectToInternetModel;
class VoskLoginViaAppleRequestedSignal;
class VoskLoginViaFacebookRequestedSignal;
class VoskLoginViaGoogleRequestedSignal;
class VoskLoginViaGuestRequestedSignal;
class VoskLoginViaSidRequestedSignal;
}  // namespace baize::core

namespace baize::session {

class AutoLoginModel;

// Logs in with the remembered provider once, when it starts, unless the device has lost its
// connection. Each remembered provider is tried; the login command ignores all but the first.
class AutoLoginController
    : public engine::Cloneable<AutoLoginController, common::InjectedBehaviour> {
public:
    std::shared_ptr<session::AutoLoginModel> AutoLoginModel;
    std::shared_ptr<core::ConnectToInternetModel> ConnectToInternetModel;
    std::shared_ptr<core::VoskLoginViaGuestRequestedSignal> VoskLoginViaGuestRequestedSignal;
    std::shared_ptr<core::VoskLoginViaAppleRequestedSignal> VoskLoginViaAppleRequestedSignal;
    std::shared_ptr<core::VoskLoginViaFacebookRequestedSignal> VoskLoginViaFacebookRequestedSignal;
    std::shared_ptr<core::VoskLoginViaSidRequestedSignal> VoskLoginViaSidRequestedSignal;
    std::shared_ptr<core::VoskLoginViaGoogleRequestedSignal> VoskLoginViaGoogleRequestedSignal;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
};

}  // namespace baize::session
