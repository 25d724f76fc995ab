/*
 * Opens a spin window under the table's main canvas while table input is on. Inject keeps the
 * injector itself, because each window is created later and needs its own dependencies filled in
 * at that moment.
 */
#include "table/spin/CreateBigSpinOnClick.h"

#include "common/spawn/SceneObjectHelper.h"
#include "engine/scene/Scene.h"
#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

void CreateBigSpinOnClick::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    MainCanvas =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("MainCanvas").get());
    Injector = injector.shared_from_this();
}

engine::SceneObject* CreateBigSpinOnClick::createBigSpin() {
    // Before Inject has run, the model and the injector are still empty, so an early call also
    // ends here.
    if (!InputEnabledModel || !InputEnabledModel->IsEnabled() || !windowTemplate || !Injector) {
        return nullptr;
    }
    engine::SceneObject& window = GetScene().Instantiate(*windowTemplate);
    common::SceneObjectHelper::InjectAndSpawnSubTemplates(window, *Injector);
    window.SetParent(MainCanvas.Get(), false);
    return &window;
}

}  // namespace baize::table
