/*
 * Keeps the queue of potted balls and moves their objects along the rail. Signals and taps add or
 * remove balls in ballsOnRail, and a ball's index there decides its rest position, so the list is
 * changed before positions are computed. A potted ball gets an entry time, then a path tween with
 * a matching spin; a removal or a reset slides the remaining balls to their new places.
 * StartAfterPool opens a round of use and OnReturnToPool drops its subscriptions, tweens and
 * pending entries.
 */
#include "table/rail/RailController.h"

#include <algorithm>

#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/hand/InputController.h"
#include "table/models/InputEnabledModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void RailController::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    BallsCollection = injector.Get<table::BallsCollection>(BallsCollection::kName);
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    // Optional: without it IsTraining is false and rail balls take no taps.
    AppStateModel = injector.TryGet<core::AppStateModel>();
    BallPocketed = injector.Get<BallPocketedSignal>();
    MoveBallToTable = injector.Get<MoveBallToTableSignal>();
    MoveBallToRail = injector.Get<MoveBallToRailSignal>();
    ResetSignal = injector.Get<table::ResetSignal>();
    ReturnBallToTable = injector.Get<ReturnBallToTableSignal>();
}

// A cloned rail starts with references to the source's points; this redirects them in place to the
// clone's own objects.
void RailController::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& point : pathPoints) {
        map.Remap(point);
    }
    map.Remap(railEndPosition);
}

bool RailController::IsTraining() const {
    return AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TRAINING;
}

float RailController::Now() const {
    return static_cast<float>(GetEngine().GetTime().TimeSeconds());
}

// Returns a separate list without dead references, so callers may change ballsOnRail while looping
// over the result.
std::vector<BallController*> RailController::BallsOnRail() const {
    std::vector<BallController*> out;
    for (const auto& ref : ballsOnRail) {
        if (BallController* view = ref.Get()) {
            out.push_back(view);
        }
    }
    return out;
}

// Compares model ids, so destroyed balls and balls without a model do not match.
bool RailController::IsBallInRail(int id) const {
    return std::any_of(ballsOnRail.begin(), ballsOnRail.end(), [id](const auto& ref) {
        const BallController* view = ref.Get();
        return view && view->Model() && view->Model()->Id == id;
    });
}

// Starts at the end point and shifts right by 0.9 radius, converted to scene units, for each ball
// queued ahead. With radius 0.5 and scale 1 the third ball rests 0.9 units from the end.
engine::Vector3 RailController::CalculateBallEndPosition(const BallController& view) const {
    engine::SceneObject* end = railEndPosition.Get();
    engine::Vector3 position = end ? end->Position() : engine::Vector3{};
    const double scale = PhysicsEngine ? PhysicsEngine->GetWorldScale() : 1.0;
    float offset = 0.0f;
    for (const auto& ref : ballsOnRail) {
        const BallController* before = ref.Get();
        // The ball itself adds nothing, so the first in the queue rests exactly on the end point.
        if (before == &view) {
            position.x += offset;
            return position;
        }
        const auto* circle =
            before ? before->Object().GetComponent<engine::CircleCollider2D>() : nullptr;
        if (circle && scale != 0.0) {
            offset += static_cast<float>(circle->Radius() * kSpacingFactor / scale);
        }
    }
    // Not on the rail.
    return end ? end->Position() : engine::Vector3{};
}

// The ball must already be in ballsOnRail, or the path leads to the first resting place instead of
// its own.
std::vector<engine::Vector3> RailController::getPath(const BallController& view) const {
    std::vector<engine::Vector3> path;
    for (size_t i = 0; i + 1 < pathPoints.size(); ++i) {
        if (engine::SceneObject* point = pathPoints[i].Get()) {
            path.push_back(point->Position());
        }
    }
    path.push_back(CalculateBallEndPosition(view));
    return path;
}

// Sums the straight legs; an empty or one-point path has length 0.
float RailController::getPathLength(const std::vector<engine::Vector3>& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        length += engine::Distance(path[i], path[i - 1]);
    }
    return length;
}

