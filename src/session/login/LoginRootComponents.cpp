/*
 * Two components that drive platform login services from scene callbacks. The first starts the
 * Facebook SDK on creation, and the second forwards each frame's update to the Apple login service
 * it got by injection.
 */
#include "session/login/LoginRootComponents.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "platform/login/IFacebookSdk.h"
#include "session/login/AppleLoginService.h"

namespace baize::session {

void FbSdkInit::OnCreate() {
    if (!sdk_) {
        engine::Log::Error("FB initialization failed.");
        return;
    }
    if (sdk_->IsInitialized()) {
        sdk_->ActivateApp();
        return;
    }
    // The callback holds only a weak pointer, so storing it inside the SDK cannot keep the SDK
    // alive. An SDK already gone by then is logged as a failure.
    std::weak_ptr<platform::IFacebookSdk> weak = sdk_;
    sdk_->Init([weak] {
        auto sdk = weak.lock();
        if (sdk && sdk->IsInitialized()) {
            sdk->ActivateApp();
        } else {
            engine::Log::Error("FB initialization failed.");
        }
    });
}

void AppleLoginUpdater::Inject(inject::Injector& injector) {
    AppleLoginService = injector.Get<session::AppleLoginService>();
}

void AppleLoginUpdater::Update() {
    if (AppleLoginService) {
        AppleLoginService->Update();
    }
}

}  // namespace baize::session
