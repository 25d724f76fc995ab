#pragma once

#include "engine/scene/Component.h"

namespace baize::common {

// Crops the raw image on its object by the screen's aspect when it starts: the middle three
// quarters of the picture's width at 4:3, all of it at 16:9 and wider.
class RawImageAspectClipper : public engine::Cloneable<RawImageAspectClipper> {
protected:
    void Start() override;
};

}  // namespace baize::common
