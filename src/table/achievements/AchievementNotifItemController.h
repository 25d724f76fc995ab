#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class IAssetsRepository;
}
namespace baize::engine {
class Image;
class SceneObject;
class Text;
}  // namespace baize::engine
namespace baize::shell {
class IVocabularyService;
}

namespace baize::table {

// One granted achievement in the notice: its title, its collected text and its picture, which
// loads behind a spinner and falls back to the level's own sprite.
class AchievementNotifItemController
    : public engine::Cloneable<AchievementNotifItemController, common::InjectedBehaviour> {
public:
    static constexpr float kFadeTime = 0.3f;

    engine::Ref<engine::Text> achievementName;
    engine::Ref<engine::Text> achievementDesc;
    engine::Ref<engine::Image> achievementImage;
    engine::Ref<engine::SceneObject> rotator;
    std::string backupSprite;

    std::shared_ptr<core::IAssetsRepository> Assets;
    std::shared_ptr<shell::IVocabularyService> Vocabulary;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void SetupItem(int id, int level, const std::string& backup);

    static std::string TitleKey(int id, int level);
    static std::string CollectedKey(int id, int level);
    static std::string SpriteName(int id, int level);

protected:
    void OnEnd() override;

private:
    void ShowPicture(const std::string& sprite);
    std::string Text(const std::string& key) const;
};

}  // namespace baize::table
