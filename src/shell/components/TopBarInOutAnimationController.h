#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "inject/Signal.h"

namespace baize::core {
class AllWindowClosedSignal;
}

namespace baize::shell {

class AppStateAnimationController;
class IInOutAnimation;

// Base of the top bar's parts: each follows the show/hide signal its subclass names, and goes
// back to the state rule of its AppStateAnimationController when the last window closes.
class TopBarInOutAnimationController
    : public engine::Cloneable<TopBarInOutAnimationController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::AllWindowClosedSignal> AllWindowClosedSignal;

    void Inject(inject::Injector& injector) override;

    // The signal to follow; none here.
    virtual inject::Signal<bool>* TopBarUpdateSignal() { return nullptr; }
    virtual void OnAllWindowsClosed();
    virtual void OnUpdate(bool show);

protected:
    void OnStart() override;
    void OnEnd() override { Connections().Clear(); }

    IInOutAnimation* Animation() const;

    engine::Ref<engine::Component> animation_;
    engine::Ref<AppStateAnimationController> appStateAnimation_;
};

}  // namespace baize::shell
