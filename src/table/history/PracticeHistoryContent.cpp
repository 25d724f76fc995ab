/*
 * Builds the practice history panel in code: a strip of four round-decal buttons under the canvas,
 * with a PracticeHistoryController on the panel. HistoryButton makes one button and returns its
 * PracticeHistoryButton, which BuildHistoryButtons stores in the controller's matching field. The
 * controller finds its buttons only through those fields.
 */
#include "table/history/PracticeHistoryContent.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/UiBuild.h"
#include "table/history/PracticeHistoryButton.h"
#include "table/history/PracticeHistoryController.h"

namespace baize::table {

namespace {

constexpr float kButtonSize = 84.0f;
constexpr float kDecalSize = 56.0f;
constexpr float kSpacing = 100.0f;
constexpr float kCornerOffset = 90.0f;
const engine::Color kFace{0.12f, 0.16f, 0.22f, 0.9f};
const engine::Color kSymbol{0.05f, 0.08f, 0.12f, 1.0f};

PracticeHistoryButton& HistoryButton(engine::SceneObject& panel, const char* name,
                                     const char* symbol, float x) {
    engine::SceneObject& object = shell::ui::Child(panel, name, {kButtonSize, kButtonSize}, {x, 0});
    auto& face = shell::ui::Panel(object, kFace);
    auto& button = object.AddComponent<engine::Button>();
    // The face is the graphic the button drives for its own visual states; the decal is tinted
    // separately by PracticeHistoryButton.
    button.SetTargetGraphic(&face);
    engine::SceneObject& decalObject = shell::ui::Child(object, "Decal", {kDecalSize, kDecalSize});
    auto& decal = decalObject.AddComponent<engine::Image>();
    decal.SetSprite(engine::ProceduralSprites::kCircle);
    // The decal lies over the face, so it must not catch the pointer itself.
    decal.SetRaycastTarget(false);
    engine::SceneObject& label = shell::ui::Stretched(decalObject, "Symbol");
    shell::ui::Label(label, 26, kSymbol).SetText(symbol);
    auto& history = object.AddComponent<PracticeHistoryButton>();
    history.button = engine::Ref<engine::Button>(button);
    history.decal = engine::Ref<engine::Image>(decal);
    // Starts disabled, which also gives the decal its disabled tint, until the controller decides
    // what is possible.
    history.SetInteractable(false);
    return history;
}

}  // namespace

PracticeHistoryController& PracticeHistoryContent::BuildHistoryButtons(
    engine::SceneObject& canvas) {
    // Four slots of 100 make the panel 400 wide, and it is as high as one button, 84.
    engine::SceneObject& panel =
        shell::ui::Child(canvas, kPanel, {4 * kSpacing, kButtonSize}, {0.0f, -kCornerOffset});
    // Both anchors sit in the parent's top-right corner and the pivot is the middle of the panel's
    // right edge, so the panel grows to the left.
    panel.Layout().anchorMin = {1.0f, 1.0f};
    panel.Layout().anchorMax = {1.0f, 1.0f};
    panel.Layout().pivot = {1.0f, 0.5f};
    // Replaces the position given to Child above: the right edge ends up 45 in from the parent's
    // right side, and the middle 90 below its top.
    panel.Layout().anchoredPosition = {-kCornerOffset * 0.5f, -kCornerOffset};
    auto& controller = panel.AddComponent<PracticeHistoryController>();
    // Centres the row on zero: the buttons stand at -150, -50, 50 and 150, which leaves gaps of 16
    // between faces 84 wide.
    const float left = -1.5f * kSpacing;
    controller.resetButton =
        engine::Ref<PracticeHistoryButton>(HistoryButton(panel, kReset, "|<", left));
    controller.undoButton =
        engine::Ref<PracticeHistoryButton>(HistoryButton(panel, kUndo, "<", left + kSpacing));
    controller.playButton =
        engine::Ref<PracticeHistoryButton>(HistoryButton(panel, kPlay, "|>", left + 2 * kSpacing));
    controller.forwardButton = engine::Ref<PracticeHistoryButton>(
        HistoryButton(panel, kForward, ">", left + 3 * kSpacing));
    return controller;
}

}  // namespace baize::table
