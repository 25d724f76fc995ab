/*
 * Declares five components that show the side to move, the ball to play, the points and the break
 * between games, or simply pulse. They hold no state in common; four are fed by injected models
 * and signals, and one animates its own object. Copying carries over the references and settings
 * placed on a component, while connections, tween handles and cached values start afresh. A clone
 * therefore has to be injected and started before it reacts to anything.
 */
#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::common {
class TextureRepository;
}
namespace baize::engine {
class Image;
class SceneObject;
class Text;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

class InputEnabledModel;
class StartTurnSignal;
class TableModel;

// Moves the next-ball indicator to the side of the player to move: up out of view, across to
// the mirrored place, and down again.
class BallSelectContainer
    : public engine::Cloneable<BallSelectContainer, common::InjectedBehaviour> {
public:
    // Length in seconds of one slide, out or in, so a full change of side takes twice this.
    static constexpr float ANIMATION_TIME = 0.5f;

    BallSelectContainer() = default;
    // The measured positions and initialized_ are left at their defaults, so the clone measures
    // its own indicator and adds its own turn listener.
    BallSelectContainer(const BallSelectContainer& other)
        : Cloneable(other), nextBallIndicator(other.nextBallIndicator) {}

    void Inject(inject::Injector& injector) override;
    // Measures and connects as soon as injection is done, if the indicator is ready; otherwise
    // OnStart tries again.
    void PostConstruct() override { Init(); }
    void Init();

    // The indicator's x for the side to move.
    float SideX() const;

    engine::Ref<engine::SceneObject> nextBallIndicator;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::StartTurnSignal> ChangePlayerTurnSignal;

protected:
    void OnStart() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void OnTurn();
    void Show();

    // Both are anchored y values taken from the indicator's authored layout in Init, and mean
    // nothing until initialized_ is true.
    float hiddenPosition = 0.0f;
    float shownPosition = 0.0f;
    // The authored anchored x, used as it is for the local player and mirrored for the opponent.
    float currentPlayerPosition = 0.0f;
    // The side at the last turn signal. OnTurn compares against it to tell a real change of side
    // from a repeated signal.
    bool wasMyTurn = false;
    bool initialized_ = false;
    engine::NotCloned<engine::Connection> turn_;
};

// The ball to play next in snooker: a red, any colour (a faded question mark) or one colour.
class NextBallController : public engine::Cloneable<NextBallController, common::InjectedBehaviour> {
public:
    // An alpha of 90 out of 255, about 0.35 on the 0 to 1 scale.
    static constexpr float kAnyColourAlpha = 90.0f / 255.0f;

    NextBallController() = default;
    NextBallController(const NextBallController& other)
        : Cloneable(other),
          image(other.image),
          repository(other.repository),
          redBallSprite(other.redBallSprite),
          questionBallSprite(other.questionBallSprite) {}

    void Inject(inject::Injector& injector) override;
    void Show(int targetedBall);

    engine::Ref<engine::Image> image;
    // Supplies the sprites for single colours by name. The red and question-mark pictures use the
    // two sprite names below and work without it.
    engine::Ref<common::TextureRepository> repository;
    std::string redBallSprite;
    std::string questionBallSprite;
    std::shared_ptr<table::TableModel> TableModel;

protected:
    void OnStart() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::NotCloned<engine::Connection> targeted_;
};

// One side's points and current break, counted up at 0.15 s a point.
class PointDisplayController
    : public engine::Cloneable<PointDisplayController, common::InjectedBehaviour> {
public:
    // Time in seconds for one point, so the length of a count grows with the gap: 4 points take
    // 0.6 s.
    static constexpr float kSecondsPerPoint = 0.15f;

    PointDisplayController() = default;
    PointDisplayController(const PointDisplayController& other)
        : Cloneable(other),
          currentPointText(other.currentPointText),
          totalPointText(other.totalPointText),
          playerPoints(other.playerPoints) {}

    void Inject(inject::Injector& injector) override;
    void resetCurrentPoints();

    // Halves to the even neighbour.
    static std::string Rounded(float value);

    engine::Ref<engine::Text> currentPointText;
    engine::Ref<engine::Text> totalPointText;
    // True shows the local player's points and break, false the opponent's. It must be set before
    // OnStart, which subscribes to the chosen side.
    bool playerPoints = true;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::StartTurnSignal> PlayerTurn;
    std::shared_ptr<engine::TweenManager> Tweens;

protected:
    void OnStart() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void OnPoints();
    void OnTurn();
    void ShowTotal();
    void ShowCurrent();

    // The values on screen, kept as floats because a running count passes through fractions;
    // Rounded turns them into text. They lag behind the model until the count ends.
    float totalPoints = 0.0f;
    float currentPoints = 0.0f;
    // Seconds for the latest change, shared by both counters. Zero or less means the values were
    // set at once.
    float duration = 0.0f;
    engine::NotCloned<engine::ConnectionSet> listeners_;
};

// Fades an image out between two games of a match and in again.
class BetweenGamesButtonActivator
    : public engine::Cloneable<BetweenGamesButtonActivator, common::InjectedBehaviour> {
public:
    static constexpr float kFadeTime = 0.5f;

    BetweenGamesButtonActivator() = default;
    BetweenGamesButtonActivator(const BetweenGamesButtonActivator& other)
        : Cloneable(other), toDisable(other.toDisable) {}

    void Inject(inject::Injector& injector) override;

    // May be empty: fading is then skipped, and the between-games listener stays harmlessly
    // connected.
    engine::Ref<engine::Image> toDisable;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<engine::TweenManager> Tweens;

protected:
    void OnStart() override;
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Apply(bool betweenGames);

    engine::NotCloned<engine::Connection> between_;
};

// Pulses its object's scale without end; hide and show switch the sprite and the pulse.
class Blinker : public engine::Cloneable<Blinker, common::InjectedBehaviour> {
public:
    float blinkTime = 1.0f;
    // The scale at the far end of the pulse; the near end is fixed at 1, so values below 1 shrink
    // the object and values above 1 enlarge it.
    float targetScale = 0.35f;

    Blinker() = default;
    Blinker(const Blinker& other)
        : Cloneable(other), blinkTime(other.blinkTime), targetScale(other.targetScale) {}

    // No injected members are used here, so the pulse can run on objects that live outside an
    // injection context.
    bool RequiresContext() const override { return false; }
    void hide();
    void show();
    bool Playing() const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    // Kept so that hide, show and OnEnd can pause, resume and kill the endless pulse, which has no
    // end of its own.
    engine::NotCloned<engine::Sequence> blink;
};

}  // namespace baize::table
