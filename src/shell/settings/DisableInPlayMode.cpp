/*
 * Two components follow the application state: one switches its whole object off during play, the
 * other recolours the images and texts below it and blocks a button. Both fetch the state model
 * and the change signal in Inject, so that must run before OnStart. OnStart adds a listener and
 * then applies the current state by hand, since the signal reports only later changes. OnEnd drops
 * the listener, whose callback holds a bare this.
 */
#include "shell/settings/DisableInPlayMode.h"

#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"

namespace baize::shell {

using core::AppStates;

bool IsPlayMode(AppStates state) {
    return state == AppStates::PLAYING_GAME || state == AppStates::GAME_RESULTS ||
           state == AppStates::TRAINING;
}

void DisableInPlayMode::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    ChangeStateSignal = injector.Get<core::ChangeStateSignal>();
}

void DisableInPlayMode::OnStart() {
    *changed_ = ChangeStateSignal->AddListener(
        [this](const core::AppStateChangedArgs& args) { Apply(args.CurrentState); });
    Apply(AppStateModel->FSM().CurrentState());
}

void DisableInPlayMode::OnEnd() {
    changed_->Disconnect();
}

void DisableInPlayMode::Apply(AppStates state) {
    Object().SetActive(!IsPlayMode(state));
}

void DisableInteractableInPlayMode::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    ChangeStateSignal = injector.Get<core::ChangeStateSignal>();
}

void DisableInteractableInPlayMode::OnStart() {
    // The list is a plain member, so a cloned component can carry over the refs of its source;
    // clearing keeps those out.
    graphics_.clear();
    for (auto* image : Object().GetComponentsInChildren<engine::Image>(true)) {
        graphics_.emplace_back(image);
    }
    for (auto* text : Object().GetComponentsInChildren<engine::Text>(true)) {
        graphics_.emplace_back(text);
    }
    // One button is kept, however many lie below; with none, Apply only recolours.
    button_ = engine::Ref<engine::Button>(Object().GetComponentInChildren<engine::Button>(true));
    *changed_ = ChangeStateSignal->AddListener(
        [this](const core::AppStateChangedArgs& args) { Apply(args.CurrentState); });
    Apply(AppStateModel->FSM().CurrentState());
}

void DisableInteractableInPlayMode::OnEnd() {
    changed_->Disconnect();
}

void DisableInteractableInPlayMode::Apply(AppStates state) {
    const bool playing = IsPlayMode(state);
    for (const auto& graphic : graphics_) {
        if (auto* g = graphic.Get()) {
            // Every graphic gets the same colour, not one of its own: GAME_RESULTS gives Disable,
            // grey 128, and a button that cannot be clicked.
            g->SetColor(playing ? Disable : Enable);
        }
    }
    if (auto* button = button_.Get()) {
        button->SetInteractable(!playing);
    }
}

}  // namespace baize::shell
