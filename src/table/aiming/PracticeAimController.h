/*
 * Declares a switch that keeps no state of its own: the flag lives in the injected model, and the
 * mark is redrawn from it.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"

namespace baize::table {

class AimAssistModel;

// The practice table's aim-assist switch and its "on" mark.
class PracticeAimController
    : public engine::Cloneable<PracticeAimController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    PracticeAimController() = default;
    // The model is not copied; Inject supplies it to the clone.
    PracticeAimController(const PracticeAimController& other)
        : Cloneable(other), radioon(other.radioon) {}

    std::shared_ptr<AimAssistModel> Model;
    engine::Ref<engine::Image> radioon;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(radioon); }

    // Wired to the switch's button.
    void OnClick();

    // The model may have changed while this object was pooled, so the mark is refreshed on each
    // reuse.
    void StartAfterPool() override { ShowMark(); }
    void OnReturnToPool() override {}

protected:
    void OnCreate() override { ShowMark(); }

private:
    void ShowMark();
};

}  // namespace baize::table
