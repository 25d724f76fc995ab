/*
 * Declares the component that ties one pocket's marker and hit area to the shared pocket-call
 * model. The two references travel with a clone and are then remapped, while the services come
 * from injection and the subscriptions are made anew by each copy.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class HitAreaController;
class PocketDeclarationMarker;
class PocketDeclarationModel;
class TableService;

// One pocket's part in the pocket call: its marker follows the call, a tap on it answers.
class PocketDeclarationController
    : public engine::Cloneable<PocketDeclarationController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    PocketDeclarationController() = default;
    // Leaves listening_ false in the clone, so it makes its own subscriptions; their callbacks
    // capture this and could not serve another object.
    PocketDeclarationController(const PocketDeclarationController& other)
        : Cloneable(other), marker(other.marker), hitArea(other.hitArea) {}

    engine::Ref<PocketDeclarationMarker> marker;
    engine::Ref<HitAreaController> hitArea;
    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<table::PocketDeclarationModel> PocketDeclarationModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    void OnClick();
    void OnSelectHoleChanged();
    void OnSelectedHoleIDChanged();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Listen();
    // True while listeners_ holds this stay's subscriptions; the two change together.
    bool listening_ = false;
    engine::NotCloned<engine::ConnectionSet> listeners_;
};

}  // namespace baize::table
