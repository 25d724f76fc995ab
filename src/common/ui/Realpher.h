#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SpriteRenderer;
}

namespace baize::common {

// Sets the alpha of the sprite renderers of its object and its active descendants, found on the
// first call and reused after.
class Realpher : public engine::Cloneable<Realpher> {
public:
    Realpher() = default;
    Realpher(const Realpher& other) : Cloneable(other) {}

    void SetAlpha(float alpha);
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Renderers() const { return renderers_; }

private:
    bool found_ = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
};

}  // namespace baize::common
