/*
 * Builds the scene object of a shop cue from one of two templates and gives it its look. The
 * levelable cue is finished at once from the item's level; other cues are returned while their
 * picture may still be loading, and a callback sets it later. A null result means that the item,
 * the injector, the engine or the template was missing.
 */
#include "table/cue/CueFactory.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/shop/ShopCueItemVO.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/cue/CueDescription.h"
#include "table/cue/CueLooks.h"

namespace baize::table {

void CueFactory::Inject(inject::Injector& injector) {
    AssetManager = injector.TryGet<core::BilliardsAssetManager>();
    // The injector is kept because cues are created, and injected, long after this call.
    Injector = injector.Get<inject::Injector>();
}

engine::SceneObject* CueFactory::CreateCue(const std::shared_ptr<const shop::ShopCueItemVO>& item) {
    if (!item || !Injector) {
        return nullptr;
    }
    auto engine = Injector->TryGet<engine::Engine>();
    if (!engine) {
        engine::Log::Error("No engine to build the cue ", item->Id);
        return nullptr;
    }
    const bool levelable = item->Id == kLevelableCueId;
    const char* path = levelable ? kLevelableCue : kSimpleCue;
    const engine::ObjectTemplate* cueTemplate = engine->Templates().Find(path);
    if (!cueTemplate) {
        engine::Log::Error("Cue template missing: ", path);
        return nullptr;
    }
    engine::SceneObject& cue =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*cueTemplate, *Injector);
    // Instantiation injects the tooltip component but cannot know the item, so the model is handed
    // over here.
    if (auto* description = cue.GetComponentInChildren<ShowCueDescription>(true)) {
        description->SetModel(item);
    }
    if (levelable) {
        if (auto* looks = cue.GetComponentInChildren<LevelableCue>(true)) {
            looks->SetLevel(item->Level);
        }
        return &cue;
    }
    // Without this component or an asset manager the cue is still returned, with its template's
    // look unchanged.
    auto* looks = cue.GetComponentInChildren<SpriteChangeableCue>(true);
    if (looks && AssetManager) {
        // The callback holds the cue by Ref and the manager by weak_ptr, so a pending load keeps
        // neither of them alive. The sprite name is copied, because the item may be gone by then.
        engine::Ref<SpriteChangeableCue> target(*looks);
        std::weak_ptr<core::BilliardsAssetManager> assets = AssetManager;
        const std::string sprite = kCueSprites + item->Id;
        AssetManager->GetCueSpriteForCueIdAsync(
            item->Id, [target, assets, sprite](std::shared_ptr<core::SpriteAsset> delivered) {
                // The cue may have gone while its picture loaded.
                SpriteChangeableCue* view = target.Get();
                if (!view) {
                    return;
                }
                auto manager = assets.lock();
                // Nothing delivered clears the picture, and the manager's default sprite is
                // swapped for the procedural cue. Otherwise, also when the manager has gone, the
                // cue's own sprite name is used.
                if (!delivered) {
                    view->SetSprite({});
                } else if (manager && delivered == manager->DefalutCueSprite) {
                    view->SetSprite(engine::ProceduralSprites::kCue);
                } else {
                    view->SetSprite(sprite);
                }
            });
    }
    return &cue;
}

}  // namespace baize::table