// Clears whatever an earlier use left before subscribing, so a second start does not handle each
// signal twice.
void RailController::StartAfterPool() {
    ballsOnRail.clear();
    taps_->clear();
    signals_->Clear();
    if (*pooled_) {
        (*pooled_)->End();
    }
    *pooled_ = std::make_shared<engine::Lifetime>();
    if (BallPocketed) {
        *signals_ += BallPocketed->AddListener([this](engine::Ref<BallController> view) {
            if (BallController* v = view.Get()) {
                onBallPocketed(*v);
            }
        });
    }
    if (MoveBallToTable) {
        *signals_ += MoveBallToTable->AddListener([this](std::shared_ptr<BallModel> model) {
            if (model) {
                onMoveBallToTable(*model);
            }
        });
    }
    if (MoveBallToRail) {
        *signals_ += MoveBallToRail->AddListener([this](std::shared_ptr<BallModel> model) {
            if (model) {
                OnMoveBallToRail(*model);
            }
        });
    }
    if (ResetSignal) {
        *signals_ += ResetSignal->AddListener([this] { OnReset(); });
    }
    // Balls eliminated before the rail started had no pocketing signal here, so they are put
    // straight at their places, in collection order.
    if (BallsCollection) {
        for (BallController* view : BallsCollection->Balls()) {
            if (view->Model() && view->Model()->IsEliminated()) {
                ReturnBallToRail(*view);
            }
        }
    }
}

void RailController::OnReturnToPool() {
    signals_->Clear();
    if (*pooled_) {
        (*pooled_)->End();
    }
    auto& tweens = GetEngine().Tweens();
    // Must run before ballsOnRail is cleared, as the list tells which balls still have tweens to
    // kill.
    for (BallController* view : BallsOnRail()) {
        DisableBallInput(*view);
        tweens.KillByTarget(&view->Object());
    }
    taps_->clear();
    ballsOnRail.clear();
}

// Subscribes at most once per ball; a second subscription would handle one tap twice.
void RailController::EnableBallInput(BallController& view) {
    auto* input = view.Object().GetComponent<InputController>();
    if (!input || taps_->count(&view) != 0) {
        return;
    }
    (*taps_)[&view] += input->Released.Subscribe([this](InputController& i) { onBallPressed(i); });
}

void RailController::DisableBallInput(const BallController& view) {
    taps_->erase(&view);
}

// Appends the ball, which fixes its place in the queue. Whether it takes taps is decided here,
// from the app state at this moment.
void RailController::addBallToRail(BallController& view) {
    ballsOnRail.emplace_back(view);
    view.SetEnabled(false);
    if (IsTraining()) {
        EnableBallInput(view);
    }
}

void RailController::removeBallFromRail(BallController& view) {
    // Erased first, so that animateBallsMoving closes the gap this ball leaves.
    std::erase_if(ballsOnRail, [&view](const auto& ref) { return ref.Get() == &view; });
    // A ball still rolling in would otherwise be pulled on toward the rail after its return to the
    // table.
    GetEngine().Tweens().KillByTarget(&view.Object());
    view.SetEnabled(true);
    DisableBallInput(view);
    animateBallsMoving();
}

// Places a ball on the rail without animation. Id 0 is refused, as in onBallPocketed, so that ball
// does not join the queue.
void RailController::ReturnBallToRail(BallController& view) {
    if (!view.Model() || view.Model()->Id == 0) {
        return;
    }
    addBallToRail(view);
    view.Object().SetPosition(CalculateBallEndPosition(view));
}

void RailController::onBallPocketed(BallController& view) {
    if (!view.Model() || view.Model()->Id == 0) {
        return;
    }
    addBallToRail(view);
    // lastPocketedTime is the latest entry time given out and may lie ahead of now. If it is 10.0,
    // a ball potted at 10.1 waits 0.3 s and enters at 10.4; one potted at 10.2 then waits 0.2 +
    // 0.4 = 0.6 s and enters at 10.8.
    const float now = Now();
    const float last = lastPocketedTime;
    float delay = 0.0f;
    if (now < last) {
        delay = (last - now) + kEntrySpacing;
        lastPocketedTime = last + kEntrySpacing;
    } else if (now > last + kEntrySpacing) {
        lastPocketedTime = now;
        AnimateEnterBall(view);
        return;
    } else {
        delay = kEntrySpacing - (now - last);
        lastPocketedTime = last + kEntrySpacing;
    }
    engine::Ref<BallController> ref(view);
    GetEngine()
        .Tweens()
        .DelayedCall(
            delay,
            [this, ref] {
                // The ball may have been destroyed or taken off the rail while waiting; then it
                // must not be moved.
                if (BallController* v = ref.Get(); v && IsBallInRail(v->Model()->Id)) {
                    AnimateEnterBall(*v);
                }
            },
            true)
        .SetOwner((*pooled_)->Watch());
}

