/*
 * Shared base for lobby buttons that move the application to another state, with two concrete
 * buttons that differ in the transition they return. The base owns the lookup, the click and the
 * one-time lock.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppTransitions.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class AppStateModel;
}
namespace baize::engine {
class Button;
}

namespace baize::lobby {

// A lobby button that takes one transition: its first click disables it, so a second click
// does nothing.
class TransitionButtonController : public common::InjectedBehaviour {
public:
    TransitionButtonController() = default;
    // Copies just the base part, so a clone starts with a null AppStateModel and depends on its
    // own Inject. Until then a click disables the button without moving the state.
    TransitionButtonController(const TransitionButtonController& other)
        : common::InjectedBehaviour(other) {}

    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;

protected:
    virtual core::AppTransitions Transition() const = 0;
    void OnEnable() override;
    void OnEnd() override;

private:
    void OnClick();
    // Kept per instance: a clone must find and connect its own button, not the original's.
    engine::NotCloned<engine::Ref<engine::Button>> button_;
    engine::NotCloned<engine::Connection> click_;
};

class QuickGameController
    : public engine::Cloneable<QuickGameController, TransitionButtonController> {
protected:
    core::AppTransitions Transition() const override {
        return core::AppTransitions::SELECT_GAME_MODE;
    }
};

class PracticeController
    : public engine::Cloneable<PracticeController, TransitionButtonController> {
protected:
    core::AppTransitions Transition() const override {
        return core::AppTransitions::BEGIN_TRAINING;
    }
};

}  // namespace baize::lobby
