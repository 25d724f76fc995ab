#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/match/end/IPlayerResults.h"

namespace baize::common {
class AvatarRawImage;
}
namespace baize::core {
class AppStateModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class CanvasGroup;
class Image;
class ObjectTemplate;
class SceneObject;
class Text;
class TweenManager;
}  // namespace baize::engine
namespace baize::shell {
class CounterValueChanger;
class FlagImageController;
class VocabularyTextSetter;
}  // namespace baize::shell

namespace baize::table {

class GameResultsModel;
class OpponentLeftTableSignal;
class OpponentRequestedRematchSignal;
class PlayResultsSoundSignal;
class PlayerInformationModel;
class TableModel;

// The buttons of a cup round: two (back to the cup, and out) after a loss or the final, one
// otherwise.
class CupButtonsSelector : public engine::Cloneable<CupButtonsSelector, common::InjectedBehaviour>,
                           public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* twoButtons = nullptr;
    const engine::ObjectTemplate* oneButton = nullptr;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<table::GameResultsModel> GameResultsModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// The cup results block, in a cup only.
class CupResultsSelector : public engine::Cloneable<CupResultsSelector, common::InjectedBehaviour>,
                           public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* block = nullptr;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// The friends block, for a match that is not ranked (a cup round or a friend's challenge).
class FriendsResultSelector
    : public engine::Cloneable<FriendsResultSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* block = nullptr;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// Shows its object only in the kinds of match it is meant for.
class NonRankedMatchResultsController
    : public engine::Cloneable<NonRankedMatchResultsController, common::InjectedBehaviour> {
public:
    bool visibleInRankedMatch = true;
    bool visibleInNonRankedMatch = false;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
};

// The two statistics columns' captions by game.
class ResultScreenTranslator
    : public engine::Cloneable<ResultScreenTranslator, common::InjectedBehaviour> {
public:
    static constexpr const char* kPoints = "IDS_RESULT_POINTS";
    static constexpr const char* kMaxBreak = "IDS_RESULT_MAX_BREAK";
    static constexpr const char* kPocketed = "IDS_RESULT_DESC_1";
    static constexpr const char* kLongestRun = "IDS_RESULT_DESC_2";

    engine::Ref<shell::VocabularyTextSetter> PocketedBallsText;
    engine::Ref<shell::VocabularyTextSetter> LongestRunText;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// A player's block: picks mine or the opponent's figures and hands them to every piece below.
class ResultsIsPlayerBehaviour
    : public engine::Cloneable<ResultsIsPlayerBehaviour, common::InjectedBehaviour> {
public:
    bool isPlayer = true;
    std::shared_ptr<table::GameResultsModel> GameResultsModel;
    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
};

// Ribbon and statistics of one player; my block plays the victory or defeat sound.
class PlayerResultsView : public engine::Cloneable<PlayerResultsView, common::InjectedBehaviour>,
                          public IPlayerResults {
public:
    engine::Ref<engine::SceneObject> Ribbon;
    engine::Ref<engine::Text> PocketedBalls;
    engine::Ref<engine::Text> LongestRun;
    engine::Ref<engine::Text> Fouls;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<table::PlayResultsSoundSignal> PlayResultsSoundSignal;

    void Inject(inject::Injector& injector) override;
    void Init(bool isPlayer, PlayerGameResultsModel& results,
              PlayerInformationModel& info) override;

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// Name, flag, winner highlight and concede mark of one player. The nick is shown as it is.
class ResultsPlayerInfo : public engine::Cloneable<ResultsPlayerInfo, common::InjectedBehaviour>,
                          public IPlayerResults {
public:
    engine::Ref<engine::SceneObject> Highlight;
    engine::Ref<engine::Text> PlayerName;
    // Keeps its own picture when the player has none.
    engine::Ref<common::AvatarRawImage> PlayerAvatar;
    engine::Ref<shell::FlagImageController> Flag;
    engine::Ref<engine::SceneObject> ConcedeFlag;

    void Init(bool isPlayer, PlayerGameResultsModel& results,
              PlayerInformationModel& info) override;

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// Counts up to the prize the player sees.
class ResultsPrize : public engine::Cloneable<ResultsPrize, common::InjectedBehaviour> {
public:
    engine::Ref<shell::CounterValueChanger> ValueChanger;
    std::shared_ptr<table::TableModel> TableModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// A small bubble beside the opponent; its text is a text key.
class ResultsChatBubble : public engine::Cloneable<ResultsChatBubble, common::InjectedBehaviour> {
public:
    static constexpr float kTime = 0.3f;
    static constexpr float kHiddenScale = 0.5f;

    engine::Ref<shell::VocabularyTextSetter> textField;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector) override;
    void Show(const char* key);
    void Hide();

protected:
    void OnCreate() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

// The opponent's answers to a rematch, in the bubble.
class ResultsChatBubbleController
    : public engine::Cloneable<ResultsChatBubbleController, common::InjectedBehaviour> {
public:
    static constexpr const char* kDeclaration = "IDS_REMATCH_DECLARATION";
    static constexpr const char* kLeft = "IDS_CHAT_MSG_LEAVE";

    engine::Ref<ResultsChatBubble> bubble;
    std::shared_ptr<table::OpponentRequestedRematchSignal> OpponentRequestedRematchSignal;
    std::shared_ptr<table::OpponentLeftTableSignal> OpponentLeftTableSignal;

    void Inject(inject::Injector& injector) override;

protected:
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::NotCloned<engine::ConnectionSet> listeners_;
};

}  // namespace baize::table
