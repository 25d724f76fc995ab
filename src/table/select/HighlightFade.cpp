/*
 * Tweens the colour of a sprite or a text to white at the asked alpha, with one overload for each
 * type.
 */
#include "table/select/HighlightFade.h"

#include "engine/tween/TweenManager.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

namespace baize::table {

void FadeHighlight(engine::TweenManager& tweens, engine::SpriteRenderer& sprite, float alpha) {
    // Ends an older fade first; otherwise two tweens towards different alphas would write the same
    // colour.
    tweens.KillByTarget(&sprite);
    tweens.To(sprite, &engine::SpriteRenderer::GetColor, &engine::SpriteRenderer::SetColor,
              engine::Color{1.0f, 1.0f, 1.0f, alpha}, kHighlightFadeSeconds);
}

void FadeHighlight(engine::TweenManager& tweens, engine::WorldText& text, float alpha) {
    tweens.KillByTarget(&text);
    tweens.To(text, &engine::WorldText::GetColor, &engine::WorldText::SetColor,
              engine::Color{1.0f, 1.0f, 1.0f, alpha}, kHighlightFadeSeconds);
}

}  // namespace baize::table
