/*
 * Builds the scene objects and components for moving a ball by hand. The three functions do not
 * depend on each other, and each works on the object passed in. The indicators form a chain, with
 * the ring a child of the cue ball and the arrow a child of the ring.
 */
#include "table/hand/BallInHandContent.h"

#include "table/content/TablePiece.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "table/hand/DragBallViewArrow.h"
#include "table/hand/DragBallViewController.h"
#include "table/hand/DragBallsController.h"
#include "table/hand/InputController.h"

namespace baize::table {

InputController& BallInHandContent::AddBallPointer(engine::SceneObject& ball) {
    // An existing circle keeps its own radius; 0.5 is set only on one created here. Each call adds
    // another InputController, so call it once per ball.
    auto* circle = ball.GetComponent<engine::CircleCollider2D>();
    if (!circle) {
        circle = &ball.AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.5f);
    }
    auto& input = ball.AddComponent<InputController>();
    input.myCollider = engine::Ref<engine::Collider2D>(*circle);
    return input;
}

void BallInHandContent::AddDragIndicators(engine::SceneObject& cueBall) {
    engine::Scene& scene = cueBall.GetScene();
    auto& ring = scene.CreateObject(kRing, &cueBall);
    // Under the ball, over the cloth.
    ring.SetLocalPosition({0.0f, 0.0f, 0.05f});
    auto& disc = ring.AddComponent<engine::SpriteRenderer>();
    disc.SetSprite(engine::ProceduralSprites::kCircle);
    // Around a ball of diameter 1, a disc of 1.8 leaves a rim of 0.4 on every side.
    disc.SetSize({1.8f, 1.8f});
    disc.SetColor({1.0f, 1.0f, 1.0f, 0.3f});
    disc.SetSortingOrder(TablePiece::kBallOrder - 1);
    ring.AddComponent<DragBallViewController>();
    // The arrow follows the ring on and off with it.
    auto& arrow = scene.CreateObject(kArrow, &ring);
    auto& mark = arrow.AddComponent<engine::SpriteRenderer>();
    mark.SetSprite(engine::ProceduralSprites::kWhite);
    mark.SetSize({0.12f, 0.35f});
    // One order above the ball, where the ring is one below, so the arrow is drawn over the ball
    // it rises from.
    mark.SetSortingOrder(TablePiece::kBallOrder + 1);
    // The arrow is given its own renderer, the one it fades as it rises.
    arrow.AddComponent<DragBallViewArrow>().sprite = engine::Ref<engine::SpriteRenderer>(mark);
}

DragBallsController& BallInHandContent::AddDragController(engine::SceneObject& table) {
    // The controller gets an object of its own under the table, created in the table's scene.
    auto& object = table.GetScene().CreateObject(kController, &table);
    return object.AddComponent<DragBallsController>();
}

}  // namespace baize::table
