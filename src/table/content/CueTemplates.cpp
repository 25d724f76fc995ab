/*
 * Builds two cue objects from procedural sprites and registers their builders under the cue
 * factory's keys. Both go through one sprite helper that fixes thickness and pivot, so a piece is
 * placed by its right end alone. The plain cue hands its single picture to the component on the
 * root, while the levelled cue hands over a list of rings that start hidden. Sorting orders stack
 * the shadow at 29, the cue at 30 and the rings at 31.
 */
#include "table/content/CueTemplates.h"

#include <string>

#include "engine/render/Color.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/SpriteRenderer.h"
#include "table/cue/CueFactory.h"
#include "table/cue/CueLooks.h"
#include "table/cue/ShadowPositioner.h"

namespace baize::table {

namespace {

engine::SpriteRenderer& CueSprite(engine::SceneObject& object, const char* sprite, float length,
                                  engine::Color color, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize({length, CueTemplates::kThickness});
    // The pivot is the middle of the right edge, so the sprite extends to the left of its object:
    // a length of 9 at the origin covers x from -9 to 0.
    renderer.SetPivot({1.0f, 0.5f});
    renderer.SetColor(color);
    renderer.SetSortingOrder(order);
    return renderer;
}

// The seasons' rings along the butt, back from the tip.
const engine::Color kSeasonColors[CueTemplates::kLevelPieces] = {
    engine::Color::FromRgba8(120, 200, 110, 255), engine::Color::FromRgba8(240, 200, 60, 255),
    engine::Color::FromRgba8(210, 110, 40, 255), engine::Color::FromRgba8(180, 220, 245, 255)};

// The shadow under the whole cue, kept below its picture as the cue turns.
void AddShadow(engine::SceneObject& root) {
    engine::SceneObject& shadow = root.GetScene().CreateObject("Shadow", &root);
    CueSprite(shadow, engine::ProceduralSprites::kCue, CueTemplates::kLength,
              engine::Color::Black().WithAlpha(CueTemplates::kShadowAlpha),
              CueTemplates::kCueOrder - 1);
    shadow.AddComponent<ShadowPositioner>().alignTo = engine::Ref<engine::SceneObject>(root);
}

}  // namespace

void CueTemplates::BuildSimpleCue(engine::SceneObject& root) {
    engine::SceneObject& picture = root.GetScene().CreateObject("Sprite", &root);
    auto& sprite = CueSprite(picture, engine::ProceduralSprites::kCue, kLength,
                             engine::Color::White(), kCueOrder);
    root.AddComponent<SpriteChangeableCue>().Sprite = engine::Ref<engine::SpriteRenderer>(sprite);
    AddShadow(root);
}

void CueTemplates::BuildFourSeasonsCue(engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    CueSprite(scene.CreateObject("Shaft", &root), engine::ProceduralSprites::kCue, kLength,
              engine::Color::White(), kCueOrder);
    auto& looks = root.AddComponent<LevelableCue>();
    // A twelfth of the cue, 9 / 12 = 0.75, is the spacing of the rings.
    const float ring = kLength / 12.0f;
    for (int i = 0; i < kLevelPieces; ++i) {
        engine::SceneObject& piece = scene.CreateObject("Level" + std::to_string(i), &root);
        // The right ends fall at -7.5, -6.75, -6 and -5.25. Each ring is drawn 0.8 x 0.75 = 0.6
        // long, so the first covers -8.1 to -7.5 and a gap of 0.15 separates it from the next.
        piece.SetLocalPosition({-kLength + (2.0f + static_cast<float>(i)) * ring, 0.0f, 0.0f});
        CueSprite(piece, engine::ProceduralSprites::kWhite, 0.8f * ring, kSeasonColors[i],
                  kCueOrder + 1);
        piece.SetActive(false);
        // Appended in loop order, so index i in the list is the ring called "Level" plus i.
        looks.toActivateForLevel.emplace_back(piece);
    }
    AddShadow(root);
}

void CueTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(CueFactory::kSimpleCue, BuildSimpleCue);
    templates.Register(CueFactory::kLevelableCue, BuildFourSeasonsCue);
}

}  // namespace baize::table
