/*
 * Picks a list entry by random index for the image of the object passed in. The draws at start and
 * at spawning are independent, so the two pictures may differ.
 */
#include "shell/layout/RandomImageInitializer.h"

#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shell/layout/TemplateError.h"

namespace baize::shell {

void RandomImageInitializer::OnStart() {
    Initialize(Object());
}

void RandomImageInitializer::Initialize(engine::SceneObject& spawnedObject) {
    if (randomSprites.empty()) {
        LogTemplateError("RandomImageInitializer", Object(), "no sprites to choose from");
        return;
    }
    // The draw happens only if there is an image, so an object without one uses up no random
    // number.
    if (auto* image = spawnedObject.GetComponent<engine::Image>()) {
        const int k = engine::Random::Range(0, static_cast<int>(randomSprites.size()));
        image->SetSprite(randomSprites[static_cast<size_t>(k)]);
    }
}

}  // namespace baize::shell
