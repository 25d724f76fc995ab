#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::table {

// Builds the meter's segments, one per sprite in order, under its own object when created.
class SlideMetterInstantiator : public engine::Cloneable<SlideMetterInstantiator> {
public:
    struct Sprite {
        std::string name;
        // The sprite's rectangle in canvas units.
        engine::Vector2 size;
    };

    std::vector<Sprite> sprites;
    // An image carrying a StrengthMetterPart.
    const engine::ObjectTemplate* templateToInstantiate = nullptr;

protected:
    void OnCreate() override;
};

}  // namespace baize::table
