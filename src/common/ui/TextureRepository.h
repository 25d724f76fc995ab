#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SpriteRenderer;
}

namespace baize::common {

// A sprite under its own name.
struct NamedSprite {
    std::string name;
    std::string sprite;  // what renderers draw
};

// Sprites by name, filled from the editor list when created (a later sprite of the same name
// replaces an earlier one).
class TextureRepository : public engine::Cloneable<TextureRepository> {
public:
    std::vector<NamedSprite> sprites;

    // The sprite of that name, empty for none.
    std::string GetTextureByName(const std::string& name) const;

protected:
    void OnCreate() override;

private:
    std::map<std::string, std::string> byName_;
};

}  // namespace baize::common
