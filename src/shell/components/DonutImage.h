#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace baize::shell {

// A simple, centred sprite image drawn as a frame: its rectangle minus an inner rectangle set
// in by the four insets (fractions of the image's size).
class DonutImage : public engine::Cloneable<DonutImage, engine::Image>,
                   public engine::IMeshModifier {
public:
    float bottom = 0.167f;
    float left = 0.094f;
    float right = 0.094f;
    float top = 0.208f;

    // The plain quad becomes the six vertices of its two triangles plus eight for the inner
    // and side edges, in four bands of two triangles.
    void ModifyMesh(engine::UiMesh& mesh) const override;
};

}  // namespace baize::shell
