#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Vector.h"
#include "engine/world/WorldRenderer.h"

namespace baize::engine {

// A sprite in the world: size in world units at scale 1, placed by its object's transform
// around the pivot (fractions of the size, bottom-left origin).
class SpriteRenderer : public Cloneable<SpriteRenderer, WorldRenderer> {
public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    void Draw(const WorldDrawContext& context) const override;

private:
    std::string sprite_;
    Color color_ = Color::White();
    Vector2 size_{1.0f, 1.0f};
    Vector2 pivot_{0.5f, 0.5f};
};

// Draws a quad whose corners are given on screen (bottom-left, top-left, top-right,
// bottom-right) as one sprite command, rotated when the quad is.
void DrawScreenQuad(DrawList& list, float targetHeight, const Vector3 (&screen)[4],
                    SpriteDraw sprite);

}  // namespace baize::engine
