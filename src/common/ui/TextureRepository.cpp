/*
 * Copies the sprite list into a map once, on creation, so entries added to the list afterwards are
 * not found.
 */
#include "common/ui/TextureRepository.h"

#include "engine/scene/SceneObject.h"

namespace baize::common {

void TextureRepository::OnCreate() {
    for (const NamedSprite& s : sprites) {
        byName_[s.name] = s.sprite;
    }
}

std::string TextureRepository::GetTextureByName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? std::string() : it->second;
}

}  // namespace baize::common
