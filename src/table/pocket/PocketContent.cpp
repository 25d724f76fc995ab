/*
 * Builds the scene objects for declaring a pocket and nominating a ball. AddPocketMarkers hangs a
 * root with collider, hit area and controller under each pocket anchor it finds, with a pulsing
 * circle as its child. AddNominationRow lays out six buttons with transparent graphics and
 * registers them with the row's controller. Components are created before those that refer to
 * them, so every reference is set from an existing object.
 */
#include "table/pocket/PocketContent.h"

#include <string>

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "shell/components/UiBuild.h"
#include "table/pocket/BallNominationController.h"
#include "table/pocket/HitAreaController.h"
#include "table/pocket/NominatedBallController.h"
#include "table/pocket/PocketDeclarationController.h"
#include "table/pocket/PocketDeclarationMarker.h"
#include "table/pocket/PocketID.h"
#include "table/pocket/Pulser.h"

namespace baize::table {

namespace {

constexpr engine::Color kMarkerColour{1.0f, 0.85f, 0.2f, 0.8f};
// The snooker colours 2 to 7 of the nomination row (yellow, green, brown, blue, pink, black).
constexpr engine::Color kBallColours[PocketContent::kNominationBalls] = {
    {0.95f, 0.85f, 0.1f, 1.0f}, {0.1f, 0.55f, 0.2f, 1.0f}, {0.5f, 0.3f, 0.1f, 1.0f},
    {0.1f, 0.3f, 0.8f, 1.0f},   {0.95f, 0.5f, 0.7f, 1.0f}, {0.05f, 0.05f, 0.05f, 1.0f}};

}  // namespace

void PocketContent::AddPocketMarkers(engine::SceneObject& pockets, float pocketDiameter) {
    auto& scene = pockets.GetScene();
    for (int id = 0; id < 6; ++id) {
        // Anchors are found by their names, "0" to "5". A missing one is skipped, and that pocket
        // gets neither marker nor hit area.
        engine::SceneObject* anchor = pockets.FindChild(std::to_string(id));
        if (!anchor) {
            continue;
        }
        anchor->AddComponent<PocketID>().Id = id;
        auto& root = scene.CreateObject("PocketDeclaration", anchor);
        // The circle gets a child object of its own, so changing its scale or active state does
        // not affect the collider and controllers on the root.
        auto& markerObject = scene.CreateObject("Marker", &root);
        auto& sprite = markerObject.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::ProceduralSprites::kCircle);
        sprite.SetSize({pocketDiameter, pocketDiameter});
        sprite.SetColor(kMarkerColour);
        sprite.SetSortingOrder(kMarkerOrder);
        auto& pulser = markerObject.AddComponent<Pulser>();
        pulser.spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
        auto& marker = root.AddComponent<PocketDeclarationMarker>();
        marker.marker = engine::Ref<Pulser>(pulser);
        auto& collider = root.AddComponent<engine::CircleCollider2D>();
        // The sprite size is a full width, so half of it makes the pressable circle match the
        // drawn one: a diameter of 0.5 gives a radius of 0.25.
        collider.SetRadius(pocketDiameter / 2.0f);
        auto& hit = root.AddComponent<HitAreaController>();
        hit.collider = engine::Ref<engine::Collider2D>(collider);
        auto& controller = root.AddComponent<PocketDeclarationController>();
        controller.marker = engine::Ref<PocketDeclarationMarker>(marker);
        controller.hitArea = engine::Ref<HitAreaController>(hit);
    }
}

engine::SceneObject& PocketContent::AddNominationRow(engine::SceneObject& canvas) {
    namespace ui = shell::ui;
    // Six slots of 130 make a row 780 wide; buttons of 120 leave a gap of 10 between neighbours.
    auto& row = ui::Child(canvas, "BallNomination", {6 * 130.0f, 130.0f}, {0.0f, -380.0f});
    auto& controller = row.AddComponent<BallNominationController>();
    for (int i = 0; i < kNominationBalls; ++i) {
        // Runs from 2 to 7 as i runs from 0 to 5, in the same order as kBallColours.
        const int ballId = i + 2;
        // Subtracting 2.5 centres the six buttons on the row: the first sits at -325, the last at
        // 325.
        auto& button = ui::Child(row, ("Ball" + std::to_string(ballId)).c_str(), {120.0f, 120.0f},
                                 {(static_cast<float>(i) - 2.5f) * 130.0f, 0.0f});
        // This image stays fully transparent and is there to receive taps over the whole button;
        // the shadow and ball images have their raycasts turned off.
        auto& hit = button.AddComponent<engine::Image>();
        hit.SetSprite(engine::ProceduralSprites::kCircle);
        hit.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        // NominatedBallController::OnStart looks for the Button on its own object, so both
        // components must sit on this one.
        button.AddComponent<engine::Button>();
        auto& shadowObject = ui::Child(button, "Shadow", {120.0f, 120.0f}, {6.0f, -6.0f});
        auto& shadow = shadowObject.AddComponent<engine::Image>();
        shadow.SetSprite(engine::ProceduralSprites::kCircle);
        // Starts at zero alpha, like the ball and the number, because Show fades the graphics up
        // to 1.
        shadow.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        shadow.SetRaycastTarget(false);
        auto& ballObject = ui::Child(button, "Ball", {110.0f, 110.0f});
        auto& ball = ballObject.AddComponent<engine::Image>();
        ball.SetSprite(engine::ProceduralSprites::kCircle);
        // A copy of the table's colour, so that its alpha can be cleared; red, green and blue are
        // set here because the fades change only alpha.
        auto colour = kBallColours[i];
        colour.a = 0.0f;
        ball.SetColor(colour);
        ball.SetRaycastTarget(false);
        auto& numberObject = ui::Child(button, "Number", {110.0f, 110.0f});
        auto& number = ui::Label(numberObject, 44, {1.0f, 1.0f, 1.0f, 0.0f});
        number.SetText(std::to_string(ballId));
        auto& nominated = button.AddComponent<NominatedBallController>();
        // Replaces the default of 1, and also determines the index a tap sends: ball 7 sends 6.
        nominated.ballId = ballId;
        nominated.shadow = engine::Ref<engine::Image>(shadow);
        nominated.ballImage = engine::Ref<engine::Image>(ball);
        nominated.number = engine::Ref<engine::Text>(number);
        // Without this entry the row's controller would neither show nor hide the button.
        controller.balls.emplace_back(nominated);
    }
    return row;
}

}  // namespace baize::table