// Turns the ball's inner object for as long as the given move lasts; a ball without one just
// slides.
void RailController::Spin(BallController& view, engine::Tween move) {
    engine::SceneObject* rotated = view.ToRotate().Get();
    if (!rotated) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    engine::Tween spin = tweens.SpinWorld(*rotated, {0.0f, 360.0f, 0.0f}, kSpinSeconds);
    auto stop = [spin]() mutable { spin.Kill(); };
    // Both endings are needed: a move replaced halfway is killed rather than completed, and its
    // spin would go on beside the new one.
    move.OnComplete(stop).OnKill(stop);
}

// Puts the ball at the entry and rolls it to its rest position at constant speed. The path is
// built now, not at potting time, so balls removed during the wait are already accounted for.
void RailController::AnimateEnterBall(BallController& view) {
    engine::SceneObject& object = view.Object();
    auto& tweens = GetEngine().Tweens();
    if (!pathPoints.empty() && pathPoints.front()) {
        object.SetPosition(pathPoints.front()->Position());
    }
    tweens.KillByTarget(&object);
    std::vector<engine::Vector3> path = getPath(view);
    // Measured from where the ball starts, so a one-point rail still takes its time.
    std::vector<engine::Vector3> measured{object.Position()};
    measured.insert(measured.end(), path.begin(), path.end());
    const float length = getPathLength(measured);
    // The default layout gives the first ball 0.45 + 14.2 = 14.65 units, about 7.3 s at 0.5 s per
    // unit.
    engine::Tween move = tweens.MovePathLinear(object, std::move(path), length * kSecondsPerUnit);
    Spin(view, move);
}

// Sends each rail ball straight to its current place. A ball still on its way in loses its entry
// path and skips the remaining points.
void RailController::animateBallsMoving() {
    auto& tweens = GetEngine().Tweens();
    for (BallController* view : BallsOnRail()) {
        engine::SceneObject& object = view->Object();
        tweens.KillByTarget(&object);
        const engine::Vector3 end = CalculateBallEndPosition(*view);
        const engine::Vector3 at = object.Position();
        // Depth is left out, so a difference in z costs no time; a shift of 0.2 units takes 0.1 s.
        const float distance = engine::Distance(engine::Vector3{at.x, at.y, 0.0f},
                                                engine::Vector3{end.x, end.y, 0.0f});
        engine::Tween move =
            tweens.Move(object, end, distance * kSecondsPerUnit).SetEase(engine::Ease::Linear);
        Spin(*view, move);
    }
}

// Ignored while input is disabled. Unlike onMoveBallToTable, a tap also dispatches
// ReturnBallToTable, and the ball gets true instead of false.
void RailController::onBallPressed(InputController& input) {
    if (!InputEnabledModel || !InputEnabledModel->IsEnabled()) {
        return;
    }
    auto* view = input.Object().GetComponent<BallController>();
    if (!view) {
        return;
    }
    removeBallFromRail(*view);
    view->ReturnBallToTable(true);
    if (ReturnBallToTable) {
        ReturnBallToTable->Dispatch();
    }
}

void RailController::onMoveBallToTable(const BallModel& model) {
    for (BallController* view : BallsOnRail()) {
        if (view->Model() && view->Model()->Id == model.Id) {
            removeBallFromRail(*view);
            view->ReturnBallToTable(false);
            return;
        }
    }
}

// A ball already queued is ignored; a second entry would push the later balls one place too far.
void RailController::OnMoveBallToRail(const BallModel& model) {
    if (IsBallInRail(model.Id) || !BallsCollection) {
        return;
    }
    for (BallController* view : BallsCollection->Balls()) {
        if (view->Model() && view->Model()->Id == model.Id) {
            ReturnBallToRail(*view);
        }
    }
}

// Brings the queue in line with the models: balls no longer under the table leave, missing ones
// join at the end, and then all slide into place.
void RailController::OnReset() {
    auto& tweens = GetEngine().Tweens();
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t n = ballsOnRail.size(); n-- > 0;) {
        BallController* view = ballsOnRail[n].Get();
        if (!view) {
            ballsOnRail.erase(ballsOnRail.begin() + static_cast<std::ptrdiff_t>(n));
            continue;
        }
        if (view->Model() && !view->Model()->IsUnderTable()) {
            DisableBallInput(*view);
            ballsOnRail.erase(ballsOnRail.begin() + static_cast<std::ptrdiff_t>(n));
            tweens.KillByTarget(&view->Object());
        }
    }
    if (BallsCollection) {
        for (BallController* view : BallsCollection->Balls()) {
            if (view->Model() && view->Model()->IsUnderTable() &&
                !IsBallInRail(view->Model()->Id)) {
                ReturnBallToRail(*view);
            }
        }
    }
    animateBallsMoving();
}

}  // namespace baize::table
