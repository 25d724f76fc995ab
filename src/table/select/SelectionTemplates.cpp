/*
 * Builds the overlay objects in code and registers each builder under its path. A builder adds
 * components to the root it is given and wires them together through references. Where a mark has
 * a graphic, it starts transparent and its controller lights it later.
 */
#include "table/select/SelectionTemplates.h"

#include "common/ui/HierarchyTinter.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "table/content/TablePiece.h"
#include "table/hand/InputController.h"
#include "table/select/EightBallSelectBallController.h"
#include "table/select/PulsingBallHighlightController.h"
#include "table/select/RadialWave.h"
#include "table/select/SelectBallController.h"
#include "table/select/SendAnswerOnClick.h"

namespace baize::table {

namespace {

// White like the target of the fades, so that only the alpha changes when a mark is lit.
constexpr engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

// A disc around the ball (ball diameter 1), hidden until its controller lights it.
engine::SpriteRenderer& Highlight(engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::ProceduralSprites::kCircle);
    sprite.SetSize({1.0f, 1.0f});
    sprite.SetColor(kHidden);
    // Round the ball, under it.
    sprite.SetSortingOrder(TablePiece::kBallOrder - 1);
    return sprite;
}

}  // namespace

void SelectionTemplates::BuildSelectBallView(engine::SceneObject& root) {
    auto& sprite = Highlight(root);
    auto& number = root.GetScene().CreateObject("Number", &root);
    auto& text = number.AddComponent<engine::WorldText>();
    text.SetHeight(0.45f);
    text.SetColor(kHidden);
    // One above the ball, while the disc is one below it, so the ball is drawn between the two.
    text.SetSortingOrder(TablePiece::kBallOrder + 1);
    // The tap area, on exactly while the offer shows.
    auto& tap = root.AddComponent<engine::CircleCollider2D>();
    // Half the disc's width of 1, so the tap area covers just the disc.
    tap.SetRadius(0.5f);
    tap.SetEnabled(false);
    auto& input = root.AddComponent<InputController>();
    input.myCollider = engine::Ref<engine::Collider2D>(tap);
    // Has to be set before SendAnswerOnClick starts, because its OnStart subscribes to nothing
    // without it.
    root.AddComponent<SendAnswerOnClick>().inputController = engine::Ref<InputController>(input);
    auto& controller = root.AddComponent<SelectBallController>();
    controller.spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
    controller.textMesh = engine::Ref<engine::WorldText>(text);
    // The same collider the input controller uses, so the controller's Show and Hide also decide
    // whether a tap can land.
    controller.collider = engine::Ref<engine::Collider2D>(tap);
}

void SelectionTemplates::BuildEightBallSelectBallView(engine::SceneObject& root) {
    auto& sprite = Highlight(root);
    root.AddComponent<EightBallSelectBallController>().SpriteRenderer =
        engine::Ref<engine::SpriteRenderer>(sprite);
}

// Adds no graphic here, since the waves the controller spawns are all there is to see.
void SelectionTemplates::BuildPulsingBallHighlight(engine::SceneObject& root) {
    root.AddComponent<PulsingBallHighlightController>();
}

void SelectionTemplates::BuildRadialWave(engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::ProceduralSprites::kCircle);
    sprite.SetSize({1.0f, 1.0f});
    sprite.SetSortingOrder(TablePiece::kBallOrder - 1);
    // The base colour is half opaque. RadialWave looks for the tinter on its own object and fades
    // the raw tint, not this base colour; without a tinter the wave would grow but not fade.
    root.AddComponent<common::SpriteHierarchyTinter>().SetBaseColor({1.0f, 1.0f, 1.0f, 0.5f});
    // The growth starts from this scale and ends at endScale, which PulsingBallHighlightController
    // sets to 0.3.
    root.SetLocalScale({0.05f, 0.05f, 0.05f});
    auto& wave = root.AddComponent<RadialWave>();
    // The fade runs from 0.3 s to 0.8 s. The whole wave is shorter than the pulse interval of 1 s,
    // so one is gone before the next appears.
    wave.time = 0.8f;
    wave.timeToFadeOut = 0.3f;
}

void SelectionTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(kSelectBallView, BuildSelectBallView);
    templates.Register(kEightBallSelectBallView, BuildEightBallSelectBallView);
    templates.Register(kPulsingBallHighlight, BuildPulsingBallHighlight);
    templates.Register(kRadialWave, BuildRadialWave);
}

}  // namespace baize::table
