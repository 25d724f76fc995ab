#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

// A sprite on the interface: simple, sliced (borders keep their size) or filled (a horizontal,
// vertical or radial part of it, by FillAmount 0..1).
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Border of a sliced sprite in canvas units.
    Insets SliceBorder() const { return slice_; }
    void SetSliceBorder(Insets border) { slice_ = border; }

    void Draw(const UiDrawContext& context) const override;

protected:
    std::string MainTexture() const override { return sprite_; }

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    Insets slice_;
};

}  // namespace baize::engine
