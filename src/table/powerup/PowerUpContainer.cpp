/*
 * Slides a list of buttons open and shut by tweening its anchored x between 0 and the x it rests
 * at when StartAfterPool runs. Control goes through the toggle: its value change calls
 * OnValueChanged, which picks Show or Hide, and both end in SlideTo. When input goes off, the
 * handler only switches the toggle off, so closing the list rests on the toggle reporting that
 * change.
 */
#include "table/powerup/PowerUpContainer.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Toggle.h"
#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

void PowerUpContainer::Inject(inject::Injector& injector) {
    InputEnabled = injector.Get<InputEnabledModel>();
}

void PowerUpContainer::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(powerUpList);
    map.Remap(toggle);
}

void PowerUpContainer::OnStart() {
    if (engine::Toggle* t = toggle.Get()) {
        Connections() += t->AddOnValueChanged([this](bool) { OnValueChanged(); });
    }
}

void PowerUpContainer::StartAfterPool() {
    if (engine::SceneObject* list = powerUpList.Get()) {
        // Read before any slide of this run, since Hide goes back to it. Without a rect layout it
        // is 0, the same as the open place.
        defaultListPosition = (list->HasRectLayout() ? list->Layout().anchoredPosition.x : 0.0f);
    }
    following_->Clear();
    if (!InputEnabled) {
        return;
    }
    *following_ += InputEnabled->InputEnabled.Subscribe([this](InputEnabledModel&) {
        if (engine::Toggle* t = toggle.Get()) {
            t->SetInteractable(true);
        }
    });
    *following_ += InputEnabled->InputDisabled.Subscribe([this](InputEnabledModel&) {
        if (engine::Toggle* t = toggle.Get()) {
            t->SetInteractable(false);
            t->SetIsOn(false);
        }
    });
    // The two handlers run only when an event fires, so the present state is taken over once here.
    if (engine::Toggle* t = toggle.Get()) {
        t->SetInteractable(InputEnabled->IsEnabled());
    }
}

void PowerUpContainer::OnReturnToPool() {
    following_->Clear();
    Hide();
}

void PowerUpContainer::OnValueChanged() {
    const engine::Toggle* t = toggle.Get();
    if (t && t->IsOn()) {
        Show();
    } else {
        Hide();
    }
}

void PowerUpContainer::SlideTo(float x) {
    engine::SceneObject* list = powerUpList.Get();
    if (!list) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // Stops a slide still under way, or a quick on and off would leave two tweens pulling the list
    // to different ends.
    tweens.KillByTarget(list);
    const float y = list->HasRectLayout() ? list->Layout().anchoredPosition.y : 0.0f;
    tweens.MoveAnchored(*list, {x, y}, kSlideSeconds);
}

void PowerUpContainer::Show() {
    SlideTo(0.0f);
}

void PowerUpContainer::Hide() {
    SlideTo(defaultListPosition);
}

}  // namespace baize::table
