/*
 * Drives the table's turn displays: listeners read TableModel when something changes, then set a
 * picture or text or start a tween. The next-ball indicator slides out, changes side and slides
 * back, the point displays count towards new totals, and an image fades with the between-games
 * flag. The blinker needs no model and loops by itself. Running tweens are killed before new ones
 * start on the same value, so that two do not write it at once. Listeners are disconnected when
 * their component ends.
 */
#include "table/indicators/TurnIndicators.h"

#include <cmath>

#include "common/ui/TextureRepository.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void BallSelectContainer::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    TableModel = injector.Get<table::TableModel>();
    ChangePlayerTurnSignal = injector.Get<table::StartTurnSignal>();
}

// Runs from both PostConstruct and OnStart, and the first call that finds the indicator, its rect
// layout and the model does the work. It must not measure twice: once OnStart has moved the
// indicator out of view, a second reading would take the hidden place for the shown one.
void BallSelectContainer::Init() {
    engine::SceneObject* indicator = nextBallIndicator.Get();
    if (initialized_ || !indicator || !indicator->HasRectLayout() || !TableModel) {
        return;
    }
    initialized_ = true;
    *turn_ = ChangePlayerTurnSignal->AddListener([this](int) { OnTurn(); });
    const auto& layout = indicator->Layout();
    shownPosition = layout.anchoredPosition.y;
    // Hidden means one full height higher: a shown y of -20 and a height of 80 give 60.
    hiddenPosition = shownPosition + indicator->ResolvedRect().height;
    currentPlayerPosition = layout.anchoredPosition.x;
    wasMyTurn = TableModel->IsMyTurn();
}

// The authored x belongs to the local player, and the opponent's is its mirror within this
// object's width: with a width of 1000 and an x of 200, the opponent's side is at 800. The width
// is read on each call, so a resized layout is followed.
float BallSelectContainer::SideX() const {
    if (TableModel && TableModel->IsMyTurn()) {
        return currentPlayerPosition;
    }
    return Object().ResolvedRect().width - currentPlayerPosition;
}

void BallSelectContainer::OnStart() {
    Init();
    if (!initialized_) {
        return;
    }
    // Placement happens inside the delayed call, so SideX uses the turn and width of that moment,
    // not those at the time of OnStart. The owner ties the call to this component, whose pointer
    // it captures.
    GetEngine()
        .Tweens()
        .DelayedCall(0.0f,
                     [this] {
                         if (auto* indicator = nextBallIndicator.Get()) {
                             indicator->Layout().anchoredPosition = {SideX(), hiddenPosition};
                             Show();
                         }
                     })
        .SetOwner(Watch());
}

void BallSelectContainer::Show() {
    engine::SceneObject* indicator = nextBallIndicator.Get();
    if (!indicator) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // Ends a slide still under way, which would otherwise keep writing the same y as the new one.
    tweens.KillByTarget(indicator);
    tweens.MoveAnchoredY(*indicator, shownPosition, ANIMATION_TIME).SetOwner(Watch());
}

void BallSelectContainer::OnTurn() {
    engine::SceneObject* indicator = nextBallIndicator.Get();
    const bool mine = TableModel->IsMyTurn();
    // A turn signal that leaves the same side to move does not disturb the indicator. On a change
    // it takes 0.5 s to leave and 0.5 s to return.
    if (indicator && mine != wasMyTurn) {
        auto& tweens = GetEngine().Tweens();
        tweens.KillByTarget(indicator);
        tweens.MoveAnchoredY(*indicator, hiddenPosition, ANIMATION_TIME)
            .OnComplete([this] {
                if (auto* i = nextBallIndicator.Get()) {
                    // The x jumps while the indicator is out of view. SideX is evaluated here and
                    // not when the slide began, so it reflects the side to move at this point.
                    i->Layout().anchoredPosition.x = SideX();
                    Show();
                }
            })
            .SetOwner(Watch());
    }
    // Updated even when there is no indicator, so the next signal is still compared with the
    // latest turn.
    wasMyTurn = mine;
}

void BallSelectContainer::OnEnd() {
    turn_->Disconnect();
}

void BallSelectContainer::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(nextBallIndicator);
}

void NextBallController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

void NextBallController::OnStart() {
    if (!TableModel) {
        return;
    }
    *targeted_ = TableModel->TargetedBall.ValueChanged.Subscribe(
        [this] { Show(TableModel->TargetedBall.Value()); });
}

// Negative values show the red ball, 0 any colour, and 1 to 6 a named sprite, so 4 looks up
// "snooker4". Values above 6 enable the image but leave its sprite and colour as they were.
void NextBallController::Show(int targetedBall) {
    engine::Image* picture = image.Get();
    if (!picture) {
        return;
    }
    picture->SetEnabled(true);
    if (targetedBall < 0) {
        picture->SetSprite(redBallSprite);
        // Full white has to be set again here, because an earlier value of 0 may have left the
        // picture faded.
        picture->SetColor(engine::Color::White());
    } else if (targetedBall == 0) {
        picture->SetSprite(questionBallSprite);
        picture->SetColor(engine::Color::White().WithAlpha(kAnyColourAlpha));
    } else if (targetedBall <= 6) {
        if (auto* sprites = repository.Get()) {
            picture->SetSprite(sprites->GetTextureByName("snooker" + std::to_string(targetedBall)));
        }
        picture->SetColor(engine::Color::White());
    }
}

void NextBallController::OnEnd() {
    targeted_->Disconnect();
}

void NextBallController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(image);
    map.Remap(repository);
}

void PointDisplayController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    PlayerTurn = injector.Get<table::StartTurnSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

