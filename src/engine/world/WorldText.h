#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/world/WorldRenderer.h"

namespace baize::engine {

// A line of text drawn in the world, centred on its object: its letters are `height` world units
// tall at scale 1 (the object's scale along y applies), coloured with alpha.
class WorldText : public Cloneable<WorldText, WorldRenderer> {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

    // The text's pixel size on that camera; 0 when it would not show.
    int PixelSize(const Camera& camera) const;

    void Draw(const WorldDrawContext& context) const override;

private:
    std::string text_;
    std::string font_;
    Color color_ = Color::White();
    float height_ = 0.3f;
};

}  // namespace baize::engine
