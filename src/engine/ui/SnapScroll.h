#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"

namespace baize::engine {

class ScrollRect;

// Makes the horizontal ScrollRect on the same object a paged list of its content's active
// children: it opens at StartPosition (normalised 0..1) and, after each release, eases to the
// nearest child once the flick has slowed down.
class SnapScroll : public Cloneable<SnapScroll> {
public:
    static constexpr float kSettleSpeed = 200.0f;  // units per second below which it snaps

    float StartPosition() const { return startPosition_; }
    void SetStartPosition(float position) { startPosition_ = position; }
    // Seconds to cover most of the way to the nearest child.
    float SnapTime() const { return snapTime_; }
    void SetSnapTime(float seconds) { snapTime_ = seconds; }

    // The normalised position of the child nearest the current one; -1 without children.
    float NearestPagePosition() const;
    bool Snapping() const { return *snapping_; }

protected:
    void Start() override;
    void Update() override;

private:
    int PageCount() const;

    float startPosition_ = 0.0f;
    float snapTime_ = 0.15f;
    NotCloned<bool> wasDragging_;
    NotCloned<bool> snapping_;
};

}  // namespace baize::engine
