#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Ref.h"
#include "table/match/end/ISetPlayerModel.h"

namespace baize::core {
class AppStateModel;
class OpenPlayerProfileSignal;
}  // namespace baize::core

namespace baize::table {

class GameplayAvatarView;
class HideConcedeSignal;
class LowTimeSignal;
class PlayerConcedeSignal;
class PlayerInformationModel;
class RematchSuccededSignal;
class TableModel;
class TimeoutSignal;

// One side's avatar: runs that side's turn clock on device time while the game is played,
// warns the local player once when little time is left, reports the time-out once, marks a
// concession and opens the player's profile.
class GameplayAvatarController
    : public engine::Cloneable<GameplayAvatarController, common::InjectedBehaviour>,
      public ISetPlayerModel,
      public common::IPoolableBehaviour {
public:
    static constexpr float LOW_TIME_THRESHOLD = 5000.0f;

    GameplayAvatarController() = default;
    GameplayAvatarController(const GameplayAvatarController& other)
        : Cloneable(other), PlayerAvatarView(other.PlayerAvatarView) {}

    void Inject(inject::Injector& injector) override;
    void SetModel(std::shared_ptr<PlayerInformationModel> model) override;

    void OnConcede(bool localPlayer);
    void OnHideConcedeMark();
    void OnRematchSucceded();
    void SetAvatar();
    void SetEmptyAvatar();
    void SetTimer();
    void Timeout();
    void ShowConcedeMark();
    void OpenPlayerProfile();

    void StartAfterPool() override;
    void OnReturnToPool() override;

    float TimeLeft() const { return actuallTime; }

    std::shared_ptr<table::TimeoutSignal> TimeoutSignal;
    std::shared_ptr<core::OpenPlayerProfileSignal> OpenPlayerProfileSignal;
    std::shared_ptr<table::LowTimeSignal> LowTimeSignal;
    std::shared_ptr<table::PlayerConcedeSignal> PlayerConcede;
    std::shared_ptr<table::RematchSuccededSignal> RematchSuccededSignal;
    std::shared_ptr<table::HideConcedeSignal> HideConcedeMarkFromAvatar;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<table::TableModel> TableModel;
    engine::Ref<GameplayAvatarView> PlayerAvatarView;

protected:
    void OnStart() override;
    void OnEnd() override;
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ListenToSignals();
    void ListenToModel();
    double NowMs() const;

    std::shared_ptr<PlayerInformationModel> model;
    float actuallTime = 0.0f;
    double lastTime = 0.0;
    // Set at creation: a turn that begins with little time left gives no warning.
    bool lowTimeDistpatched = true;
    engine::ConnectionSet signals_;
    engine::ConnectionSet modelListeners_;
    // The avatar's own button opens the profile.
    engine::NotCloned<engine::Connection> click_;
};

}  // namespace baize::table
