/*
 * Links a button to one on/off value supplied by the subclass. A press goes through Activate to
 * DispatchChoice, and the value's change comes back through ShowState, which swaps the two images;
 * the press itself changes neither.
 */
#include "table/powerup/PowerUpTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"

namespace baize::table {

void PowerUpTrigger::Inject(inject::Injector& injector) {
    Model = injector.Get<PowerUpModel>();
    InjectSignal(injector);
}

void PowerUpTrigger::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(buttonImage);
    map.Remap(onImage);
}

void PowerUpTrigger::OnStart() {
    if (auto* own = Object().GetComponent<engine::Button>()) {
        // Connected once in OnStart and not dropped by OnReturnToPool, unlike the value's
        // subscription in following_, which is renewed at each start.
        Connections() += own->AddOnClick([this] { Activate(); });
    }
}

void PowerUpTrigger::StartAfterPool() {
    following_->Clear();
    // The template's images show until the first change.
    if (common::NotifiableValue<bool>* holder = Holder()) {
        *following_ +=
            holder->ValueChanged.Subscribe([this, holder] { ShowState(holder->Value()); });
    }
}

void PowerUpTrigger::OnReturnToPool() {
    following_->Clear();
}

void PowerUpTrigger::ShowState(bool on) {
    if (engine::Image* image = buttonImage.Get()) {
        image->SetEnabled(!on);
    }
    if (engine::Image* image = onImage.Get()) {
        image->SetEnabled(on);
    }
}

void PowerUpTrigger::Activate() {
    // Read at the moment of the press, so a power-up already on sends nothing.
    const common::NotifiableValue<bool>* holder = Holder();
    if (holder && !holder->Value()) {
        DispatchChoice();
    }
}

}  // namespace baize::table