// Under the default rounding mode 2.5 gives "2" and 3.5 gives "4". The cast to an integer keeps
// std::to_string from printing decimals.
std::string PointDisplayController::Rounded(float value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

void PointDisplayController::OnStart() {
    if (!TableModel) {
        return;
    }
    // Starting again replaces the listeners, so one change of points is not handled twice.
    listeners_->Clear();
    // The side is chosen once, here. Changing playerPoints after the start would leave the
    // subscription on the other side's points.
    auto& points = playerPoints ? TableModel->UserPoints : TableModel->OpponentPoints;
    *listeners_ += points.ValueChanged.Subscribe([this] { OnPoints(); });
    *listeners_ += PlayerTurn->AddListener([this](int) { OnTurn(); });
}

void PointDisplayController::OnPoints() {
    const int points =
        playerPoints ? TableModel->UserPoints.Value() : TableModel->OpponentPoints.Value();
    // The break has no subscription of its own and is read when the points change, so it must be
    // up to date in the model before the points are set.
    const int breakPoints =
        playerPoints ? TableModel->UserPointsBreak : TableModel->OpponentPointsBreak;
    // Measured from the number on screen, not from the previous target. Going from 10 to 17 takes
    // 7 * 0.15 = 1.05 s; if a new target of 20 arrives while 15 is shown, the count goes on from
    // 15 for 0.75 s.
    duration = (static_cast<float>(points) - totalPoints) * kSecondsPerPoint;
    // Stops both counters of the previous change before either branch sets the values.
    Tweens->KillByOwner(Watch());
    if (duration <= 0.0f) {
        // A fall (a new game of the match) is shown at once.
        totalPoints = static_cast<float>(points);
        currentPoints = static_cast<float>(breakPoints);
        ShowTotal();
        ShowCurrent();
        return;
    }
    Tweens
        ->To<float>([this] { return totalPoints; },
                    [this](float v) {
                        totalPoints = v;
                        ShowTotal();
                    },
                    static_cast<float>(points), duration)
        .SetOwner(Watch());
    // The break uses the duration worked out from the total, so both numbers arrive together
    // however far apart their steps are.
    Tweens
        ->To<float>([this] { return currentPoints; },
                    [this](float v) {
                        currentPoints = v;
                        ShowCurrent();
                    },
                    static_cast<float>(breakPoints), duration)
        .SetOwner(Watch());
}

void PointDisplayController::OnTurn() {
    // True for the player's display when the player is to move and for the opponent's when the
    // opponent is. The side coming to the table starts a new break, while the other display keeps
    // its last one.
    if (TableModel->IsMyTurn() == playerPoints) {
        resetCurrentPoints();
    }
}

void PointDisplayController::resetCurrentPoints() {
    currentPoints = 0.0f;
    ShowCurrent();
}

void PointDisplayController::ShowTotal() {
    if (auto* text = totalPointText.Get()) {
        text->SetText(Rounded(totalPoints));
    }
}

void PointDisplayController::ShowCurrent() {
    if (auto* text = currentPointText.Get()) {
        text->SetText("(" + Rounded(currentPoints) + ")");
    }
}

void PointDisplayController::OnEnd() {
    listeners_->Clear();
}

void PointDisplayController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(currentPointText);
    map.Remap(totalPointText);
}

void BetweenGamesButtonActivator::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    Tweens = injector.Get<engine::TweenManager>();
}

void BetweenGamesButtonActivator::OnStart() {
    if (!TableModel) {
        return;
    }
    *between_ = TableModel->IsBetweenGames.ValueChanged.Subscribe(
        [this] { Apply(TableModel->IsBetweenGames.Value()); });
    // The subscription reports later changes; this call brings the image in line with the flag as
    // it stands at the start.
    Apply(TableModel->IsBetweenGames.Value());
}

void BetweenGamesButtonActivator::Apply(bool betweenGames) {
    engine::Image* image = toDisable.Get();
    if (!image) {
        return;
    }
    // A flag that flips in mid-fade drops the old fade, so the image heads for the new alpha
    // alone.
    Tweens->KillByTarget(image);
    Tweens->To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, betweenGames ? 0.0f : 1.0f,
               kFadeTime);
}

void BetweenGamesButtonActivator::OnEnd() {
    between_->Disconnect();
    // Apply sets no owner on its fade, so it has to be stopped here through its target. Tweens is
    // checked because the component can end without having been injected.
    if (auto* image = toDisable.Get(); image && Tweens) {
        Tweens->KillByTarget(image);
    }
}

void BetweenGamesButtonActivator::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(toDisable);
}

void Blinker::OnStart() {
    auto& tweens = GetEngine().Tweens();
    engine::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.ScaleTo(Object(), targetScale, blinkTime));
    // Returns to a scale of exactly 1, not to the scale the object had at the start. With the
    // default times one pulse lasts 2 s.
    sequence.Append(tweens.ScaleTo(Object(), 1.0f, blinkTime));
    sequence.SetLoops(-1).SetOwner(Watch());
    sequence.Play();
    *blink = sequence;
}

bool Blinker::Playing() const {
    return blink->IsPlaying();
}

// The state of the sequence doubles as the visibility flag, so a second hide does nothing. Pausing
// keeps the scale reached so far, and show resumes from there.
void Blinker::hide() {
    if (!blink->IsPlaying()) {
        return;
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->SetEnabled(false);
    }
    blink->Pause();
}

void Blinker::show() {
    if (blink->IsPlaying()) {
        return;
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->SetEnabled(true);
    }
    blink->Play();
}

void Blinker::OnEnd() {
    blink->Kill();
}

}  // namespace baize::table
