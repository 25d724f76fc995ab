/*
 * Brings up a table scene in a fixed order, from checking the template through injection and
 * context creation to binding, and hands back its context view.
 */
#include "table/scene/TableSceneOpener.h"

#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/ObjectTemplate.h"
#include "inject/Injector.h"
#include "shell/transitions/AnimationBetweenScene.h"
#include "table/context/TableContextView.h"

namespace baize::table {

TableContextView* TableSceneOpener::Open(const engine::ObjectTemplate& scene,
                                         inject::Injector& lobby) {
    // Checked on the template itself, so a failure leaves no half-built table to remove.
    if (!scene.Root().GetComponent<TableContextView>()) {
        engine::Log::Error("Table scene ", scene.Path(), " has no table context view");
        return nullptr;
    }
    engine::SceneObject& table = scene.Root().GetScene().GetEngine().GetScene().Instantiate(scene);
    auto* view = table.GetComponent<TableContextView>();
    // Has to precede CreateContext, so that the view holds the lobby's services when it composes
    // the table.
    lobby.Inject(*view);
    table.SetLocalPosition({0.0f, 0.0f, 0.0f});
    view->CreateContext();
    // Follows CreateContext because the objects are bound in the context made there.
    common::SceneObjectHelper::BindInstances(table);
    for (auto* animation : table.GetComponentsInChildren<shell::AnimationBetweenScene>(true)) {
        animation->DisableCameras();
    }
    return view;
}

}  // namespace baize::table
