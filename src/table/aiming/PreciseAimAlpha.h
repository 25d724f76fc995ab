/*
 * Declares a listener that ties a graphic's alpha to the precise aiming model, with a subscription
 * lasting from start to end.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/ui/Realpher.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::table {

class PreciseAimingModel;

// The aiming graphic turns half transparent while two fingers aim.
class PreciseAimAlpha : public engine::Cloneable<PreciseAimAlpha, common::InjectedBehaviour> {
public:
    static constexpr float kTwoFingerAlpha = 0.5f;

    PreciseAimAlpha() = default;
    // Copies only the graphic's reference, which RemapReferences then redirects. The model and the
    // connection stay empty, so a clone subscribes for itself in OnStart.
    PreciseAimAlpha(const PreciseAimAlpha& other) : Cloneable(other), Realpher(other.Realpher) {}

    engine::Ref<common::Realpher> Realpher;
    std::shared_ptr<table::PreciseAimingModel> PreciseAimingModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(Realpher); }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Apply();

    engine::Connection following_;
};

}  // namespace baize::table
