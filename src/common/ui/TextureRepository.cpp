#include "common/ui/TextureRepository.h"

#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"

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

void Realpher::SetAlpha(float alpha) {
    if (!found_) {
        for (engine::SpriteRenderer* r :
             Object().GetComponentsInChildren<engine::SpriteRenderer>()) {
            renderers_.push_back(engine::Ref<engine::SpriteRenderer>(r));
        }
        found_ = true;
    }
    for (const auto& ref : renderers_) {
        if (engine::SpriteRenderer* r = ref.Get()) {
            r->SetAlpha(alpha);
        }
    }
}

}  // namespace baize::common
