/*
 * Assembles the practice table as a tree of scene objects under one root. Register stores a
 * builder under the template name; running it calls Build with the root it is given. Build equips
 * the root first, then adds the pieces below it and hands the cue's inner pivot and the canvas on
 * to the helpers that add power-up parts and controls.
 */
#include "table/practice/SingleplayerTableScene.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "table/content/TableScenePieces.h"
#include "table/content/controls/CanvasControls.h"
#include "table/context/TableContextView.h"
#include "table/hand/BallInHandContent.h"
#include "table/history/PracticeHistoryContent.h"
#include "table/powerup/PowerUpContent.h"
#include "table/practice/InitializerSingelPlayer.h"
#include "table/scene/LobbyReturnControllers.h"

namespace baize::table {

void SingleplayerTableScene::Build(engine::SceneObject& root,
                                   const engine::TemplateRegistry& templates) {
    root.AddComponent<TableContextView>(TypeOfGame::SINGLEPLAYER);
    root.AddComponent<InitializerSingelPlayer>();
    root.AddComponent<SharedTableController>();
    TableScenePieces::BuildMainCamera(root);
    TableScenePieces::BuildLight(root);
    TableScenePieces::BuildTablePlaceholder(root, templates);
    // The path must match the hierarchy BuildCue creates, since the child found is dereferenced
    // directly; renaming a pivot means changing its constant.
    engine::SceneObject& cueTip = *TableScenePieces::BuildCue(root).FindChild(
        std::string(TableScenePieces::kCuePivot) + "/" + TableScenePieces::kCueYPivot);
    PowerUpContent::AddPowerComet(cueTip);
    PowerUpContent::AddCueSight(cueTip);
    BallInHandContent::AddDragController(root);
    engine::SceneObject& canvas = TableScenePieces::BuildMainCanvas(root);
    TableScenePieces::BuildCueTooltip(canvas);
    // Shot controls under the canvas go here, one line each.
    CanvasControls::BuildInputGate(canvas);
    CanvasControls::BuildStrengthMeter(canvas, templates, nullptr);
    CanvasControls::BuildScrollWheel(canvas);
    CanvasControls::BuildSpinPanel(canvas, templates);
    CanvasControls::BuildPracticeAimSwitch(canvas, templates);
    PowerUpContent::AddPanel(canvas);
    PracticeHistoryContent::BuildHistoryButtons(canvas);
}

void SingleplayerTableScene::Register(engine::TemplateRegistry& templates) {
    // The lambda keeps a reference to the registry, so the registry must stay alive and in place
    // as long as the builder can run.
    templates.Register(kTemplate,
                       [&templates](engine::SceneObject& root) { Build(root, templates); });
}

}  // namespace baize::table
