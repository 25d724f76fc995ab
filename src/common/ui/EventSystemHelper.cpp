/*
 * Copies the event system's raycast at the mouse position into the shared model every frame, for
 * other code to read.
 */
#include "common/ui/EventSystemHelper.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "inject/Injector.h"

namespace baize::common {

void EventSystemHelper::Inject(inject::Injector& injector) {
    model_ = injector.Get<RaycastedObjectsModel>();
}

void EventSystemHelper::Update() {
    engine::EventSystem* system = engine::EventSystem::Current();
    // Without an event system the model keeps its last results.
    if (!model_ || !system) {
        return;
    }
    model_->RaycastedObjects = system->RaycastAll(engine::Input::MousePosition());
}

}  // namespace baize::common
