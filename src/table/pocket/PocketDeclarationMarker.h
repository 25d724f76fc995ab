#pragma once

#include "common/pool/IPoolableBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class PocketID;
class Pulser;

// The pulsing mark on a pocket: all pockets while a call is asked, the called one afterwards.
class PocketDeclarationMarker
    : public engine::Cloneable<PocketDeclarationMarker, engine::Component>,
      public common::IPoolableBehaviour {
public:
    engine::Ref<Pulser> marker;

    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override {}

    void ActiveSelectMark();
    void DeactivateMark();
    // Only the marker of that pocket pulses.
    void ActiveSelectedMark(int holeID);
    void SetVisibilityOn(bool visible);
    int ID() const;
    bool IsActive() const { return isActive; }

protected:
    void Start() override;

private:
    void Begin();

    engine::Ref<PocketID> pocketID;
    bool isActive = false;
    bool begun_ = false;
};

}  // namespace baize::table
