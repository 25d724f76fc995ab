#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppStates.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class AllWindowClosedSignal;
class AppStateModel;
}  // namespace baize::core

namespace baize::shell {

class IInOutAnimation;
class WindowManagerModel;

// Shows its object in the application states it lists (or, inverted, everywhere else) through
// the object's in-out animation. While a window that steers the top bar is on top, state
// changes are left to that window; closing the last window applies the rule again.
class AppStateAnimationController
    : public engine::Cloneable<AppStateAnimationController, common::InjectedBehaviour> {
public:
    std::vector<core::AppStates> actionStates;
    bool outOnDesiredState = false;

    std::shared_ptr<core::AllWindowClosedSignal> AllWindowClosedSignal;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<shell::WindowManagerModel> WindowManagerModel;

    void Inject(inject::Injector& injector) override;

    // In when wanted (listed XOR inverted), else out; again on every call.
    void UpdateAnimationState();
    void RemoveAppState(core::AppStates state);

protected:
    void OnStart() override;
    void OnEnd() override { Connections().Clear(); }

private:
    void OnStateChanged();

    IInOutAnimation* Animation() const;

    engine::Ref<engine::Component> animation_;
};

}  // namespace baize::shell
