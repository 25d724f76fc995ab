/*
 * Shows one achievement's texts and picture in the notice. SetupItem sets the texts, makes the
 * picture transparent and asks for its sprite by name; ShowPicture then fades the spinner out and
 * the picture in, with either the loaded sprite or the backup. InjectWith has to come before
 * SetupItem, because the services are read there. Loading may finish late, so the callbacks hold a
 * reference rather than a plain pointer.
 */
#include "table/achievements/AchievementNotifItemController.h"

#include "core/assets/Asset.h"
#include "core/assets/IAssetsRepository.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::table {

void AchievementNotifItemController::Inject(inject::Injector& injector) {
    // Both services are optional: without a vocabulary the text keys themselves are shown, and
    // without a repository the backup sprite is used.
    Assets = injector.TryGet<core::IAssetsRepository>();
    Vocabulary = injector.TryGet<shell::IVocabularyService>();
}

// Points a cloned item at its own parts instead of the template's. A new reference field has to be
// added here as well.
void AchievementNotifItemController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(achievementName);
    map.Remap(achievementDesc);
    map.Remap(achievementImage);
    map.Remap(rotator);
}

// Id 3 with level 1 gives "IDS_ACHIEVEMENT_3_1_TITLE". The level is the zero-based index the
// notification controller passes in.
std::string AchievementNotifItemController::TitleKey(int id, int level) {
    return "IDS_ACHIEVEMENT_" + std::to_string(id) + "_" + std::to_string(level) + "_TITLE";
}

std::string AchievementNotifItemController::CollectedKey(int id, int level) {
    return "IDS_ACHIEVEMENT_" + std::to_string(id) + "_" + std::to_string(level) + "_COLLECTED";
}

std::string AchievementNotifItemController::SpriteName(int id, int level) {
    return "achievement_" + std::to_string(id) + "_" + std::to_string(level);
}

std::string AchievementNotifItemController::Text(const std::string& key) const {
    return Vocabulary ? Vocabulary->GetIDS(key) : key;
}

void AchievementNotifItemController::SetupItem(int id, int level, const std::string& backup) {
    // The backup is stored before loading starts, because ShowPicture reads it whenever the load
    // fails.
    backupSprite = backup;
    if (auto* name = achievementName.Get()) {
        name->SetText(Text(TitleKey(id, level)));
    }
    if (auto* desc = achievementDesc.Get()) {
        desc->SetText(Text(CollectedKey(id, level)));
    }
    // The picture stays invisible until ShowPicture has given it a sprite.
    if (auto* image = achievementImage.Get()) {
        image->SetAlpha(0.0f);
    }
    const std::string sprite = SpriteName(id, level);
    if (!Assets) {
        ShowPicture({});
        return;
    }
    // A picture arriving after the item is gone is dropped.
    engine::Ref<AchievementNotifItemController> self(*this);
    Assets->GetByNameAsync<core::SpriteAsset>(
        sprite,
        [self, sprite](std::shared_ptr<core::SpriteAsset> loaded) {
            // A load can report success and still deliver no asset; the empty name then selects
            // the backup, as in the failure callback.
            if (auto* item = self.Get()) {
                item->ShowPicture(loaded ? sprite : std::string());
            }
        },
        [self] {
            if (auto* item = self.Get()) {
                item->ShowPicture({});
            }
        });
}

// An empty name stands for the backup sprite. The spinner and the picture fade at the same time,
// each over kFadeTime.
void AchievementNotifItemController::ShowPicture(const std::string& sprite) {
    auto& tweens = GetEngine().Tweens();
    if (auto* spinner = rotator.Get()) {
        engine::Ref<engine::SceneObject> spin(*spinner);
        auto* spinImage = spinner->GetComponent<engine::Image>();
        if (spinImage) {
            // The spinner is switched off only once its fade has finished, or the fade would not
            // be seen. Without an image there is nothing to fade, so it is switched off at once.
            tweens.To(*spinImage, &engine::Image::Alpha, &engine::Image::SetAlpha, 0.0f, kFadeTime)
                .SetOwner(Watch())
                .OnComplete([spin] {
                    if (auto* o = spin.Get()) {
                        o->SetActive(false);
                    }
                });
        } else {
            spinner->SetActive(false);
        }
    }
    if (auto* image = achievementImage.Get()) {
        image->SetSprite(sprite.empty() ? backupSprite : sprite);
        tweens.To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, 1.0f, kFadeTime)
            .SetOwner(Watch());
    }
}

void AchievementNotifItemController::OnEnd() {
    // Stops the fades that are still running, since they act on parts of an item that is ending.
    GetEngine().Tweens().KillByOwner(Watch());
}

}  // namespace baize::table
