#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::core {
class TableConnectionModel;
}

namespace baize::table {

class BallsCollection;
class GhostBallView;
class IGhostBallWrong;
class PowerUpModel;
class RullerModel;

// Shows the ghost ball (its plain or laser-sight variant) while the prediction touches a ball
// that may be hit first, or a cushion.
class GhostBallController
    : public engine::Cloneable<GhostBallController, common::InjectedBehaviour> {
public:
    GhostBallController() = default;
    GhostBallController(const GhostBallController& other)
        : Cloneable(other),
          spriteRenderer(other.spriteRenderer),
          needsPowerUp(other.needsPowerUp) {}

    engine::Ref<GhostBallView> ghostBall;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<table::RullerModel> RullerModel;
    std::shared_ptr<PowerUpModel> PowersModel;
    std::shared_ptr<IGhostBallWrong> GhostBallWrongModel;
    bool needsPowerUp = false;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(spriteRenderer); }
    bool ShouldShow() const;

protected:
    void Update() override;
};

// Marks the ghost ball as a wrong first contact.
class GhostBallWrongController
    : public engine::Cloneable<GhostBallWrongController, common::InjectedBehaviour> {
public:
    GhostBallWrongController() = default;
    GhostBallWrongController(const GhostBallWrongController& other)
        : Cloneable(other), spriteRenderer(other.spriteRenderer) {}

    engine::Ref<GhostBallView> ghostBall;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<table::RullerModel> RullerModel;
    std::shared_ptr<IGhostBallWrong> GhostBallWrong;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(spriteRenderer); }
    bool ShouldShow() const;

protected:
    void Update() override;
};

// Sizes the ghost ball to the cue ball (a little larger on snooker). The cue ball's view may
// arrive after the ghost ball is taken: it waits for it frame by frame.
class GhostBallScaller : public engine::Cloneable<GhostBallScaller, common::InjectedBehaviour>,
                         public common::IPoolableBehaviour {
public:
    static constexpr float kSnookerScale = 1.02f;

    GhostBallScaller() = default;
    GhostBallScaller(const GhostBallScaller& other) : Cloneable(other) {}

    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<table::BallsCollection> BallsCollection;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override { waiting = false; }
    bool Waiting() const { return waiting; }

protected:
    void Update() override;

private:
    // False while there is no cue-ball view.
    bool TryScale();

    bool waiting = false;
};

// The ghost ball's prediction says a ball that the rules forbid is hit first.
bool IsWrongFirstBall(const GhostBallView& ghost, IGhostBallWrong* rule);

}  // namespace baize::table
