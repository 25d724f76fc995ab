/*
 * Declares the components that show one player's data or react to the turn and the targeted ball.
 * The two text controllers are fed through SetModel, while the others take their services from
 * Inject and connect in OnStart. Copying matters here because the components are cloneable: a
 * connection belongs to the instance that made it and is kept out of the copy, either by a
 * hand-written copy constructor or by NotCloned. A copy therefore connects for itself.
 */
#pragma once

#include <memory>
#include <string>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/match/end/ISetPlayerModel.h"

namespace baize::core {
class OpenPlayerProfileSignal;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::engine {
class Text;
}

namespace baize::table {

class BallModel;
class PlayerInformationModel;
class StartTurnSignal;
class TableModel;

// The level number of one side.
class LevelController : public engine::Cloneable<LevelController>, public ISetPlayerModel {
public:
    LevelController() = default;
    // Takes over the text reference only. The source's callback captures the source, so the copy
    // shows nothing of its own until its SetModel is called.
    LevelController(const LevelController& other) : Cloneable(other), level(other.level) {}

    void SetModel(std::shared_ptr<PlayerInformationModel> model) override;

    // Copied as it is, then pointed at the clone's own text by RemapReferences.
    engine::Ref<engine::Text> level;

protected:
    void OnDestroy() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::shared_ptr<PlayerInformationModel> model_;
    engine::Connection changed_;
};

// The nick of one side, as the player wrote it.
class NickController : public engine::Cloneable<NickController>, public ISetPlayerModel {
public:
    NickController() = default;
    // Carries the two settings over and leaves model and connection behind, so a clone needs its
    // own SetModel.
    NickController(const NickController& other)
        : Cloneable(other), nick(other.nick), TextMaterial(other.TextMaterial) {}

    void SetModel(std::shared_ptr<PlayerInformationModel> model) override;

    engine::Ref<engine::Text> nick;
    // The material the text is drawn with; none keeps the text's own.
    std::string TextMaterial;

protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::shared_ptr<PlayerInformationModel> model_;
    engine::Connection changed_;
};

// Slides its object aside on the opponent's turn and back on mine.
class AnimationOnMyTurnController
    : public engine::Cloneable<AnimationOnMyTurnController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kTime = 0.5f;

    AnimationOnMyTurnController() = default;
    // The base position is not copied: the clone measures its own x on its first start.
    AnimationOnMyTurnController(const AnimationOnMyTurnController& other)
        : Cloneable(other), moveY(other.moveY) {}

    void Inject(inject::Injector& injector) override;
    void OnPlayerChange(int userId);
    void AnimationIn();
    void AnimationOut();
    void StartAfterPool() override;
    void OnReturnToPool() override;

    std::shared_ptr<table::StartTurnSignal> ChangePlayerTurnSignal;
    std::shared_ptr<table::TableModel> TableModel;
    // Added to the local x, despite the name; a negative value slides the object the other way.
    float moveY = 50.0f;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    // Means nothing until based_ is true; from then on it stays fixed.
    float basePosition = 0.0f;
    bool based_ = false;
    engine::NotCloned<engine::Connection> turn_;
};

// The local player's cue list in the profile.
class OpenMyCuesInPlayerProfileController
    : public engine::Cloneable<OpenMyCuesInPlayerProfileController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;
    void OnClick();

    std::shared_ptr<core::OpenPlayerProfileSignal> OpenPlayerProfileSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    // Stays empty when the object has no Button, and OnEnd disconnects it in either case.
    engine::NotCloned<engine::Connection> click_;
};

// A 9-ball icon over one ball that grows while that ball is the one to hit.
class HelpIconNextBallController
    : public engine::Cloneable<HelpIconNextBallController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Multiplayer/9Ball/HelpIconNextBall";
    static constexpr float kTime = 0.6f;
    // The scale a shown icon ends at; a hidden one is at 0.
    static constexpr float kShownScale = 1.3f;

    void Inject(inject::Injector& injector) override;
    // With a null ball the icon stays hidden, since OnIsNextBall then takes the shrinking branch
    // whatever the target is.
    void SetBallModel(std::shared_ptr<BallModel> ball);
    void OnIsNextBall();
    void AnimationIn(float seconds);
    // Zero or negative seconds hide the icon immediately, without a tween.
    void AnimationOut(float seconds);
    void StartAfterPool() override;
    // Destroys the icon's object, so a holder must not use it afterwards.
    void OnReturnToPool() override;

    std::shared_ptr<table::TableModel> TableModel;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    // Matched by its Id against TableModel's TargetedBall.
    std::shared_ptr<BallModel> ballModel;
    engine::NotCloned<engine::Connection> targeted_;
};

}  // namespace baize::table
