/*
 * Registers the templates of the online table and assembles its scene. Registration stores builder
 * functions, and the objects come into being when a template is instantiated. The scene builder
 * first sets up camera, light, table and two cues, then the canvas with its controls and spawners.
 * After that it looks some of these objects up by name to add the ball-in-hand and power-up parts,
 * so their names and the order of the steps matter. The rules content comes last, on the finished
 * root and canvas.
 */
#include "table/match/MultiplayerTableTemplates.h"

#include <string>
#include <string_view>

#include "common/spawn/TemplateSpawner.h"
#include "engine/render/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "shell/transitions/ChangeContentController.h"
#include "shell/transitions/MultiplayerTableAnimation.h"
#include "table/content/TableScenePieces.h"
#include "table/context/TableContextView.h"
#include "table/hand/BallInHandContent.h"
#include "table/match/CreateMultiplayerTableCommand.h"
#include "table/match/MatchSelectors.h"
#include "table/match/MultiplayerTableController.h"
#include "table/match/OnlineHudTemplates.h"
#include "table/match/UpdateAlphaController.h"
#include "table/match/UpdateWhiteBallController.h"
#include "table/notices/RulesContent.h"
#include "table/powerup/PowerUpContent.h"
#include "table/scene/SceneControllers.h"

namespace baize::table {

namespace {

using engine::SceneObject;

constexpr int kStakeFontSize = 34;
constexpr float kStakeWidth = 420.0f;
constexpr float kStakeHeight = 48.0f;

// Creates the object in the parent's own scene and under that parent; callers add a layout where
// they need one.
SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent);
}

void BuildStake(SceneObject& root) {
    auto& layout = root.AddRectLayout();
    // Both anchors at the top centre make sizeDelta the actual size, 420 by 48. The offset of one
    // height then moves the text 48 down from the top edge.
    layout.anchorMin = {0.5f, 1.0f};
    layout.anchorMax = {0.5f, 1.0f};
    layout.sizeDelta = {kStakeWidth, kStakeHeight};
    layout.anchoredPosition = {0.0f, -kStakeHeight};
    auto& text = root.AddComponent<engine::Text>();
    text.SetFont("DejaVuSans-Bold");
    text.SetFontSize(kStakeFontSize);
    text.SetColor(engine::Color::White());
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label takes no touches, so it does not block what lies beneath it.
    text.SetRaycastTarget(false);
    root.AddComponent<TableStakeController>().text = engine::Ref<engine::Text>(text);
}

// The ball in hand and the power-ups (the balls carry their pointers from their templates): the
// drag on the scene, the comet and the sight on both cues, the panel in its spawner.
void AddBallInHandAndPowerUps(SceneObject& root, SceneObject& canvas) {
    BallInHandContent::AddDragController(root);
    // The path from a cue object to its tip: two child names, one inside the other, joined by a
    // slash for FindChild.
    const std::string tip =
        std::string(TableScenePieces::kCuePivot) + "/" + TableScenePieces::kCueYPivot;
    for (const char* name : {TableScenePieces::kCue, MultiplayerTableTemplates::kSecondCue}) {
        if (SceneObject* cue = root.FindChild(name)) {
            // A cue that is not found is skipped, but one that is found must contain the pivot
            // path, because the result is dereferenced at once. Keep the path in step with what
            // BuildCue creates.
            SceneObject& cueTip = *cue->FindChild(tip);
            PowerUpContent::AddPowerComet(cueTip);
            PowerUpContent::AddCueSight(cueTip);
        }
    }
    if (SceneObject* spawner = canvas.FindChild(MultiplayerTableTemplates::kPowerUpPanel)) {
        // The panel lays itself out against the whole canvas.
        spawner->Layout().anchorMin = {0.0f, 0.0f};
        spawner->Layout().anchorMax = {1.0f, 1.0f};
        PowerUpContent::AddPanel(*spawner);
    }
}

}  // namespace

void MultiplayerTableTemplates::BuildScene(SceneObject& root,
                                           const engine::TemplateRegistry& templates) {
    TableScenePieces::BuildMainCamera(root);
    TableScenePieces::BuildLight(root);
    TableScenePieces::BuildTablePlaceholder(root, templates);
    // Only the second cue is renamed. The first has to keep the name kCue, by which
    // AddBallInHandAndPowerUps finds it.
    TableScenePieces::BuildCue(root);
    // The opponent's cue: the same cue object, injected under its own name.
    TableScenePieces::BuildCue(root).SetName(kSecondCue);
    root.AddComponent<UpdateAlphaController>();
    root.AddComponent<UpdateWhiteBallController>();
    SceneObject& canvas = TableScenePieces::BuildMainCanvas(root);
    OnlineHudTemplates::BuildShotControls(canvas, templates);
    OnlineHudTemplates::Build(canvas, templates);

    // The stake template is looked up while the scene is being built, so Register must have stored
    // it by then.
    SceneObject& stake = Child(canvas, kStakeSpawner);
    stake.AddRectLayout();
    stake.AddComponent<common::TemplateSpawner>().SetTemplateToInstantiate(templates.Find(kStake));
    stake.AddComponent<FriendMatchStakeSelector>();

    // This object gets no template here. AddBallInHandAndPowerUps later finds it by its name,
    // stretches its layout and adds the panel.
    SceneObject& powerUps = Child(canvas, kPowerUpPanel);
    powerUps.AddRectLayout();
    powerUps.AddComponent<DisablePowerUpSelector>();

    // The debug drag tool has no template here; its selector clears the spawner in any case.
    SceneObject& debugDrag = Child(root, kDebugDrag);
    debugDrag.AddComponent<common::TemplateSpawner>();
    debugDrag.AddComponent<DebugDragEnablerSelector>();

    // Has to follow both BuildCue calls and the creation of the power-up spawner, since it finds
    // them by name and silently skips what is not there yet.
    AddBallInHandAndPowerUps(root, canvas);

    // Rules at the table: notices and prompts, pocket calls, nomination, bars and chat.
    RulesContent::AddRulesContent(root, canvas, templates);
}

void MultiplayerTableTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(kConnection, [](SceneObject& root) {
        root.AddComponent<TableContextView>(TypeOfGame::MULTIPLAYER);
        root.AddComponent<MultiplayerTableController>();
        root.AddComponent<shell::MultiplayerTableAnimation>();
        root.AddComponent<shell::ChangeContentController>();
    });
    templates.Register(kStake, [](SceneObject& root) { BuildStake(root); });
    OnlineHudTemplates::Register(templates);
    RulesContent::Register(templates);
    // The create command names the scene template through its own constant; compilation stops here
    // if the two strings ever differ.
    static_assert(std::string_view(kScene) == CreateMultiplayerTableCommand::kTemplate);
    // The builder keeps a reference to the registry for its later lookups, so the registry must
    // stay alive and in place for as long as this template can be instantiated.
    templates.Register(kScene, [&templates](SceneObject& root) { BuildScene(root, templates); });
}

}  // namespace baize::table
