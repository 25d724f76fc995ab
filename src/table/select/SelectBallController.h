#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/aiming/ISelectBallMarker.h"

namespace baize::engine {
class Collider2D;
class SpriteRenderer;
class WorldText;
}  // namespace baize::engine

namespace baize::table {

class BallController;
class InputEnabledModel;
class TableModel;

// A snooker colour offered for nomination: lit with its number while the server waits for the
// player's nomination and the colour may be named; tappable exactly while lit.
class SelectBallController
    : public engine::Cloneable<SelectBallController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour,
      public ISelectBallMarker {
public:
    SelectBallController() = default;
    SelectBallController(const SelectBallController& other)
        : Cloneable(other),
          spriteRenderer(other.spriteRenderer),
          textMesh(other.textMesh),
          collider(other.collider) {}

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::WorldText> textMesh;
    engine::Ref<engine::Collider2D> collider;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    // Whether the offer is up (the last show or hide).
    bool IsShown() const { return shown; }
    void UpdateView();

private:
    void Show(bool withNumber);
    void Hide();

    engine::Ref<BallController> ballController;
    bool shown = false;
    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
