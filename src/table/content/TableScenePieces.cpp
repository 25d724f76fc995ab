/*
 * Builds the objects that surround the table in a scene: camera, light, table placeholder, cue and
 * canvas. Each builder creates a named child of the given root, adds its components, links the
 * references between them while the objects are at hand, and returns the new object. The builders
 * share no state and do not call each other. All but the table placeholder also get a
 * DynamicBinder.
 */
#include "table/content/TableScenePieces.h"

#include "common/spawn/DynamicBinder.h"
#include "common/spawn/TemplateSpawner.h"
#include "engine/render/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "table/content/PoolableStarter.h"
#include "table/content/TableContent.h"
#include "table/cue/CueLooks.h"
#include "table/cue/CuePlayingController.h"
#include "table/cue/CueView.h"
#include "table/scene/SceneControllers.h"
#include "table/scene/TableAspectScaller.h"
#include "table/scene/TableSelectors.h"

namespace baize::table {

namespace {

using engine::SceneObject;

SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent);
}

void BindByName(SceneObject& object) {
    object.AddComponent<common::DynamicBinder>().SerializeParentObject = true;
}

}  // namespace

SceneObject& TableScenePieces::BuildMainCamera(SceneObject& root) {
    SceneObject& object = Child(root, kMainCamera);
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromRgba8(18, 22, 28));
    // The scaler and the activator both refer to the one camera added above, so the camera has to
    // exist before either is set up.
    object.AddComponent<TableAspectScaller>().cameraToScale = engine::Ref<engine::Camera>(camera);
    object.AddComponent<CameraActivator>().Camera = engine::Ref<engine::Camera>(camera);
    BindByName(object);
    return object;
}

SceneObject& TableScenePieces::BuildLight(SceneObject& root) {
    SceneObject& object = Child(root, kLight);
    // Only the position and the binder are set here, so what this object offers to others is where
    // it stands.
    object.SetLocalPosition({kLightX, kLightY, kLightZ});
    BindByName(object);
    return object;
}

SceneObject& TableScenePieces::BuildTablePlaceholder(SceneObject& root,
                                                     const engine::TemplateRegistry& templates) {
    SceneObject& object = Child(root, kTable);
    object.AddComponent<common::TemplateSpawner>();
    auto& selector = object.AddComponent<GameModeTemplateSelector>();
    // The spawner is given no template of its own; the selector holds the candidates, one for each
    // kind of table. The lookup happens while the scene is built, so the table templates have to
    // be registered by then.
    selector.pool8Template = templates.Find(TableContent::kPoolTable);
    selector.snookerTemplate = templates.Find(TableContent::kSnookerTable);
    selector.snookerExpertTemplate = templates.Find(TableContent::kSnookerExpertTable);
    return object;
}

SceneObject& TableScenePieces::BuildCue(SceneObject& root) {
    SceneObject& cue = Child(root, kCue);
    cue.SetLocalPosition({0.0f, kCueRestY, 0.0f});
    // The objects are nested as cue, pivot, y pivot, graphics, so that each motion has a transform
    // of its own. The turn, the pull back and the spin offset add up on the picture, and none
    // overwrites another.
    SceneObject& pivot = Child(cue, kCuePivot);
    SceneObject& yPivot = Child(pivot, kCueYPivot);
    SceneObject& graphics = Child(yPivot, kCueGraphics);
    auto& view = cue.AddComponent<CueView>();
    view.cuePivot = engine::Ref<SceneObject>(pivot);
    view.cueYPivot = engine::Ref<SceneObject>(yPivot);
    cue.AddComponent<CuePlayingController>().cueView = engine::Ref<CueView>(view);
    cue.AddComponent<CueChanger>().GraphicsContainer = engine::Ref<SceneObject>(graphics);
    BindByName(cue);
    return cue;
}

SceneObject& TableScenePieces::BuildMainCanvas(SceneObject& root) {
    SceneObject& object = Child(root, kMainCanvas);
    object.AddRectLayout();
    object.AddComponent<engine::Canvas>().SetRenderMode(
        engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Halfway between following the width and following the height, so a screen of another shape
    // than 16:9 changes the controls' size by a compromise of the two.
    scaler.SetMatchWidthOrHeight(0.5f);
    object.AddComponent<engine::GraphicRaycaster>();
    // The controls on it are built in, not pooled.
    object.AddComponent<PoolableStarter>();
    BindByName(object);
    return object;
}

}  // namespace baize::table
