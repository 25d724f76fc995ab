/*
 * Keeps the image references and material names by which a card is pictured. Sprite and material
 * have separate setters, so picture and availability can be set in either order.
 */
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "engine/world/MaterialProperties.h"

namespace baize::engine {
class Image;
}

namespace baize::lobby {

// The picture of a card on both faces, drawn normally or desaturated (unavailable).
class CardImageController : public engine::Cloneable<CardImageController> {
public:
    std::string desaturatedMaterial = engine::MaterialProperties::kDesaturated;
    std::string normalMaterial;
    engine::Ref<engine::Image> frontfaceCardImage;
    engine::Ref<engine::Image> backfaceCardImage;

    void SetCardAvaliability(bool available);
    void SetCardImage(const std::string& sprite);

    // A cloned card must point at its own images; without the remapping the copy would go on
    // changing those of the object it was cloned from.
    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(frontfaceCardImage);
        map.Remap(backfaceCardImage);
    }
};

}  // namespace baize::lobby
