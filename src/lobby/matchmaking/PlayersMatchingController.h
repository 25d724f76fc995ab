/*
 * Declares the controller behind the matchmaking screen, which is driven by signals and timers
 * rather than by public calls. Inject and RemapReferences supply its dependencies and scene
 * references, and the lifecycle methods connect and release the listeners. The private handlers
 * pass a search along through two tweens and the success connection, which together tell whether
 * the screen is searching or revealing. Outside code can read the avatars and whether a hand-over
 * is pending.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/state/AppStateTable.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/Tween.h"
#include "lobby/matchmaking/PlayersMatchingAnimationController.h"

namespace baize::core {
class AppStateModel;
class ConfigModel;
class FindGameFailSignal;
class FindGameSearchingSignal;
class FindGameSuccessSignal;
class IFindGameService;
class IPlayerService;
class MatchingProgressSignal;
class OnGameCanceledMessageSignal;
class PlayerGamestateModel;
class SetBackButtonStateSignal;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
}
namespace baize::lobby {
class FindGameSuccessData;
class PlayerAvatarController;
class PlayersMatchingAnimationController;

// The matchmaking screen: asks for an opponent, again 5 s after each "searching", reveals the
// one found and hands over to the table 3 s later. Keeps the device awake while it exists.
class PlayersMatchingController
    : public engine::Cloneable<PlayersMatchingController, common::InjectedBehaviour> {
public:
    static constexpr float kSearchRepeat = 5.0f;
    // Counted from the success reply: the 0.3 s fade of the reveal leaves about 2.7 s for the
    // chips and the prize count, and the opponent's picture has the same 3 s to arrive.
    static constexpr float kHandOverDelay = 3.0f;

    // Filled by Inject; any of these pointers may stay null, and the step that needs it is then
    // skipped.
    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::IFindGameService> FindGameService;
    std::shared_ptr<core::FindGameSuccessSignal> FindGameSuccessSignalSignal;
    std::shared_ptr<core::FindGameSearchingSignal> FindGameSearchingSignal;
    std::shared_ptr<core::FindGameFailSignal> FindGameFailSignal;
    std::shared_ptr<core::OnGameCanceledMessageSignal> GameCancelledSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::SetBackButtonStateSignal> SetBackButtonStateSignal;
    std::shared_ptr<core::MatchingProgressSignal> MatchingProgressSignal;
    std::shared_ptr<engine::IDevice> Device;

    engine::Ref<common::TemplateSpawner> userAvatarView;
    engine::Ref<common::TemplateSpawner> opponetAvatarView;
    engine::Ref<PlayersMatchingAnimationController> playersMatchingAnimationController;
    // The transition that counts as the player leaving the search; OnStateChanged compares each
    // state change with it.
    core::AppTransitions findGameExitTransition = core::AppTransitions::GO_BACK;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    PlayerAvatarController* OpponentAvatarController() const;
    PlayerAvatarController* UserAvatarController() const;
    // True from a success until the table is opened or the match is cancelled.
    bool HandOverPending() const { return handOver_->IsActive(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnd() override;

private:
    void Search();
    void ListenForSuccess();
    void OnSearching();
    void OnFail();
    void OnSuccess(const std::shared_ptr<FindGameSuccessData>& data);
    void OnStateChanged(const core::AppStateChangedArgs& args);
    void OnGameCancelled();
    void HandOver(const FindGameSuccessData& data);
    void PrepareTableConnection(const FindGameSuccessData& data);
    void SetBackButton(bool interactable);
    void Report(core::MatchingProgress progress);
    void RemoveSelf();

    // Set by the Spawned subscriptions and not remapped like the public references.
    engine::NotCloned<engine::Ref<engine::SceneObject>> userAvatarViewCreated_;
    engine::NotCloned<engine::Ref<engine::SceneObject>> opponetAvatarViewCreated_;
    // Holds at most one pending repeat; a new "searching" reply replaces it.
    engine::NotCloned<engine::Tween> searchingGameTween_;
    engine::NotCloned<engine::Tween> handOver_;
    // Kept apart from listeners_, because it is dropped after the first success and connected
    // again after a cancellation while the others stay.
    engine::NotCloned<engine::Connection> success_;
    engine::NotCloned<engine::ConnectionSet> listeners_;
    engine::NotCloned<engine::ConnectionSet> spawned_;
    // Has a meaning only while keptAwake_ is true.
    engine::NotCloned<bool> awakeBefore_;
    engine::NotCloned<bool> keptAwake_;
    // Set once by RemoveSelf and not reset, as the controller does not come back after that.
    engine::NotCloned<bool> removed_;
};

}  // namespace baize::lobby
