/*
 * Creates the tutorial table's objects in code and wires them to the lesson. Register stores a
 * builder under the template name, and Build makes the table, cue and controls, then the hints,
 * notices, step dots and fade overlay. The lesson object comes last, because its factory needs
 * references to what was made before. Hints, notices and overlay start inactive, and the factory's
 * script shows the hints and notices when their step needs them.
 */
#include "table/tutorial/TutorialTableScene.h"

#include <string>

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "shell/components/UiBuild.h"
#include "table/content/TableScenePieces.h"
#include "table/content/controls/CanvasControls.h"
#include "table/context/TableContextView.h"
#include "table/practice/InitializerSingelPlayer.h"
#include "table/scene/LobbyReturnControllers.h"
#include "table/select/SelectionTemplates.h"
#include "table/tutorial/TapIndicator.h"
#include "table/tutorial/TutorialEngine.h"
#include "table/tutorial/TutorialFactory.h"
#include "table/tutorial/TutorialStepIndicator.h"

namespace baize::table {

namespace {

namespace ui = shell::ui;
using engine::Color;
using engine::SceneObject;

const Color kPanel = Color::FromRgba8(20, 28, 40, 220);
const Color kText = Color::FromRgba8(240, 244, 250);
const Color kGold = Color::FromRgba8(250, 196, 60);
// TutorialFactory uses hints 0 to 4: one for each of its first three steps and two for the last.
constexpr int kHintCount = 5;
// The tap marker starts on the cue ball of the third set-up and moves beside the reds.
const engine::Vector3 kMarkerStart{-4.11f, 1.41f, -0.5f};
// The depth is the same as at the start, so the marker moves from -4.11 to -5.12 in x and from
// 1.41 to 2.59 in y only.
const engine::Vector3 kMarkerTarget{-5.12f, 2.59f, -0.5f};

// A panel with a text of the key, anchored at a point of the canvas.
SceneObject& Notice(SceneObject& canvas, const char* name, const std::string& key,
                    engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                    int fontSize, Color color) {
    // Both anchors are set to the same point, so the panel keeps the given size and does not
    // stretch with the canvas.
    SceneObject& panel = ui::Child(canvas, name, size, position);
    panel.Layout().anchorMin = anchor;
    panel.Layout().anchorMax = anchor;
    ui::Panel(panel, kPanel);
    SceneObject& label = ui::Stretched(panel, "Text");
    ui::KeyLabel(label, key.c_str(), fontSize, color).SetWrap(true);
    return panel;
}

// The marker is a child of the hint it is given, so it is hidden and shown with that hint, and the
// factory can find its TapIndicator by searching the hint's children.
SceneObject& TapMarker(SceneObject& parent, const engine::TemplateRegistry& templates) {
    SceneObject& marker = parent.GetScene().CreateObject(TutorialTableScene::kTapMarker, &parent);
    marker.SetPosition(kMarkerStart);
    // The collider sits on the marker and the picture on the hand below it. Scaling the hand to
    // 0.6 therefore leaves the tap radius alone.
    marker.AddComponent<engine::CircleCollider2D>().SetRadius(0.6f);
    SceneObject& hand = marker.GetScene().CreateObject("Hand", &marker);
    auto& sprite = hand.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::ProceduralSprites::kCircle);
    sprite.SetColor({1.0f, 1.0f, 1.0f, 0.85f});
    hand.SetLocalScale({0.6f, 0.6f, 1.0f});
    auto& indicator = marker.AddComponent<TapIndicator>();
    indicator.hand = engine::Ref<SceneObject>(hand);
    indicator.waveTemplate = templates.Find(SelectionTemplates::kRadialWave);
    indicator.waveInterval = 1.0f;
    return marker;
}

}  // namespace

