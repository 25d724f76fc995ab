/*
 * Draws a path and gives it to an image as its sprite name if the repository knows it. Starting
 * and spawning both go through Initialize, each with a draw of its own. Inject has to come first,
 * since without a repository no path counts as found.
 */
#include "shell/layout/RandomAssetInitializer.h"

#include "core/assets/Asset.h"
#include "core/assets/IAssetsRepository.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"
#include "shell/layout/TemplateError.h"

namespace baize::shell {

void RandomAssetInitializer::Inject(inject::Injector& injector) {
    AssetsRepository = injector.Get<core::IAssetsRepository>();
}

void RandomAssetInitializer::OnStart() {
    Initialize(Object());
}

void RandomAssetInitializer::Initialize(engine::SceneObject& spawnedObject) {
    if (randomAssets.empty()) {
        // Names this component's object, which holds the list, not the spawned one.
        LogTemplateError("RandomAssetInitializer", Object(), "no assets to choose from");
        return;
    }
    auto* image = spawnedObject.GetComponent<engine::Image>();
    if (!image) {
        return;
    }
    // Relies on an exclusive upper bound: three paths give 0, 1 or 2.
    const int k = engine::Random::Range(0, static_cast<int>(randomAssets.size()));
    const std::string& path = randomAssets[static_cast<size_t>(k)];
    const bool found = AssetsRepository && AssetsRepository->GetByName<core::SpriteAsset>(path);
    image->SetSprite(found ? path : std::string());
}

}  // namespace baize::shell
