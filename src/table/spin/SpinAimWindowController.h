/*
 * Declares the behaviour of a spin window, set up through four scene references and animated with
 * one shared set of constants. A clone copies the references and remaps them, while its model
 * comes from Inject and its button connection from OnStart.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class Button;
}

namespace baize::table {

class InputEnabledModel;

// The big spin window: pops in over the table, flags the overlay while it exists, and fades out
// and goes on its close button.
class SpinAimWindowController
    : public engine::Cloneable<SpinAimWindowController, common::InjectedBehaviour> {
public:
    static constexpr float kSeconds = 0.3f;
    // The scale at which opening starts and closing ends, so the window shrinks into place and
    // grows as it fades.
    static constexpr float kPoppedScale = 1.3f;
    static constexpr float kModalAlpha = 0.5f;

    SpinAimWindowController() = default;
    // A new reference field belongs both here and in RemapReferences; otherwise a clone would have
    // it empty or still pointing at the original's object.
    SpinAimWindowController(const SpinAimWindowController& other)
        : Cloneable(other),
          closeButton(other.closeButton),
          toDestroy(other.toDestroy),
          window(other.window),
          modal(other.modal) {}

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    engine::Ref<engine::Button> closeButton;
    // Destroyed when closing ends; separate from window, which is the part that fades and scales.
    engine::Ref<engine::SceneObject> toDestroy;
    engine::Ref<engine::SceneObject> window;
    engine::Ref<engine::SceneObject> modal;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void ShowWindow();
    void onCloseButtonPressed();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::Connection close_;
};

}  // namespace baize::table
