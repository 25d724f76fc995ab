#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class SpriteRenderer;
}

namespace baize::table {

// A bar of three sprites, two ends and a stretched middle, set to a width; the left end sits at
// the origin side.
class Scale3Component : public engine::Cloneable<Scale3Component> {
public:
    Scale3Component() = default;
    Scale3Component(const Scale3Component& other)
        : Cloneable(other),
          LeftEnd(other.LeftEnd),
          Middle(other.Middle),
          RightEnd(other.RightEnd),
          width(other.width) {}

    engine::Ref<engine::SpriteRenderer> LeftEnd;
    engine::Ref<engine::SpriteRenderer> Middle;
    engine::Ref<engine::SpriteRenderer> RightEnd;

    void RemapReferences(const engine::ReferenceMap& map) override;

    float Width() const { return width; }
    // Stretches the middle (never below nothing) and moves the right end to its end.
    void SetWidth(float value);
    // The length of the stretched middle alone; a negative one leaves only the ends.
    void SetExtensionWidth(float value);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

protected:
    void OnCreate() override;

private:
    void SetShown(bool shown);

    float width = 0.0f;
};

}  // namespace baize::table
