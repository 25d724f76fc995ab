/*
 * Sets up a freshly spawned card from data held in the initializers: one hands a content template
 * to the card's CardContentManager, the other a sprite name to its CardImageController. When the
 * card lacks the needed component, that is logged and the card is left as it is.
 */
#include "lobby/cards/CardInitializers.h"

#include "core/assets/IAssetsRepository.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "lobby/cards/CardImageController.h"

namespace baize::lobby {

void CardContentInitializer::Initialize(engine::SceneObject& spawnedObject) {
    auto* manager = spawnedObject.GetComponentInChildren<CardContentManager>(true);
    if (!manager) {
        engine::Log::Error("No CardContentManager on card ", spawnedObject.Name());
        return;
    }
    manager->SetContentToManage(contentToBeAdded, cardFace);
}

void CardImageInitializer::Inject(inject::Injector& injector) {
    AssetsRepository = injector.TryGet<core::IAssetsRepository>();
}

void CardImageInitializer::Initialize(engine::SceneObject& spawnedObject) {
    // Without a name the card keeps the picture it already has.
    if (cardImageName.empty()) {
        return;
    }
    auto* images = spawnedObject.GetComponentInChildren<CardImageController>(true);
    if (!images) {
        engine::Log::Error("No CardImageController on card ", spawnedObject.Name());
        return;
    }
    engine::Log::Info("Card image ", cardImageName);
    // An unknown asset is only reported; the name is still applied below.
    if (AssetsRepository && !AssetsRepository->AssetExists(cardImageName)) {
        engine::Log::Warning("Card image ", cardImageName, " is not among the assets");
    }
    images->SetCardImage(cardImageName);
}

}  // namespace baize::lobby
