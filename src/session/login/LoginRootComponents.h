#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Component.h"

namespace baize::platform {
class IFacebookSdk;
}

namespace baize::session {

class AppleLoginService;

// Initialises the Facebook SDK when it is created, then activates the application.
class FbSdkInit : public engine::Cloneable<FbSdkInit> {
public:
    explicit FbSdkInit(std::shared_ptr<platform::IFacebookSdk> sdk) : sdk_(std::move(sdk)) {}

protected:
    void OnCreate() override;

private:
    std::shared_ptr<platform::IFacebookSdk> sdk_;
};

// Runs the Sign in with Apple service's frame step every frame (on the root object).
class AppleLoginUpdater : public engine::Cloneable<AppleLoginUpdater, common::InjectedBehaviour> {
public:
    std::shared_ptr<session::AppleLoginService> AppleLoginService;

    void Inject(inject::Injector& injector) override;

protected:
    void Update() override;
};

}  // namespace baize::session
