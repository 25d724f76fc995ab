#pragma once

namespace baize::engine {
class SpriteRenderer;
class TweenManager;
class WorldText;
}  // namespace baize::engine

namespace baize::table {

// The ball overlays' fades: white at the given alpha in 0.3 s, after stopping what the graphic
// was already doing.
inline constexpr float kHighlightFadeSeconds = 0.3f;

void FadeHighlight(engine::TweenManager& tweens, engine::SpriteRenderer& sprite, float alpha);
void FadeHighlight(engine::TweenManager& tweens, engine::WorldText& text, float alpha);

}  // namespace baize::table
