#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

// Texture coordinates, 0..1 with the origin at the bottom-left of the texture; beyond that the
// texture repeats.
struct UvRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// A texture (or a camera's render texture, by name) with a texture-coordinate rectangle.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    UvRect GetUvRect() const { return uvRect_; }
    void SetUvRect(UvRect rect) { uvRect_ = rect; }

    void Draw(const UiDrawContext& context) const override;

protected:
    // The rectangle's quad with the uv rectangle's corners, split where the coordinates cross a
    // whole repeat of the texture (which then repeats); the second channel stays 0.
    void PopulateMesh(UiMesh& mesh) const override;
    std::string MainTexture() const override { return texture_; }

private:
    void DrawRenderTarget(const UiDrawContext& context, const RenderTargetImage& image) const;

    std::string texture_;
    UvRect uvRect_;
};

// Copies a draw list into a rectangle of another (draw-list coordinates), scaled from a source
// of width x height pixels and clipped to the rectangle.
void AppendScaled(DrawList& out, const DrawList& in, const RectF& destination, float width,
                  float height, float alpha);

}  // namespace baize::engine
