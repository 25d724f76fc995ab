/*
 * Applies a picture to both card faces, but the normal or desaturated material to the front alone.
 * A face without an image is passed over.
 */
#include "lobby/cards/CardImageController.h"

#include "engine/ui/Image.h"

namespace baize::lobby {

void CardImageController::SetCardAvaliability(bool available) {
    if (engine::Image* front = frontfaceCardImage.Get()) {
        front->SetMaterial(available ? normalMaterial : desaturatedMaterial);
    }
}

void CardImageController::SetCardImage(const std::string& sprite) {
    for (engine::Image* image : {frontfaceCardImage.Get(), backfaceCardImage.Get()}) {
        if (image) {
            image->SetSprite(sprite);
        }
    }
}

}  // namespace baize::lobby
