/*
 * Keeps a duplicate-free list of references to ball views and raises an event after each change to
 * it. A reference can outlast its view, so Balls() filters out the dead ones but leaves them in
 * the list.
 */
#include "table/balls/BallsCollection.h"

#include <algorithm>

#include "table/balls/BallController.h"

namespace baize::table {

std::vector<BallController*> BallsCollection::Balls() const {
    std::vector<BallController*> views;
    views.reserve(balls_.size());
    for (const auto& ball : balls_) {
        if (BallController* view = ball.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

void BallsCollection::AddBall(BallController& ball) {
    const auto listed = std::find_if(balls_.begin(), balls_.end(),
                                     [&](const auto& ref) { return ref.Get() == &ball; });
    if (listed != balls_.end()) {
        return;
    }
    balls_.emplace_back(ball);
    // Raised once the view is listed, so a listener that calls Balls() already finds it there.
    BallAdded.Invoke(ball);
}

void BallsCollection::RemoveBall(BallController& ball) {
    const auto listed = std::find_if(balls_.begin(), balls_.end(),
                                     [&](const auto& ref) { return ref.Get() == &ball; });
    if (listed == balls_.end()) {
        return;
    }
    balls_.erase(listed);
    BallRemoved.Invoke(ball);
}

}  // namespace baize::table