// Needs the registry as well as the root, since the table, some controls and the tap marker are
// built with templates from it.
void TutorialTableScene::Build(SceneObject& root, const engine::TemplateRegistry& templates) {
    root.AddComponent<TableContextView>(TypeOfGame::TUTORIAL);
    root.AddComponent<InitializerSingelPlayer>();
    root.AddComponent<SharedTableController>();
    TableScenePieces::BuildMainCamera(root);
    TableScenePieces::BuildLight(root);
    TableScenePieces::BuildTablePlaceholder(root, templates);
    TableScenePieces::BuildCue(root);
    SceneObject& canvas = TableScenePieces::BuildMainCanvas(root);
    TableScenePieces::BuildCueTooltip(canvas);
    // No input gate: the lesson shows and hides the controls itself, step by step.
    CanvasControls::BuildStrengthMeter(canvas, templates, nullptr);
    CanvasControls::BuildScrollWheel(canvas);
    CanvasControls::BuildSpinPanel(canvas, templates);

    // The lesson's hints; hint 2 holds the tap marker over the table.
    std::vector<engine::Ref<SceneObject>> hints;
    // The loop index is also the index the factory passes to its Hint method, and it ends the text
    // key: i = 3 gives Hint3 and IDS_TUTORIAL_HINT_3. Changing the order would show the wrong text
    // in a step.
    for (int i = 0; i < kHintCount; ++i) {
        const std::string key = "IDS_TUTORIAL_HINT_" + std::to_string(i);
        SceneObject& hint = Notice(canvas, ("Hint" + std::to_string(i)).c_str(), key, {0.5f, 1.0f},
                                   {900.0f, 130.0f}, {0.0f, -110.0f}, 40, kText);
        if (i == 2) {
            TapMarker(hint, templates);
        }
        hint.SetActive(false);
        hints.emplace_back(hint);
    }
    // An object with nothing but a position. The factory reads it as the place the marker moves to
    // before the second tap.
    SceneObject& target = root.GetScene().CreateObject(kTapTarget, &root);
    target.SetPosition(kMarkerTarget);

    // Both notices have the same size and place. The script shows this one in the first step and
    // the other in the last.
    SceneObject& welcome = Notice(canvas, kWelcome, "IDS_TUTORIAL_WELCOME", {0.5f, 0.5f},
                                  {900.0f, 220.0f}, {0.0f, 120.0f}, 46, kGold);
    welcome.SetActive(false);
    SceneObject& thanks = Notice(canvas, kThankYou, "IDS_TUTORIAL_THANK_YOU", {0.5f, 0.5f},
                                 {900.0f, 220.0f}, {0.0f, 120.0f}, 46, kGold);
    thanks.SetActive(false);

    SceneObject& dots = ui::Child(canvas, kStepDots, {200.0f, 40.0f}, {0.0f, 40.0f});
    dots.Layout().anchorMin = {0.5f, 0.0f};
    dots.Layout().anchorMax = {0.5f, 0.0f};
    auto& indicator = dots.AddComponent<TutorialStepIndicator>();
    // Four dots for the factory's four steps, 50 apart and centred on the row: x is -75, -25, 25
    // and 75. They are added from left to right because the indicator takes entry i as step i.
    for (int i = 0; i < 4; ++i) {
        SceneObject& dot = ui::Child(dots, "Dot", {28.0f, 28.0f}, {-75.0f + 50.0f * i, 0.0f});
        auto& image = dot.AddComponent<engine::Image>();
        image.SetSprite(engine::ProceduralSprites::kCircle);
        // The dots are for display, so they take no pointer hits.
        image.SetRaycastTarget(false);
        indicator.steps.emplace_back(image);
    }

    SceneObject& overlay = ui::Stretched(canvas, kFadeOverlay);
    auto& fade = overlay.AddComponent<engine::Image>();
    // Fully transparent at first, so activating the overlay does not darken the table by itself.
    fade.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The overlay is stretched over the canvas and would otherwise take the pointer hits meant for
    // the controls.
    fade.SetRaycastTarget(false);
    overlay.SetActive(false);

    SceneObject& lesson = root.GetScene().CreateObject(kTutorial, &root);
    // The engine gets no steps here: the factory beside it injects it, fills it and starts it from
    // its own OnStart, through the reference set below.
    auto& tutorialEngine = lesson.AddComponent<TutorialEngine>();
    auto& factory = lesson.AddComponent<TutorialFactory>();
    factory.tutorialEngine = engine::Ref<TutorialEngine>(tutorialEngine);
    factory.fadeOverlay = engine::Ref<engine::Image>(fade);
    // The list is copied in index order, and the factory's hint numbers rely on that order.
    factory.tutorialStepIndicators = hints;
    factory.thirdStepTappingPosition = engine::Ref<SceneObject>(target);
    factory.welcomeNotification = engine::Ref<SceneObject>(welcome);
    factory.thankYouNotification = engine::Ref<SceneObject>(thanks);
}

void TutorialTableScene::Register(engine::TemplateRegistry& templates) {
    // The lambda refers to the registry that stores it, so that registry must stay in place while
    // the builder can still be called. The wave template is looked up inside Build, not here.
    templates.Register(kTemplate, [&templates](SceneObject& root) { Build(root, templates); });
}

}  // namespace baize::table
