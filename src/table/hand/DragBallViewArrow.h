#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::engine {
class SpriteRenderer;
}

namespace baize::table {

class DragModel;

// The arrow over the movable cue ball: rises and fades for ever, from the start again each time
// the indicator comes on.
class DragBallViewArrow : public engine::Cloneable<DragBallViewArrow, common::InjectedBehaviour>,
                          public common::IPoolableBehaviour {
public:
    static constexpr float kStartY = 1.05f;
    static constexpr float kEndY = 1.5f;
    static constexpr float kSeconds = 3.0f;

    DragBallViewArrow() = default;
    DragBallViewArrow(const DragBallViewArrow& other) : Cloneable(other), sprite(other.sprite) {}

    std::shared_ptr<table::DragModel> DragModel;
    // The arrow's picture (its own when not set).
    engine::Ref<engine::SpriteRenderer> sprite;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    const engine::Sequence& Animation() const { return *sequence_; }

private:
    engine::SpriteRenderer* Picture() const;
    void Build();

    engine::NotCloned<engine::Sequence> sequence_;
    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
