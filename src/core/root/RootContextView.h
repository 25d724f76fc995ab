#pragma once

#include <memory>

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootPlatform.h"
#include "engine/scene/Component.h"
#include "inject/ContextView.h"

namespace baize::common {
class ApplicationModel;
}

namespace baize::core {

class AppStateModel;
class IAdsInit;

// The component on the scene's root object where the engine hands over to the application:
// when the object is created it sets the engine's limits and builds the root context.
class RootContextView : public engine::Component, public inject::ContextView {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kTweenCapacity = 2000;
    static constexpr int kSequenceCapacity = 100;

    explicit RootContextView(RootPlatform platform = {}, RootBindingExtensions extensions = {});

    std::unique_ptr<engine::Component> Clone() const override;

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<common::ApplicationModel> ApplicationModel;
    // The rewarded-video service, bound by the folder that has it; none before.
    std::shared_ptr<IAdsInit> AdsService;

    const RootPlatform& Platform() const { return platform_; }
    const RootBindingExtensions& Extensions() const { return extensions_; }

protected:
    void OnCreate() override;
    // Starts the rewarded-video service, with consent unless the device limits ad tracking.
    void Start() override;
    void OnApplicationQuit() override;

private:
    engine::Routine InitAds();

    RootPlatform platform_;
    RootBindingExtensions extensions_;
};

}  // namespace baize::core
