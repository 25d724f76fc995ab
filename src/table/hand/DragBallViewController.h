#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"

namespace baize::table {

class DragModel;

// The ring under the cue ball that says it may be moved: grows in while the indicator is on,
// shrinks away and switches off when it goes off.
class DragBallViewController
    : public engine::Cloneable<DragBallViewController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kScaleSeconds = 0.2f;

    DragBallViewController() = default;
    DragBallViewController(const DragBallViewController& other) : Cloneable(other) {}

    std::shared_ptr<table::DragModel> DragModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

private:
    void Apply(bool shown);

    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
