#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"

namespace baize::table {

// One segment of the strength meter: lit while the slider has passed it.
class StrengthMetterPart : public engine::Cloneable<StrengthMetterPart> {
public:
    static constexpr float kDimAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;

    StrengthMetterPart() = default;
    StrengthMetterPart(const StrengthMetterPart& other) : Cloneable(other), image(other.image) {}

    engine::Ref<engine::Image> image;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(image); }

    void highlight() { FadeTo(1.0f); }
    void dehighlight() { FadeTo(kDimAlpha); }
    // The image rect's size.
    float height() const;
    float width() const;

protected:
    void Start() override { FadeTo(kDimAlpha); }
    void OnDestroy() override;

private:
    void FadeTo(float alpha);
};

}  // namespace baize::table
