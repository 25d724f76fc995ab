#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/AchievementModel.h"
#include "core/types/GameTypes.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "shell/windows/WindowController.h"
#include "table/achievements/AchievementSprites.h"

namespace baize::core {
class AchievementsConfigModel;
class AppStateModel;
class CloseTopWindowSignal;
class PendingAchievementsModel;
}  // namespace baize::core
namespace baize::engine {
class Button;
class ObjectTemplate;
class ScrollRect;
class Text;
}  // namespace baize::engine
namespace baize::shell {
class IVocabularyService;
class ShareController;
class ShowScrollElementsAnimator;
}  // namespace baize::shell

namespace baize::table {

// The notice of the achievements granted during a game: one card per pending achievement of the
// current game, sharing for the first. Closing runs the opener's callback; once the window is
// gone that game's pending list is empty, so each achievement is shown once.
class AchievementNotificationController
    : public engine::Cloneable<AchievementNotificationController, shell::WindowController> {
public:
    engine::Ref<engine::SceneObject> scrollGroup;
    engine::Ref<engine::ScrollRect> scrollRect;
    const engine::ObjectTemplate* itemTemplate = nullptr;
    engine::Ref<engine::Text> congratulationsText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<shell::ShareController> shareController;
    engine::Ref<shell::ShowScrollElementsAnimator> listAnimator;
    engine::Ref<engine::SceneObject> snookerPlayers;
    float textRefreshDelay = 0.05f;
    std::vector<AchievementSprites> achievementSprites;

    std::shared_ptr<core::PendingAchievementsModel> PendingAchievementsModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::AchievementsConfigModel> AchievementsConfigModel;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<shell::IVocabularyService> Vocabulary;
    std::shared_ptr<inject::Injector> Injector;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void CallbackActionOnOK(std::function<void()> action) {
        *onCloseWindowAction = std::move(action);
    }
    void Activate() override;
    void CloseWindow();
    // core::NotImplementedError: nothing is bought here.
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override;

    // The shown level index of a granted level.
    static int LevelIndex(int level) { return level > 1 ? level - 1 : 0; }
    // The pending achievements of the current game; none for a game without a list.
    static std::vector<core::AchievementModel> Pending(core::PendingAchievementsModel* model,
                                                       core::AppStateModel* state);
    // The level's backup picture, empty when the id or level has none.
    std::string BackupSprite(int id, int levelIndex) const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void SetupShare(const core::AchievementModel& first);
    void FillList(const std::vector<core::AchievementModel>& pending);
    std::string Text(const std::string& key) const;

    engine::NotCloned<std::function<void()>> onCloseWindowAction;
    std::optional<core::GameTypes> game_;
};

}  // namespace baize::table
