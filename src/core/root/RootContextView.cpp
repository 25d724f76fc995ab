/*
 * Prepares the engine, then creates the root context and hands it to the view base. The injected
 * members are filled separately, and Start and the quit handler use them.
 */
#include "core/root/RootContextView.h"

#include "common/time/ApplicationModel.h"
#include "core/root/RootContext.h"
#include "core/services/IAdsInit.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "platform/ads/AdTrackingService.h"

namespace baize::core {

RootContextView::RootContextView(RootPlatform platform, RootBindingExtensions extensions)
    : platform_(platform), extensions_(std::move(extensions)) {}

std::unique_ptr<engine::Component> RootContextView::Clone() const {
    // A copy builds no second root: its context refuses to be anything but the first.
    return std::make_unique<RootContextView>(platform_, extensions_);
}

void RootContextView::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    ApplicationModel = injector.Get<common::ApplicationModel>();
    AdsService = injector.TryGet<IAdsInit>();
}

void RootContextView::Start() {
    StartRoutine(InitAds());
}

engine::Routine RootContextView::InitAds() {
    if (AdsService) {
        // The flag is inverted: limited tracking gives consent false, otherwise true.
        AdsService->Init(!platform::AdTrackingService::IsLimitedAdTracking(), "");
    }
    co_return;
}

// The engine's limits come first, because constructing the context already runs RootStartCommand,
// which creates the loading screen. SetContext follows only after that, so startup code cannot yet
// reach the context through this view.
void RootContextView::OnCreate() {
    auto& engine = GetEngine();
    engine.SetTargetFrameRate(kTargetFrameRate);
    engine.SetRunInBackground(true);
    engine.Tweens().SetCapacity(kTweenCapacity, kSequenceCapacity);
    auto context = std::make_shared<RootContext>(*this);
    SetContext(std::move(context));
}

void RootContextView::OnApplicationQuit() {
    // Null if the application quits before injection.
    if (ApplicationModel) {
        ApplicationModel->AppIsTerminate = true;
    }
}

}  // namespace baize::core
